/*
 * Copies the fields into the tween's arguments once at start; the tween then runs the ping-pong
 * motion by itself.
 */
#include "worksite/effects/rotation_toand_fro.h"

#include "platform/core/game_object.h"

namespace gw {

void RotationToandFro::Start() {
    tweenArgs.rotation = Rotation;
    tweenArgs.time = AnimationTime;
    tweenArgs.easeType = TweenEase::EaseInOutCubic;
    tweenArgs.loopType = TweenLoop::PingPong;
    tweenArgs.isLocal = true;
    Tween::RotateTo(*gameObject(), tweenArgs);
}

}  // namespace gw
