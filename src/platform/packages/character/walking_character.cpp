/*
 * Turns stick and key input into a turn rate and a horizontal velocity for the object's Rigidbody.
 * Awake fills in a missing body and capsule; each FixedUpdate then merges the inputs, ramps
 * m_turnRate, rotates the body and passes the input through WorldDirection to get the velocity.
 * The input and turn rate persist between steps, so OnDisable clears both and a later enable
 * starts from rest.
 */
#include "platform/packages/character/walking_character.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace gw {

void WalkingCharacter::Awake() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) {
        rb = gameObject()->AddComponent<Rigidbody>();
        // Only a body added here gets this mass; one already on the object keeps its own.
        rb->mass = 70.0f;
    }
    rb->freezeRotation = true;
    if (!GetComponent<CapsuleCollider>()) {
        auto* capsule = gameObject()->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        // Half the height, so the capsule's lower end sits at the object's origin: 0.9 - 1.8 / 2 =
        // 0.
        capsule->center = Vector3(0, 0.9f, 0);
    }
}

Vector3 WalkingCharacter::WorldDirection(Vector2 in) const {
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    // A facing that is almost vertical has no usable ground direction, so world forward stands in
    // rather than normalising a near-zero vector.
    forward = forward.SqrMagnitude() > 1e-6f ? forward.Normalized() : Vector3::forward();
    const float ahead = Mathf::Clamp(in.y, -1.0f, 1.0f);
    return forward * (ahead >= 0.0f ? ahead : ahead * backSpeedShare);
}

void WalkingCharacter::FixedUpdate() {
    Vector2 in{};
    if (OnScreenJoystick* stick = joystick.Get(); stick && stick->isActiveAndEnabled()) in = stick->Value();
    if (InputBindings::Held(InputAction::DriveForward)) in.y += 1.0f;
    if (InputBindings::Held(InputAction::DriveBack)) in.y -= 1.0f;
    if (InputBindings::Held(InputAction::DriveRight)) in.x += 1.0f;
    if (InputBindings::Held(InputAction::DriveLeft)) in.x -= 1.0f;
    in = Vector2(Mathf::Clamp(in.x, -1.0f, 1.0f), Mathf::Clamp(in.y, -1.0f, 1.0f));
    m_input = in;
    const float dt = Time::fixedDeltaTime;

    // The turn eases in and out, so a tap turns a few degrees and a hold turns steadily.
    const float wantedRate = std::fabs(in.x) > 0.05f ? in.x * turnSpeed : 0.0f;
    // Letting go stops the turn twice as fast as it started.
    const bool easing = std::fabs(wantedRate) < std::fabs(m_turnRate) || wantedRate * m_turnRate < 0.0f;
    // With the default speed and ramp, a 0.02 s step changes the rate by 110 * 0.02 / 0.25 = 8.8
    // deg/s, or 17.6 when easing. Without a ramp time the step is turnSpeed itself, so a full
    // reversal takes two steps.
    const float rampStep = turnRampTime > 0.0f ? turnSpeed * dt / turnRampTime * (easing ? 2.0f : 1.0f)
                                               : turnSpeed;
    m_turnRate = Mathf::MoveTowards(m_turnRate, wantedRate, rampStep);
    if (Animator* legs = animator.Get())
        legs->SetBool(walkParameter, std::fabs(in.y) > 0.1f || std::fabs(m_turnRate) > 5.0f);

    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    if (m_turnRate != 0.0f) {
        const float yaw = transform()->eulerAngles().y + m_turnRate * dt;
        rb->MoveRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    const Vector3 walk = WorldDirection(in) * walkSpeed;
    // Gravity keeps the vertical speed; the feet set the horizontal one.
    const Vector3 v = rb->velocity();
    rb->SetVelocity(Vector3(walk.x, v.y, walk.z));
}

void WalkingCharacter::OnDisable() {
    m_input = Vector2{};
    m_turnRate = 0.0f;
    if (Animator* legs = animator.Get()) legs->SetBool(walkParameter, false);
}

}  // namespace gw
