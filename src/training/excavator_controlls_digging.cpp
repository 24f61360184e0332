/*
 * Drives the bucket and stick joints from one joystick and derives the bucket's state from the
 * resulting angle. A physics step sets the range flags, reads the input and then moves the joints,
 * so the flags trail handX by one step; LateUpdate stores them as preferences.
 */
#include "training/excavator_controlls_digging.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/store/settings_store.h"
#include "training/excavator_controlls.h"

namespace gw {

void ExcavatorControllsDigging::Start() {
    GetJoyStick();
}

void ExcavatorControllsDigging::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<OnScreenJoystick>();
}

void ExcavatorControllsDigging::GetInput() {
    const float horizontal = JoyStick ? JoyStick->Horizontal() : 0.0f;
    const float vertical = JoyStick ? JoyStick->Vertical() : 0.0f;
    // The axes are crossed on purpose of use: FixedUpdate turns the bucket by VerticalMovement and
    // the stick by HorizontalMovement.
    VerticalMovement = horizontal;
    HorizontalMovement = vertical;
    if (vertical == 0.0f && FingerDown) {
        if (ExcavatorArm) LastArmAngle = ExcavatorArm->transform()->localEulerAngles().x;
        if (ExcavatorHand) LastHandAngle = ExcavatorHand->transform()->localEulerAngles().x;
    }
    FingerDown = vertical != 0.0f;
}

void ExcavatorControllsDigging::SetHasHandPickedUp() {
    // Both ends count, and the initial handX of 0 lies outside this range and the drop range, so
    // both flags stay false until the bucket moves.
    HasHandPickedUp = handX >= 50.0f && handX <= 90.0f;
}

void ExcavatorControllsDigging::SetHasHandDropedDown() {
    HasHandDropedDown = handX >= 330.0f && handX <= 350.0f;
}

void ExcavatorControllsDigging::FixedUpdate() {
    // The flags describe the bucket as the previous step left it.
    SetHasHandPickedUp();
    SetHasHandDropedDown();
    GetInput();
    if (VerticalMovement != 0.0f && ExcavatorHand) {
        const ExcavatorJointStops stops{ExcavatorHandAngleLimitUpper, ExcavatorHandAngleLimitLower};
        // The returned angle is kept rather than read back from the transform, so a bucket put on
        // its stop gives exactly the stop's value.
        handX = StepExcavatorJoint(*ExcavatorHand->transform(), 0, VerticalMovement, speed, &stops);
        const float range = ExcavatorHandAngleLimitUpper - ExcavatorHandAngleLimitLower;
        // Equal limits leave no range to measure against: keep the last value instead of a NaN
        // or an infinity that would spread into whatever reads it.
        if (range != 0.0f) ExcavatorHandNormalizedValue = (handX - ExcavatorHandAngleLimitLower) / range;
    }
    if (HorizontalMovement != 0.0f && ExcavatorArm) {
        const ExcavatorJointStops stops{ExcavatorArmAngleLimitUpper, ExcavatorArmAngleLimitLower};
        StepExcavatorJoint(*ExcavatorArm->transform(), 0, HorizontalMovement, speed, &stops);
    }
}

void ExcavatorControllsDigging::LateUpdate() {
    Prefs::SetInt("HasHandPickedUp", HasHandPickedUp ? 1 : 0);
    Prefs::SetInt("HasHandDropedDown", HasHandDropedDown ? 1 : 0);
}

}  // namespace gw
