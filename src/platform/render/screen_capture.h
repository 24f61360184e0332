#pragma once

#include <functional>
#include <string>

namespace gw {

/// Pictures of the screen. The window frontend installs the capture; without a window every
/// capture fails (logged).
class ScreenCapture {
public:
    /// Writes a PNG of the frame at the end of drawing it, `sizeFactor` times the screen size.
    /// The file is written once the current frame has been drawn (or at once when the frontend
    /// draws on request). Returns false when no frontend can capture or writing failed.
    static bool CaptureScreenshot(const std::string& path, int sizeFactor = 1);

    /// What the frontend does for a capture: write `path`, true on success.
    using Hook = std::function<bool(const std::string& path, int sizeFactor)>;
    static void SetHook(Hook hook);
    static bool hasHook();
};

}  // namespace gw
