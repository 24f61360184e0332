/*
 * Finds the ground below a tool and measures how far the tool travels. CastDown does the ray cast,
 * TerrainBelow narrows its hit to terrain, and RestoreTerrainBelow and UnworkedGroundAt work from
 * the resulting pair. TravelMeter is separate and keeps its own last position between steps.
 */
#include "worksite/down_ray.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/terrain/terrain.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

Collider* CastDown(const Behaviour& tool, float maxDistance) {
    const Transform* t = tool.transform();
    RaycastHit hit;
    if (!Physics::Raycast(t->position(), -t->up(), hit, maxDistance)) return nullptr;
    return hit.collider.Get();
}

bool RestoreTerrainBelow(const Behaviour& tool, float maxDistance) {
    GroundBelow below = TerrainBelow(tool, maxDistance);
    if (!below.keeper) return false;
    below.keeper->ResetCallTerrain();
    return true;
}

GroundBelow TerrainBelow(const Behaviour& tool, float maxDistance) {
    Collider* below = CastDown(tool, maxDistance);
    // The tag belongs to the object, not its components, so a tagged object may still yield a null
    // terrain or keeper.
    if (!below || !below->gameObject()->CompareTag("Terrain")) return {};
    return {below->GetComponent<Terrain>(), below->GetComponent<ResetTerrainHeight>()};
}

float GroundHeightAt(const Terrain& terrain, const Vector3& worldPosition) {
    return terrain.SampleHeight(worldPosition) + terrain.GetPosition().y;
}

float UnworkedGroundAt(const GroundBelow& below, const Vector3& worldPosition) {
    // A keeper that has saved nothing yet is passed over for the present ground; with no terrain
    // either, the result is 0.
    if (below.keeper && below.keeper->saved()) return below.keeper->SavedHeightAt(worldPosition);
    return below.terrain ? GroundHeightAt(*below.terrain, worldPosition) : 0.0f;
}

float TravelMeter::Step(const Vector3& position, bool working) {
    if (!working) {
        m_has = false;
        return 0.0f;
    }
    const bool had = m_has;
    const Vector3 last = m_last;
    // Stored before the jump test, so after a jump the next step measures from the landing point.
    m_last = position;
    m_has = true;
    if (!had) return 0.0f;
    const float dx = position.x - last.x, dz = position.z - last.z;
    const float metres = std::sqrt(dx * dx + dz * dz);
    // Moving 0.3 in x and 0.4 in z gives 0.5; moving 3 and 4 gives 5, over kMaxStep, so 0.
    return metres > kMaxStep ? 0.0f : metres;
}

}  // namespace gw
