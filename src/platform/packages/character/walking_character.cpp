#include "platform/packages/character/walking_character.h"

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
        rb->mass = 70.0f;
    }
    rb->freezeRotation = true;
    if (!GetComponent<CapsuleCollider>()) {
        auto* capsule = gameObject()->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = Vector3(0, 0.9f, 0);
    }
}

Vector3 WalkingCharacter::WorldDirection(Vector2 in) const {
    Vector3 forward = Vector3::forward();
    if (Transform* cam = viewCamera.Get()) {
        Vector3 f = cam->forward();
        f.y = 0.0f;
        if (f.SqrMagnitude() > 1e-6f) forward = f.Normalized();
    }
    Vector3 right = Vector3::Cross(Vector3::up(), forward);  // +X for forward +Z
    return Vector3::ClampMagnitude(right * in.x + forward * in.y, 1.0f);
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
    if (Animator* legs = animator.Get()) legs->SetBool(walkParameter, in.Magnitude() > 0.1f);

    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    Vector3 dir = WorldDirection(in);
    Vector3 v = rb->velocity();
    Vector3 walk = dir * walkSpeed;
    // Gravity keeps the vertical speed; the feet set the horizontal one.
    rb->SetVelocity(Vector3(walk.x, v.y, walk.z));
    if (dir.SqrMagnitude() > 0.01f) {
        Quaternion facing = Quaternion::LookRotation(Vector3(dir.x, 0.0f, dir.z));
        rb->MoveRotation(
            Quaternion::RotateTowards(transform()->rotation(), facing, turnSpeed * Time::fixedDeltaTime));
    }
}

void WalkingCharacter::OnDisable() {
    m_input = Vector2{};
    if (Animator* legs = animator.Get()) legs->SetBool(walkParameter, false);
}

}  // namespace gw
