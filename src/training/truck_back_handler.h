#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class OnScreenJoystick;

/// Tips a truck's body with a joystick: up on the stick raises it toward the fully tipped pose,
/// down lowers it toward the rest pose. Only the direction counts: each physics step the body
/// closes half the step's seconds (1 % at 0.02 s) of the angle left, so it eases into the pose and
/// never passes it. Released, the body stays where it is.
class TruckBackHandler : public Behaviour {
public:
    Ref<GameObject> TruckBBackObj;    ///< the truck's tipping body (its local rotation is turned)
    Ref<OnScreenJoystick> JoyStick;   ///< input; empty: the joystick on this object, taken at start
    float VerticalMovement = 0.0f;    ///< the stick's "Vertical" value at the last physics step
    float HorizontalMovement = 0.0f;  ///< never read from the stick; stays 0
    Ref<GameObject> BackUpperLimit;   ///< local rotation: the fully tipped pose
    Ref<GameObject> BackLowerLimit;   ///< local rotation: the lowered pose
    bool FingerDown = false;          ///< HorizontalMovement is not 0 (so it stays false)

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace gw
