#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// Lines the engine keeps in front of the player for as long as their cause lasts ("progress
/// cannot be saved", "another copy is running"). The window draws them as a strip across the top,
/// above everything; scripts read them with `notice contains "..."`. Process-wide, thread-safe.
class Notices {
public:
    struct Notice {
        std::string id;    ///< who posted it (one notice per id)
        std::string text;  ///< what the player reads
    };

    /// Shows `text` under `id`, replacing that id's earlier text in place.
    static void Post(std::string_view id, std::string_view text);
    /// Removes the id's notice, if any.
    static void Clear(std::string_view id);
    /// The notices shown now, in the order they were first posted.
    static std::vector<Notice> All();
    /// True when a notice's text contains `needle`.
    static bool Contains(std::string_view needle);
};

}  // namespace gw
