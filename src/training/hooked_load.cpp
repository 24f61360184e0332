#include "training/hooked_load.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/terrain/terrain.h"
#include "training/collect_objects.h"

namespace gw {

namespace {
/// Degrees of heading of a transform (a load hangs plumb whatever the tilt of the arm above it).
float Heading(const Transform& t) {
    return t.eulerAngles().y;
}
}  // namespace

void HookedLoad::Take(const Transform& hook) {
    carried = true;
    Vector3 centreAt = transform()->TransformPoint(centre);
    hangOffset = Quaternion::Euler({0, -Heading(hook), 0}) * (centreAt - hook.position());
    Vector3 own = transform()->eulerAngles();
    hangYaw = own.y - Heading(hook);
    tilt = {own.x, 0.0f, own.z};
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>(true))
        collider->isTrigger = true;
}

void HookedLoad::LateUpdate() {
    const Transform* hook = transform()->parent();
    if (!hook || !hook->gameObject()->GetComponent<CollectObjects>()) return;
    if (!carried) Take(*hook);
    // Swings in under the hook: the sideways offset dies away, the drop below the hook stays.
    float keep = settle > 0.0f ? std::exp(-Time::deltaTime / settle) : 0.0f;
    hangOffset.x *= keep;
    hangOffset.z *= keep;
    float heading = Heading(*hook);
    Quaternion pose = Quaternion::Euler({tilt.x, heading + hangYaw, tilt.z});
    Vector3 at = hook->position() + Quaternion::Euler({0, heading, 0}) * hangOffset - pose * centre;
    if (const Terrain* ground = Terrain::activeTerrain.Get()) {
        float floor = ground->SampleHeight(at) + ground->GetPosition().y;
        at.y = std::max(at.y, floor - bottom);
    }
    transform()->SetPositionAndRotation(at, pose);
}

}  // namespace gw
