/*
 * Solves the cylinder's pose from the distance between its two pins, working in the parent's
 * space. Awake stores the rest up axis before Start first turns the barrel, and each LateUpdate
 * solves again from that stored axis, so roll does not drift.
 */
#include "worksite/rig/hydraulic_cylinder.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace gw {

void HydraulicCylinder::Awake() {
    m_restUp = transform()->localRotation() * Vector3::up();
}

void HydraulicCylinder::Start() {
    Follow();
}

void HydraulicCylinder::LateUpdate() {
    Follow();
}

void HydraulicCylinder::Follow() {
    if (!target) return;
    Transform* self = transform();
    Transform* parent = self->parent();
    const Vector3 pin = parent ? parent->InverseTransformPoint(target->position()) : target->position();
    const Vector3 aim = pin - self->localPosition();
    const float length = aim.Magnitude();
    // Pins this close give no direction to aim along, so the last pose stays.
    if (length < 1e-5f) return;
    const Vector3 forward = aim / length;
    // Keep the rest roll; an aim along the rest up axis has no roll to keep, so any up serves.
    Vector3 up = m_restUp - forward * Vector3::Dot(m_restUp, forward);
    if (up.Magnitude() < 1e-4f) up = Vector3::Cross(forward, Vector3::right());
    self->SetLocalRotation(Quaternion::LookRotation(forward, up));
    if (rod) rod->SetLocalPosition(Vector3(0.0f, 0.0f, length));
    const float n = static_cast<float>(stages.size() + 1);
    const float out = std::max(length - closedLength, 0.0f);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // With closedLength 1, length 4 and two stages, the fronts sit at 2 and 3 and the rod's
        // eye at 4.
        const float front = std::min(closedLength, length) + out * static_cast<float>(i + 1) / n;
        if (stages[i]) stages[i]->SetLocalPosition(Vector3(0.0f, 0.0f, front));
    }
}

}  // namespace gw
