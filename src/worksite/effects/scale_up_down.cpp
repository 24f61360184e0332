#include "worksite/effects/scale_up_down.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

void ScaleUpDown::Update() {
    // Real time: the pulse marks something on a panel, which keeps beating while the game is paused.
    scalingTime = Time::unscaledTime * scalingSpeed;
    // A pulse of no height (or a negative one) is no pulse; the wave would be NaN there.
    const float wave = length > 0.0f ? Mathf::PingPong(scalingTime, length) : 0.0f;
    const float s = wave + targetScale;
    transform()->SetLocalScale({s, s, s});
}

}  // namespace gw
