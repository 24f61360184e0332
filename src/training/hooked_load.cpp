#include "training/hooked_load.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/terrain/terrain.h"
#include "training/collect_objects.h"

namespace gw {

void HookedLoad::Take(const Transform& hook) {
    carried = true;
    // In the hook's heading only: a load hangs plumb whatever the tilt of the arm.
    float hookYaw = hook.eulerAngles().y;
    hangOffset = Quaternion::Euler({0, -hookYaw, 0}) * (transform()->position() - hook.position());
    Vector3 own = transform()->eulerAngles();
    hangYaw = own.y - hookYaw;
    tilt = {own.x, 0.0f, own.z};
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>(true))
        collider->isTrigger = true;
}

void HookedLoad::LateUpdate() {
    const Transform* hook = transform()->parent();
    if (!hook || !hook->gameObject()->GetComponent<CollectObjects>()) return;
    if (!carried) Take(*hook);
    float hookYaw = hook->eulerAngles().y;
    Vector3 at = hook->position() + Quaternion::Euler({0, hookYaw, 0}) * hangOffset;
    if (const Terrain* ground = Terrain::activeTerrain.Get()) {
        float floor = ground->SampleHeight(at) + ground->GetPosition().y;
        if (at.y + bottom < floor) at.y = floor - bottom;
    }
    transform()->SetPositionAndRotation(at, Quaternion::Euler({tilt.x, hookYaw + hangYaw, tilt.z}));
}

}  // namespace gw
