#pragma once

#include <string_view>

namespace gw {

/// The app shell's scene changes and run-wide counters.
class BRIXApplication {
public:
    /// Main-menu visits in this run of the app (not stored).
    static inline int MainMenuDisplayCount = 0;

    /// The standard scene change: remembers `name` under "BRIXSceneToLoadName" and loads the
    /// loading scene "BRIXInGameLoading" directly, which then loads `name` in the background.
    static void LoadLevel(std::string_view name);
};

}  // namespace gw
