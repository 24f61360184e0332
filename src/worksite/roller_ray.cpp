/*
 * Rolls, lowers and paints the terrain under the drum, one band of samples at a time. Each update
 * decides whether the drum rests on the ground, reports the distance rolled and stops there while
 * the band is the same as last time. A new band first gets its saved heights back and is then
 * painted, while the band just left is pressed lower.
 */
#include "worksite/roller_ray.h"

#include <optional>

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"
#include "worksite/ground_patch.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

Transform* RollerRay::DrumCentre() const {
    if (Drum) return Drum->transform();
    const Transform* machine = transform()->parent();
    return machine ? machine->Find("Drum") : nullptr;
}

void RollerRay::Update() {
    m_onGround = false;
    const GroundBelow below = TerrainBelow(*this, kReach);
    Transform* drum = below.terrain ? DrumCentre() : nullptr;
    if (drum) {
        const Vector3 centre = drum->position();
        m_onGround = centre.y - drumRadius - UnworkedGroundAt(below, centre) <= groundGap;
    }
    road::AddPassWork(road::Pass::Rolling, m_travel.Step(drum ? drum->position() : Vector3{}, m_onGround));
    if (!m_onGround || !below.keeper) return;
    // `drum` is not null from here on, because m_onGround becomes true only where a drum was
    // found.
    const Vector3 centre = drum->position();
    const Vector3 half = drum->right() * (drumWidth * 0.5f);
    const HeightRect band = below.keeper->Footprint(centre - half, centre + half, 0);
    if (band.empty() || band == m_band) return;
    TerrainData* data = below.terrain->EnsureData();
    const float height = data->size().y;
    // Under the drum the ground is smoothed (furrows and pits pressed out); the ground it has left
    // behind settles the few centimetres lower.
    below.keeper->RestoreHeights(band);
    // Compact takes normalised heights: 0.03 m on a map 30 m high is a drop of 0.001.
    if (!m_band.empty()) below.keeper->Compact(m_band, height > 0.0f ? compaction / height : 0.0f);
    m_band = band;
    const std::optional<TerrainLayer> layer = TerrainLayerNamed(paintLayer);
    if (!layer || paintWeight <= 0.0f) return;
    below.keeper->KeepLayersUnder(band);
    data->PaintLayer(band.x, band.y, band.width, band.height, *layer, paintWeight);
}

void RollerRay::OnDisable() {
    m_travel.Restart();
    m_band = {};
    m_onGround = false;
}

}  // namespace gw
