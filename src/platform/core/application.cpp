/*
 * Holds the application's settings in one static, created on first use, that both Application and
 * QualitySettings read and write. Quit only raises a flag that stays up until Reset. Reset
 * restores the defaults of both classes, which includes reading the environment again for the
 * persistent folder.
 */
#include "platform/core/application.h"

#include <algorithm>
#include <cstdlib>

namespace gw {

namespace {

std::filesystem::path DefaultPersistentPath() {
    // An empty variable counts as unset: with XDG_DATA_HOME empty and HOME=/home/x the result is
    // /home/x/.local/share/groundwork. The temporary folder is the last resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "groundwork";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "groundwork";
    }
    return std::filesystem::temp_directory_path() / "groundwork";
}

struct AppState {
    std::filesystem::path persistent = DefaultPersistentPath();
    std::filesystem::path data = GW_DEFAULT_ASSETS_DIR;
    bool quit = false;
    int quality = 2;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return State().persistent;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
    State().persistent = std::move(path);
}
const std::filesystem::path& Application::dataPath() {
    return State().data;
}
void Application::SetDataPath(std::filesystem::path path) {
    State().data = std::move(path);
}
void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}

void Application::Reset() {
    State() = AppState{};
    // These statics live outside AppState, so each is reset by hand and must match its initialiser
    // in the header.
    targetFrameRate = -1;
    vSyncCount = 1;
    isHeadless = true;
    isFocused = true;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames{"Low", "Medium", "High"};
    return kNames;
}

int QualitySettings::GetQualityLevel() {
    return State().quality;
}

void QualitySettings::SetQualityLevel(int level) {
    // With three names, level 7 becomes 2 and -1 becomes 0.
    State().quality = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}

}  // namespace gw
