#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gw {

/// One level's start: where the player begins and how hard it is.
struct Level {
    Vector3 StartPosition;     ///< world position
    int DifficultyFactor = 0;  ///< larger is harder
};

/// A list of level starts kept as an XML file ("LevelContainer" > "Levels" > "Level"...), in the
/// standard serializer's format (see saved_xml).
class LevelContainer {
public:
    std::vector<Level> Levels;

    /// Creates or replaces the file at `path` with the container as indented XML. The file is
    /// replaced only once the new content is complete on disk; on failure it keeps its old content,
    /// the error is logged and returned in `error`, and the result is false.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;
    /// Reads the file at `path`. None (logged, and the reason in `error`) when the file is missing or
    /// unreadable, the XML is malformed, a value is not a number of its type, or the document's root
    /// is not a "LevelContainer".
    static std::optional<LevelContainer> Load(const std::filesystem::path& path,
                                              std::string* error = nullptr);
    /// As Load, from XML text.
    static std::optional<LevelContainer> LoadFromText(std::string_view text, std::string* error = nullptr);

    /// The XML text Save writes.
    std::string ToText() const;
};

}  // namespace gw
