#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class OnScreenJoystick;

/// The right arm joystick of the excavator: its "Horizontal" axis curls the bucket and its
/// "Vertical" axis moves the arm's outer section (stick), each about its local x axis between two
/// stops. Publishes the bucket angle (`handX`) that the digging checks read, and whether the bucket
/// is in its pick-up (50..90) or drop (330..350) range. Works once per physics step.
///
/// The movement fields are named crosswise: VerticalMovement holds the horizontal axis and
/// HorizontalMovement the vertical one.
class ExcavatorControllsDigging : public Behaviour {
public:
    Ref<OnScreenJoystick> JoyStick;                ///< read for input; when empty, the one on this object
    float VerticalMovement = 0.0f;                 ///< this step's "Horizontal" value (drives the bucket)
    float HorizontalMovement = 0.0f;               ///< this step's "Vertical" value (drives the stick)
    Ref<GameObject> ExcavatorHand;                 ///< bucket joint, turned about its local x axis
    float MaxExcavatorHandAngleSingleTime = 0.0f;  ///< kept for the scene; read by nothing
    float ExcavatorHandAngleLimitLower = 0.0f;     ///< bucket stop for positive input, degrees
    float ExcavatorHandAngleLimitUpper = 0.0f;     ///< bucket stop for negative input, degrees
    float ExcavatorHandNormalizedValue = 0.0f;     ///< (handX - lower) / (upper - lower)
    Ref<GameObject> ExcavatorArm;                  ///< stick joint, turned about its local x axis
    float MaxExcavatorArmAngleSingleTime = 0.0f;   ///< kept for the scene; read by nothing
    float ExcavatorArmAngleLimitLower = 0.0f;      ///< stick stop for positive input, degrees
    float ExcavatorArmAngleLimitUpper = 0.0f;      ///< stick stop for negative input, degrees
    float speed = 1.0f;                            ///< degrees per physics step at full deflection
    float LastHandAngle = 0.0f;      ///< bucket x angle when the stick input was last released, degrees
    float LastArmAngle = 0.0f;       ///< stick x angle when the stick input was last released, degrees
    bool FingerDown = false;         ///< the stick input was non-zero in the last read
    float handX = 0.0f;              ///< bucket angle given in its last step, degrees; 0 until it first moves
    bool HasHandPickedUp = false;    ///< 50 <= handX <= 90, as of the start of this step
    bool HasHandDropedDown = false;  ///< 330 <= handX <= 350, as of the start of this step

    void Start() override;
    void FixedUpdate() override;
    /// Stores both bucket flags under "HasHandPickedUp" and "HasHandDropedDown" (1 or 0).
    void LateUpdate() override;

    /// Takes the joystick on this object when none is set.
    void GetJoyStick();
    /// Reads both axes; records the stick and bucket angles when the stick input is released.
    void GetInput();
    void SetHasHandPickedUp();
    void SetHasHandDropedDown();
};

}  // namespace gw
