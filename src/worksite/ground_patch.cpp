#include "worksite/ground_patch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"

namespace gw {

std::optional<TerrainLayer> TerrainLayerNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TerrainLayer>, 5> kNames{{
        {"grass", TerrainLayer::Grass},
        {"dirt", TerrainLayer::Dirt},
        {"gravel", TerrainLayer::Gravel},
        {"sand", TerrainLayer::Sand},
        {"asphalt", TerrainLayer::Asphalt},
    }};
    for (const auto& [n, layer] : kNames) {
        if (n == name) return layer;
    }
    return std::nullopt;
}

void PaintTerrainRect(Terrain& terrain, Vector3 lo, Vector3 hi, TerrainLayer layer, float weight) {
    TerrainData* data = terrain.EnsureData();
    if (!data) return;
    const Vector3 corner = terrain.GetPosition();
    const int n = terrain.heightmapResolution;
    const auto sample = [&](float metres, float extent) {
        return static_cast<int>(std::lround(metres / extent * static_cast<float>(n - 1)));
    };
    const int x0 = sample(lo.x - corner.x, terrain.size.x), x1 = sample(hi.x - corner.x, terrain.size.x);
    const int z0 = sample(lo.z - corner.z, terrain.size.z), z1 = sample(hi.z - corner.z, terrain.size.z);
    data->PaintLayer(x0, z0, std::max(1, x1 - x0), std::max(1, z1 - z0), layer, weight);
}

void GroundPatch::Start() {
    const std::optional<TerrainLayer> painted = TerrainLayerNamed(layer);
    if (!painted) {
        Log::Error("GroundPatch on " + gameObject()->name + ": no terrain layer \"" + layer + "\"");
        return;
    }
    Terrain* terrain = Terrain::activeTerrain.Get();
    if (!terrain) return;
    const Vector3 centre = transform()->position();
    const Vector3 half(size.x / 2, 0, size.y / 2);
    const Vector3 rim(std::max(border, 0.0f), 0, std::max(border, 0.0f));
    if (border > 0.0f)
        PaintTerrainRect(*terrain, centre - half - rim, centre + half + rim, *painted, weight * 0.5f);
    PaintTerrainRect(*terrain, centre - half, centre + half, *painted, weight);
}

}  // namespace gw
