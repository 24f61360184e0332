#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class OnScreenJoystick;

/// The leveler/ripper's tool control, on the machine's work control panel. One joystick moves both
/// tools at once in opposite senses: right lowers the blade and raises the ripper, left raises the
/// blade and lowers the ripper. Only the stick's direction matters: every physics step each tool
/// closes half the step's seconds (1 % at 0.02 s) of the angle left to its end pose, so the tools
/// ease in and never pass it. Released, they stay where they are.
class LevelRipControl : public Behaviour {
public:
    Ref<GameObject> LevelerObj;       ///< the blade's pivot (its local rotation is turned)
    Ref<GameObject> RipperObj;        ///< the ripper's pivot (its local rotation is turned)
    Ref<OnScreenJoystick> JoyStick;   ///< input; empty: the joystick on this object, taken at start
    float VerticalMovement = 0.0f;    ///< unused by the control
    float HorizontalMovement = 0.0f;  ///< the stick's "Horizontal" value at the last physics step
    Ref<GameObject> RipperLimit;      ///< local rotation: the ripper's raised end (stick right)
    Ref<GameObject> LowerLimit;       ///< local rotation: the ripper's lowered end (stick left)
    Ref<GameObject> LevelerLimit;     ///< local rotation: the blade's raised end (stick left)
    Ref<GameObject> LevelerLower;     ///< local rotation: the blade's lowered end (stick right)
    bool FingerDown = false;          ///< the stick's horizontal value is not 0

    void Start() override;
    void FixedUpdate() override;

    /// Takes the joystick of this object when none is set.
    void GetJoyStick();
    /// Reads the stick into HorizontalMovement and FingerDown (0 and false without a joystick).
    void GetInput();
};

}  // namespace gw
