/*
 * Puts the saved ground back under a lowered blade as the machine drives. Each frame the ray finds
 * the terrain, the blade's gap to the unworked ground decides whether it is down, and the travel
 * meter is stepped before the band of samples under the blade goes to ResetTerrainHeight.
 */
#include "worksite/leveler_ray.h"

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

Transform* LevelerRay::BladeEdge() const {
    if (Blade) return Blade->transform();
    const Transform* machine = transform()->parent();
    return machine ? machine->Find("LevelerPivot/Blade") : nullptr;
}

void LevelerRay::Update() {
    m_down = false;
    const GroundBelow below = TerrainBelow(*this, kReach);
    Transform* blade = below.terrain ? BladeEdge() : nullptr;
    if (blade) {
        const Vector3 edge = blade->position();
        m_down = edge.y - UnworkedGroundAt(below, edge) <= groundGap;  // over a pit too
    }
    road::AddPassWork(road::Pass::Leveling, m_travel.Step(blade ? blade->position() : Vector3{}, m_down));
    if (!m_down || !below.keeper) return;
    const Vector3 edge = blade->position();
    const Vector3 half = blade->right() * (bladeWidth * 0.5f);
    const HeightRect band = below.keeper->Footprint(edge - half, edge + half, 1);
    if (band == m_band) return;  // still over the same samples
    m_band = band;
    below.keeper->RestoreHeights(band);
}

void LevelerRay::OnDisable() {
    // Forgetting the band makes the first frame after switching on again restore the ground even
    // if the blade still stands over the same samples.
    m_travel.Restart();
    m_band = {};
    m_down = false;
}

}  // namespace gw
