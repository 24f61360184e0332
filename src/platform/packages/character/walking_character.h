#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Animator;
class OnScreenJoystick;
class Transform;

/// A person on foot: a capsule body under gravity that walks by the character joystick and the
/// keyboard (W/A/S/D and the arrows) and turns to face where it walks. It needs a Rigidbody and a
/// CapsuleCollider on its object and adds them when missing (upright: the body's rotation is
/// frozen, only this component turns it). With `viewCamera` set, "up" on the stick walks away from
/// that camera; otherwise it walks along world +Z. With `animator` set, its bool parameter
/// `walkParameter` is true while the character walks (its walk cycle plays) and false at rest.
class WalkingCharacter : public Behaviour {
public:
    float walkSpeed = 4.0f;    ///< m/s at full deflection
    float turnSpeed = 540.0f;  ///< deg/s towards the walking direction
    Ref<OnScreenJoystick> joystick;
    Ref<Transform> viewCamera;
    Ref<Animator> animator;
    std::string walkParameter = "Walking";

    /// The walking input of this step, -1..1 each (x sideways, y forwards), as last read.
    Vector2 input() const { return m_input; }
    /// The world direction walked in for an input (length up to 1).
    Vector3 WorldDirection(Vector2 input) const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    Vector2 m_input{};
};

}  // namespace gw
