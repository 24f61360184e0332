/*
 * Turns joystick deflection into joint angles. Each physics step GetInput samples the axes, then
 * FixedUpdate passes the non-zero ones to StepExcavatorJoint, the free function that wraps, limits
 * and writes the angle.
 */
#include "training/excavator_controlls.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"

namespace gw {

namespace {

// How far past a stop (degrees, exclusive) a joint is still put back on it. A step as large as
// this band can jump over it, so a joint's speed per step must stay below it.
constexpr float kStopBand = 10.0f;

float& AxisOf(Vector3& e, int axis) {
    return axis == 0 ? e.x : e.y;
}

}  // namespace

float StepExcavatorJoint(Transform& joint, int axis, float m, float speed, const ExcavatorJointStops* stops) {
    Vector3 euler = joint.localEulerAngles();
    float a = AxisOf(euler, axis) + m * speed;

    // The overshoot is dropped: 0.3 driven by -1 gives -0.7 and becomes 359.99, not 359.3.
    // Wrapping comes before the stop test, which therefore sees the wrapped angle.
    if (a < 0.0f && m < 0.0f) {
        a = 359.99f;
    } else if (a > 360.0f && m > 0.0f) {
        a = 0.0f;
    }

    if (stops) {
        const float neg = stops->negativeStop;
        const float pos = stops->positiveStop;
        // With a negative stop of 300, a step landing on 295 is put back on 300, while one landing
        // on 290 is left there. Assigning the stop itself lets callers compare the returned angle
        // with it exactly.
        if (m < 0.0f && neg - kStopBand < a && a < neg) a = neg;
        if (m > 0.0f && pos < a && a < pos + kStopBand) a = pos;
    }

    AxisOf(euler, axis) = a;
    joint.SetLocalEulerAngles(euler);
    return a;
}

void ExcavatorControlls::Start() {
    GetJoyStick();
}

void ExcavatorControlls::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<OnScreenJoystick>();
}

void ExcavatorControlls::GetInput() {
    const float vertical = JoyStick ? JoyStick->Vertical() : 0.0f;
    const float horizontal = JoyStick ? JoyStick->Horizontal() : 0.0f;
    VerticalMovement = vertical;
    HorizontalMovement = horizontal;
    // FingerDown still holds the previous read here, so this is true only on the step where the
    // swing input returns to zero. Updating the flag earlier would lose the release.
    if (horizontal == 0.0f && FingerDown) {
        if (ExcBase) LastBaseAngle = ExcBase->transform()->localEulerAngles().y;
        if (FullArm) LastFullArmAngle = FullArm->transform()->localEulerAngles().x;
    }
    FingerDown = horizontal != 0.0f;
}

void ExcavatorControlls::FixedUpdate() {
    GetInput();
    if (VerticalMovement != 0.0f && FullArm) {
        const ExcavatorJointStops stops{UpperLimitFullArmAngle, LowerLimitFullArmAngle};
        StepExcavatorJoint(*FullArm->transform(), 0, VerticalMovement, speed, &stops);
    }
    if (HorizontalMovement != 0.0f && ExcBase) {
        StepExcavatorJoint(*ExcBase->transform(), 1, HorizontalMovement, speed, nullptr);
    }
}

}  // namespace gw
