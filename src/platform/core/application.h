#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gw {

/// The running application: its folders, quitting, frame pacing and quality levels.
class Application {
public:
    /// Writable folder for the store and saved files ($XDG_DATA_HOME/groundwork by default, or --data-dir).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    /// Read-only game data (the assets folder).
    static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path path);

    /// Asks the main loop to end after this frame.
    static void Quit();
    static bool quitRequested();

    /// Frames per second the main loop aims for (-1: as fast as vertical sync allows).
    static inline int targetFrameRate = -1;
    /// 0: no vertical sync; 1: every vertical blank; 2: every second one.
    static inline int vSyncCount = 1;
    /// True when no window exists.
    static inline bool isHeadless = true;
    /// Whether the window has focus (audio pauses without it).
    static inline bool isFocused = true;

    static void Reset();
};

/// Graphics quality levels: "Low", "Medium", "High".
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// Clamped to the valid range.
    static void SetQualityLevel(int level);
};

}  // namespace gw
