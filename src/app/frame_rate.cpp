/*
 * Copies this component's settings into application-wide statics once, at start.
 */
#include "app/frame_rate.h"

#include "platform/core/application.h"

namespace gw {

void FrameRate::Start() {
    Application::vSyncCount = static_cast<int>(vSync);
    Application::targetFrameRate = TargetFrameRate;
}

}  // namespace gw
