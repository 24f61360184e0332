/*
 * Turns the object once per frame by Speed × deltaTime degrees about each chosen axis, one after
 * another on the same transform.
 */
#include "worksite/effects/rotate_loop.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

void RotateLoop::Update() {
    const float angle = Speed * Time::deltaTime;
    Transform* t = transform();
    if (RotateX) t->Rotate(Vector3::right(), angle, Space::Self);
    if (RotateY) t->Rotate(Vector3::up(), angle, Space::World);
    if (RotateZ) t->Rotate(Vector3::forward(), angle, Space::World);
}

}  // namespace gw
