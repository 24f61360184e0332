#include "platform/packages/smooth_follow.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"

namespace gw {

void SmoothFollow::LateUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    Transform* self = transform();
    const float dt = Time::deltaTime;
    float wantedAngle = t->eulerAngles().y;
    float wantedHeight = t->position().y + height;
    float angle = Mathf::LerpAngle(self->eulerAngles().y, wantedAngle, rotationDamping * dt);
    // The eased height is kept apart from the pulled-in place, so coming in never drags it down.
    if (m_reach < 0.0f) m_height = self->position().y;
    m_height = Mathf::Lerp(m_height, wantedHeight, heightDamping * dt);
    const float y = m_height;
    Vector3 p = t->position() - Quaternion::Euler(0.0f, angle, 0.0f) * Vector3::forward() * distance;
    p.y = y;

    // Over a low obstacle it eases up; in front of a high one: in at once, back out eased.
    const Vector3 focus = t->position() + Vector3::up() * focusHeight;
    const float lift = ClearingLift(focus, p, t, maxLift, collisionMargin, groundClearance, collisionMask);
    m_lift = Mathf::Lerp(m_lift, lift, 1.0f - std::exp(-heightDamping * dt));
    p.y += m_lift;
    const Vector3 clear = ClearCameraPosition(focus, p, t, collisionMargin, groundClearance, collisionMask);
    const Vector3 line = clear - focus;
    const float reach = line.Magnitude();
    if (m_reach < 0.0f || reach <= m_reach)
        m_reach = reach;
    else
        m_reach = Mathf::Lerp(m_reach, reach, 1.0f - std::exp(-returnDamping * dt));
    p = reach > 1e-4f ? focus + line * (m_reach / reach) : clear;
    self->SetPosition(p);
    self->LookAt(*t);
}

}  // namespace gw
