/*
 * Eases two tool pivots towards end poses chosen by the sign of one joystick axis. Each physics
 * step reads the stick afresh, then turns both pivots from wherever they now stand, so no progress
 * is stored and the direction can change at any moment.
 */
#include "worksite/level_rip_control.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"

namespace gw {

namespace {

/// Turns `pivot` the fraction `t` of the way from its local rotation to `limit`'s.
void EaseToward(GameObject* pivot, GameObject* limit, float t) {
    // A missing pivot or limit stops only its own tool; the other still moves.
    if (!pivot || !limit) return;
    Transform* turned = pivot->transform();
    turned->SetLocalRotation(
        Quaternion::Slerp(turned->localRotation(), limit->transform()->localRotation(), t));
}

}  // namespace

void LevelRipControl::Start() {
    GetJoyStick();
}

void LevelRipControl::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<OnScreenJoystick>();
}

void LevelRipControl::GetInput() {
    HorizontalMovement = JoyStick ? JoyStick->Horizontal() : 0.0f;
    FingerDown = HorizontalMovement != 0.0f;
}

void LevelRipControl::FixedUpdate() {
    GetInput();
    if (!FingerDown) return;
    // The step shrinks with the angle left: at 0.02 s, t is 0.01, and after 100 steps (2 s) about
    // 37 % of the angle remains.
    const float t = Time::deltaTime * 0.5f;
    if (HorizontalMovement > 0.0f) {
        EaseToward(RipperObj, RipperLimit, t);
        EaseToward(LevelerObj, LevelerLower, t);
    } else {
        EaseToward(RipperObj, LowerLimit, t);
        EaseToward(LevelerObj, LevelerLimit, t);
    }
}

}  // namespace gw
