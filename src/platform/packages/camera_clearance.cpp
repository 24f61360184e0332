#include "platform/packages/camera_clearance.h"

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/terrain/terrain.h"

namespace gw {

float GroundHeightUnder(const Vector3& point) {
    Terrain* terrain = Terrain::activeTerrain.Get();
    if (!terrain || !terrain->isActiveAndEnabled()) return -std::numeric_limits<float>::infinity();
    return terrain->SampleHeight(point) + terrain->GetPosition().y;
}

Vector3 ClearCameraPosition(const Vector3& focus, const Vector3& wanted, const Transform* target,
                            float margin, float groundClearance, int layerMask) {
    Vector3 p = wanted;
    p.y = std::max(p.y, GroundHeightUnder(p) + groundClearance);
    const Vector3 line = p - focus;
    const float length = line.Magnitude();
    if (length > 1e-4f) {
        const Vector3 dir = line / length;
        const Rigidbody* own = target ? target->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
        for (const RaycastHit& hit : Physics::RaycastAll(focus, dir, length + margin, layerMask)) {
            const Collider* c = hit.collider.Get();
            if (!c) continue;
            if (own && hit.rigidbody.Get() == own) continue;
            if (target && c->transform()->IsChildOf(target)) continue;
            p = focus + dir * std::max(0.0f, std::min(length, hit.distance - margin));
            break;
        }
    }
    // Pulled in over a slope, the camera may have come down to the ground in front of the hill.
    p.y = std::max(p.y, GroundHeightUnder(p) + groundClearance);
    return p;
}

}  // namespace gw
