#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Animator;
class OnScreenJoystick;
class Transform;

/// A person on foot: a capsule body under gravity steered by the character joystick and the
/// keyboard (W/A/S/D and the arrows). Sideways input (A/D, stick left/right) turns the person on
/// the spot, easing up to `turnSpeed`; forward input (W, stick up) walks the way the person faces,
/// backward input steps back at `backSpeedShare` of the speed. A chase camera that trails the
/// person's heading therefore turns smoothly with a tap and looks where W walks; the steering
/// never depends on the camera, so the two cannot chase each other round in circles. It needs a
/// Rigidbody and a CapsuleCollider on its object and adds them when missing (upright: the body's
/// rotation is frozen, only this component turns it). With `animator` set, its bool parameter
/// `walkParameter` is true while the character walks or turns and false at rest.
class WalkingCharacter : public Behaviour {
public:
    float walkSpeed = 4.0f;        ///< m/s at full deflection
    float turnSpeed = 110.0f;      ///< deg/s at full sideways deflection, once eased up
    float turnRampTime = 0.25f;    ///< s from standing to full turning speed (a tap turns a little)
    float backSpeedShare = 0.6f;   ///< share of walkSpeed when stepping back
    Ref<OnScreenJoystick> joystick;
    Ref<Transform> viewCamera;  ///< kept for the scenes; the steering does not depend on it
    Ref<Animator> animator;
    std::string walkParameter = "Walking";

    /// The walking input of this step, -1..1 each (x sideways, y forwards), as last read.
    Vector2 input() const { return m_input; }
    /// The world velocity share walked for an input (length up to 1): along the facing for the
    /// forward part; the sideways part turns and does not move.
    Vector3 WorldDirection(Vector2 input) const;
    /// The degrees per second the person turns at now (positive: clockwise seen from above).
    float turnRate() const { return m_turnRate; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    Vector2 m_input{};
    float m_turnRate = 0.0f;
};

}  // namespace gw
