#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class OnScreenJoystick;
class Transform;

/// The two stops of a limited excavator joint, local Euler degrees in [0, 360).
struct ExcavatorJointStops {
    float negativeStop = 0.0f;  ///< where the joint stops when driven with negative input
    float positiveStop = 0.0f;  ///< where the joint stops when driven with positive input
};

/// One physics step of an excavator joint about its local x (axis 0) or y (axis 1) axis, driven by
/// the axis value `m` (non-zero) at `speed` degrees per step at full deflection. The new angle
/// wraps to 359.99 below 0 and to 0 above 360; a limited joint that lands less than 10 degrees
/// past a stop (strictly) is put exactly on it. The other two Euler angles stay as they read.
/// Returns the angle given to the joint.
float StepExcavatorJoint(Transform& joint, int axis, float m, float speed, const ExcavatorJointStops* stops);

/// The left arm joystick of the excavator: its "Vertical" axis raises and lowers the whole arm
/// (boom) about its local x axis between two stops; its "Horizontal" axis swings the upper body
/// about its local y axis through full circles. Works once per physics step.
class ExcavatorControlls : public Behaviour {
public:
    Ref<OnScreenJoystick> JoyStick;           ///< read for input; when empty, the one on this object
    Ref<OnScreenJoystick> TouchPad;           ///< kept for the scene; read by nothing
    float VerticalMovement = 0.0f;            ///< this step's "Vertical" value (drives FullArm)
    float HorizontalMovement = 0.0f;          ///< this step's "Horizontal" value (drives ExcBase)
    float VerticalTouchPadMovement = 0.0f;    ///< kept for the scene; read by nothing
    float HorizontalTouchPadMovement = 0.0f;  ///< kept for the scene; read by nothing
    Ref<GameObject> Excavator;                ///< kept for the scene; read by nothing
    Ref<GameObject> FullArm;                  ///< boom joint, turned about its local x axis
    float UpperLimitFullArmAngle = 0.0f;      ///< boom stop for negative input, degrees
    float LowerLimitFullArmAngle = 0.0f;      ///< boom stop for positive input, degrees
    float LastFullArmAngle = 0.0f;  ///< boom x angle when the swing input was last released, degrees
    Ref<GameObject> ExcBase;        ///< upper body, turned about its local y axis
    float LastBaseAngle = 0.0f;     ///< body y angle when the swing input was last released, degrees
    bool FingerDown = false;        ///< the swing input was non-zero in the last read
    float speed = 1.0f;             ///< degrees per physics step at full deflection

    void Start() override;
    void FixedUpdate() override;

    /// Takes the joystick on this object when none is set.
    void GetJoyStick();
    /// Reads both axes; records the boom and body angles when the swing input is released.
    void GetInput();
};

}  // namespace gw
