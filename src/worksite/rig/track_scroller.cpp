#include "worksite/rig/track_scroller.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

namespace {

/// The texture repeats a whole number of times in this many metres, so wrapping the offset by it
/// does not jump, while keeping the offset small enough for float precision.
constexpr float kScrollPeriod = 100.0f;

void Run(float metres, float& travel, MeshRenderer* belt, const std::vector<Ref<Transform>>& wheels,
         float radius) {
    travel += metres;
    if (belt) belt->uvOffset.y = std::fmod(travel, kScrollPeriod);
    if (radius <= 0.0f || metres == 0.0f) return;
    const float degrees = metres / radius * Mathf::Rad2Deg;
    for (const Ref<Transform>& w : wheels) {
        if (w) w->Rotate(Vector3::right(), degrees, Space::Self);
    }
}

}  // namespace

void TrackScroller::Update() {
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    const float dt = Time::deltaTime;
    if (dt <= 0.0f) return;
    Transform* self = transform();
    const float forward = Vector3::Dot(body->velocity(), self->forward());
    const float turn = Vector3::Dot(body->angularVelocity(), self->up()) * gauge * 0.5f;
    Run((forward + turn) * dt, leftTravel, left.Get(), leftWheels, wheelRadius);
    Run((forward - turn) * dt, rightTravel, right.Get(), rightWheels, wheelRadius);
}

}  // namespace gw
