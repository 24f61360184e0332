/*
 * Casts a ray along a tool's own down axis and, building on that, resets the terrain it strikes.
 */
#include "worksite/down_ray.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

Collider* CastDown(const Behaviour& tool, float maxDistance) {
    const Transform* t = tool.transform();
    RaycastHit hit;
    if (!Physics::Raycast(t->position(), -t->up(), hit, maxDistance)) return nullptr;
    return hit.collider.Get();
}

bool RestoreTerrainBelow(const Behaviour& tool, float maxDistance) {
    Collider* below = CastDown(tool, maxDistance);
    // Only the nearest hit counts: another collider between the tool and the terrain makes this
    // return false and leaves the heights alone.
    if (!below || !below->gameObject()->CompareTag("Terrain")) return false;
    auto* reset = below->GetComponent<ResetTerrainHeight>();
    if (!reset) return false;
    reset->ResetCallTerrain();
    return true;
}

}  // namespace gw
