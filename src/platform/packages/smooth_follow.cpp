#include "platform/packages/smooth_follow.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

void SmoothFollow::LateUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    Transform* self = transform();
    const float dt = Time::deltaTime;
    float wantedAngle = t->eulerAngles().y;
    float wantedHeight = t->position().y + height;
    float angle = Mathf::LerpAngle(self->eulerAngles().y, wantedAngle, rotationDamping * dt);
    float y = Mathf::Lerp(self->position().y, wantedHeight, heightDamping * dt);
    Vector3 p = t->position() - Quaternion::Euler(0.0f, angle, 0.0f) * Vector3::forward() * distance;
    p.y = y;
    self->SetPosition(p);
    self->LookAt(*t);
}

}  // namespace gw
