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
    m_angle = snap ? wantedAngle : Mathf::LerpAngle(m_angle, wantedAngle, rotationDamping * dt);
    // The eased height is kept apart from the pulled-in place, so coming in never drags it down.
    if (snap || m_reach < 0.0f) m_height = snap ? wantedHeight : self->position().y;
    m_height = Mathf::Lerp(m_height, wantedHeight, share(heightDamping));
    const Vector3 focus = t->position() + Vector3::up() * focusHeight;
    auto behind = [&](float offset) {
        Vector3 q = t->position() - Quaternion::Euler(0.0f, m_angle + offset, 0.0f) * Vector3::forward() * distance;
        q.y = m_height;
        return q;
    };
    auto isClear = [&](const Vector3& q) {
        return Vector3::Distance(ClearCameraPosition(focus, q, t, collisionMargin, groundClearance, collisionMask), q) <=
               0.05f;
    };
    auto liftAt = [&](const Vector3& q) {
        return ClearingLift(focus, q, t, maxLift, collisionMargin, groundClearance, collisionMask);
    };

    // Where the view is clear, in order: behind (over a low obstacle, eased up); the steep place
    // above and behind (as far back as it is clear, down to nearly straight above); round to a side;
    // and only when all of them are blocked, in front of the obstacle at once, back out eased.
    const Vector3 straight = behind(0.0f);
    const bool blocked = !isClear(straight + Vector3::up() * liftAt(straight));
    const Vector3 ahead = Quaternion::Euler(0.0f, m_angle, 0.0f) * Vector3::forward();
    bool overheadClear = false;
    float wantedBack = m_overheadBack;
    float wantedSide = 0.0f;
    if (blocked) {
        for (const float b : {overheadBack, overheadBack * 0.4f, 0.3f}) {
            if (isClear(focus - ahead * b + Vector3::up() * overheadHeight)) {
                overheadClear = true;
                wantedBack = b;
                break;
            }
        }
        if (!overheadClear) {
            for (const float side : {70.0f, -70.0f, 140.0f, -140.0f}) {
                const Vector3 q = behind(side);
                if (isClear(q + Vector3::up() * liftAt(q))) {
                    wantedSide = side;
                    break;
                }
            }
        }
    }
    m_side = snap ? wantedSide : Mathf::LerpAngle(m_side, wantedSide, share(rotationDamping));
    m_overheadBack = snap ? wantedBack : Mathf::Lerp(m_overheadBack, wantedBack, share(heightDamping));
    m_overhead = snap ? (overheadClear ? 1.0f : 0.0f)
                      : Mathf::Lerp(m_overhead, overheadClear ? 1.0f : 0.0f, share(heightDamping));
    Vector3 p = behind(m_side);
    const float lift = overheadClear ? 0.0f : liftAt(p);
    m_lift = snap ? lift : Mathf::Lerp(m_lift, lift, share(heightDamping));
    p.y += m_lift;
    const Vector3 overhead = focus - ahead * m_overheadBack + Vector3::up() * overheadHeight;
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
