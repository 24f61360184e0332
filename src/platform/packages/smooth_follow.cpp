#include "platform/packages/smooth_follow.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"

namespace gw {

void SmoothFollow::OnEnable() {
    m_enabledStamp = NextFollowStamp();
    m_snap = true;
}

void SmoothFollow::LateUpdate() {
    // One follow behaviour moves the camera at a time: the one switched on last.
    if (auto* machine = GetComponent<VehicleFollowCamera>(); machine && machine->enabled()) {
        if (machine->enabledStamp() > m_enabledStamp) {
            SetEnabled(false);
            return;
        }
        machine->SetEnabled(false);
    }
    Transform* t = target.Get();
    if (!t) return;
    Transform* self = transform();
    const float dt = Time::deltaTime;
    const bool snap = m_snap;
    m_snap = false;
    auto share = [&](float rate) { return snap ? 1.0f : 1.0f - std::exp(-rate * dt); };

    const float wantedAngle = t->eulerAngles().y;
    const float wantedHeight = t->position().y + height;
    const float angle = snap ? wantedAngle : Mathf::LerpAngle(self->eulerAngles().y, wantedAngle, rotationDamping * dt);
    // The eased height is kept apart from the pulled-in place, so coming in never drags it down.
    if (snap || m_reach < 0.0f) m_height = snap ? wantedHeight : self->position().y;
    m_height = Mathf::Lerp(m_height, wantedHeight, share(heightDamping));
    const Vector3 back = Quaternion::Euler(0.0f, angle, 0.0f) * Vector3::forward();
    Vector3 p = t->position() - back * distance;
    p.y = m_height;

    // Over a low obstacle it eases up; over a high one to the steep place above; when even that is
    // blocked, in front of it at once, back out eased.
    const Vector3 focus = t->position() + Vector3::up() * focusHeight;
    const float lift = ClearingLift(focus, p, t, maxLift, collisionMargin, groundClearance, collisionMask);
    const Vector3 lifted = p + Vector3::up() * lift;
    const bool blocked =
        Vector3::Distance(ClearCameraPosition(focus, lifted, t, collisionMargin, groundClearance, collisionMask),
                          lifted) > 0.05f;
    const Vector3 overhead = focus - back * overheadBack + Vector3::up() * overheadHeight;
    const bool overheadClear =
        Vector3::Distance(ClearCameraPosition(focus, overhead, t, collisionMargin, groundClearance, collisionMask),
                          overhead) <= 0.05f;
    m_overhead = Mathf::Lerp(m_overhead, blocked && overheadClear ? 1.0f : 0.0f, share(heightDamping));
    m_lift = Mathf::Lerp(m_lift, blocked && overheadClear ? 0.0f : lift, share(heightDamping));
    p.y += m_lift;
    p = Vector3::Lerp(p, overhead, m_overhead);

    const Vector3 clear = ClearCameraPosition(focus, p, t, collisionMargin, groundClearance, collisionMask);
    const Vector3 line = clear - focus;
    const float reach = line.Magnitude();
    if (snap || m_reach < 0.0f || reach <= m_reach)
        m_reach = reach;
    else
        m_reach = Mathf::Lerp(m_reach, reach, share(returnDamping));
    p = reach > 1e-4f ? focus + line * (m_reach / reach) : clear;
    self->SetPosition(p);
    self->LookAt(*t);
}

}  // namespace gw
