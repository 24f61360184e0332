/*
 * Keeps the camera behind and above a target. LateUpdate snaps to a new target and eases towards
 * the same one; both paths go through Place, which blends from the current pose to DesiredPosition
 * and turns towards the focus point. m_lastTarget tells the two cases apart.
 */
#include "platform/packages/vehicle/vehicle_follow_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"

namespace gw {

// Reads target unchecked, so callers test it for null first.
Vector3 VehicleFollowCamera::Focus() const {
    return target->position() + Vector3::up() * lookAtHeight;
}

Vector3 VehicleFollowCamera::DesiredPosition() const {
    Transform* t = target.Get();
    if (!t) return transform()->position();
    float d = distance, h = height;
    if (auto* config = t->gameObject()->GetComponent<VehicleCameraConfig>()) {
        d = config->distance;
        h = config->height;
    }
    Vector3 back = t->forward();
    // Dropping the vertical part keeps the camera level when the machine pitches; one pointing
    // straight up leaves no heading, hence the world-forward fallback below.
    back.y = 0.0f;
    back = back.Normalized();
    if (back.SqrMagnitude() == 0.0f) back = Vector3::forward();
    const Vector3 p = t->position() - back * d + Vector3::up() * h;
    // Over a low obstacle it rises to look across; behind a high one it comes in.
    const float lift = ClearingLift(Focus(), p, t, maxLift, collisionMargin, groundClearance, collisionMask);
    return ClearCameraPosition(Focus(), p + Vector3::up() * lift, t, collisionMargin, groundClearance,
                               collisionMask);
}

void VehicleFollowCamera::Place(float positionShare, float rotationShare) {
    Transform* t = target.Get();
    Transform* self = transform();
    // The eased path may cut through a hill or a wall between two clear places: clear it again.
    Vector3 p = Vector3::Lerp(self->position(), DesiredPosition(), positionShare);
    p = ClearCameraPosition(Focus(), p, t, collisionMargin, groundClearance, collisionMask);
    Vector3 look = t->position() + Vector3::up() * lookAtHeight - p;
    Quaternion q = self->rotation();
    // With the camera almost on the focus point there is no direction to look in, so the old
    // rotation stays.
    if (look.SqrMagnitude() > 1e-6f) q = Quaternion::Slerp(q, Quaternion::LookRotation(look), rotationShare);
    self->SetPositionAndRotation(p, q);
}

void VehicleFollowCamera::SnapToTarget() {
    if (!target) return;
    m_lastTarget = target.Get();
    Place(1.0f, 1.0f);
}

void VehicleFollowCamera::LateUpdate() {
    Transform* t = target.Get();
    if (!t) {
        // Forgetting the target makes a later one, even the same, snap instead of ease.
        m_lastTarget = nullptr;
        return;
    }
    if (t != m_lastTarget) {
        SnapToTarget();
        return;
    }
    float dt = Time::deltaTime;
    // The exponential makes easing independent of frame rate: damping 4 and a 0.02 s frame give 1
    // - e^-0.08, about 0.077 of the way.
    Place(1.0f - std::exp(-positionDamping * dt), 1.0f - std::exp(-rotationDamping * dt));
}

}  // namespace gw
