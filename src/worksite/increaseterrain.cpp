#include "worksite/increaseterrain.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"
#include "worksite/ground_patch.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

void increaseterrain::Start() {
    if (Terrain* terrain = myterrain.Get()) {
        const TerrainData* data = terrain->EnsureData();
        HMwidth = data->heightmapResolution();
        HMheight = data->heightmapResolution();
    }
    const std::size_t side = size > 0 ? static_cast<std::size_t>(size) : 0;
    heights.assign(side, std::vector<float>(side, desireHeight));
}

void increaseterrain::Update() {
    Terrain* terrain = myterrain.Get();
    if (!terrain) return;
    TerrainData* data = terrain->EnsureData();
    const Vector3 rel = transform()->position() - terrain->GetPosition();
    if (rel == previousCoordinates) return;
    const Vector3 extent = data->size();
    if (rel.x > extent.x || rel.y > extent.y || rel.z > extent.z || rel.x < 0 || rel.y < 0 || rel.z < 0)
        return;
    previousCoordinates = rel;
    // The scale is the sample count, not the count of cells between samples.
    posXInTerrain = static_cast<int>(rel.x / extent.x * static_cast<float>(HMwidth));
    posYInTerrain = static_cast<int>(rel.z / extent.z * static_cast<float>(HMheight));
    const int half = size / 2;
    if (posXInTerrain + half > kStampBound || posYInTerrain + half > kStampBound ||
        posYInTerrain - half < 0 || posXInTerrain - half < 0)
        return;
    const int x = posXInTerrain - half;
    const int y = posYInTerrain - half;
    auto* reset = terrain->GetComponent<ResetTerrainHeight>();
    if (reset && reset->reshaped()) {
        // On ground a level shaped (a slope), the tool's height is kept above that ground as it is
        // above the flat ground elsewhere: a pit or a furrow as deep on the hillside as at its foot.
        m_lifted = heights;
        for (std::size_t r = 0; r < m_lifted.size(); ++r)
            for (std::size_t c = 0; c < m_lifted[r].size(); ++c)
                m_lifted[r][c] += reset->Lift(x + static_cast<int>(c), y + static_cast<int>(r));
        data->SetHeightsDelayLOD(x, y, m_lifted);
    } else {
        data->SetHeightsDelayLOD(x, y, heights);
    }
    const std::optional<TerrainLayer> layer = TerrainLayerNamed(paintLayer);
    if (!layer || paintWeight <= 0.0f || heights.empty()) return;
    const HeightRect stamped{x, y, size, size};
    if (reset) reset->KeepLayersUnder(stamped);
    data->PaintLayer(x, y, size, size, *layer, paintWeight);
}

}  // namespace gw
