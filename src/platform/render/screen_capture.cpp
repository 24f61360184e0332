/*
 * Passes capture requests to one hook shared by the whole process; without it they fail at once.
 */
#include "platform/render/screen_capture.h"

#include <algorithm>

#include "platform/core/log.h"

namespace gw {
namespace {
ScreenCapture::Hook& TheHook() {
    static ScreenCapture::Hook hook;
    return hook;
}
}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::string& path, int sizeFactor) {
    if (!TheHook()) {
        Log::Error("screenshot " + path + ": there is no window to capture");
        return false;
    }
    // A factor of 0 or -2 reaches the hook as 1.
    return TheHook()(path, std::max(1, sizeFactor));
}

void ScreenCapture::SetHook(Hook hook) {
    // Setting an empty hook uninstalls the current one.
    TheHook() = std::move(hook);
}

bool ScreenCapture::hasHook() {
    return static_cast<bool>(TheHook());
}

}  // namespace gw
