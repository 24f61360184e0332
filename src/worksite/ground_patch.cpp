/*
 * Paints one rectangle of a named terrain layer into the active terrain, once, when the object
 * starts. The layer's name is looked up first, then the object's heading picks one of two
 * painters: a plain block of samples for a patch in line with the world axes, or a row-by-row fill
 * for a turned one. Both convert world metres to sample indices from the terrain's corner and
 * write through its TerrainData.
 */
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

// The match is exact, capitals included. For an unknown name GroundPatch::Start logs an error,
// while increaseterrain::Update leaves the ground unpainted.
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
    // n samples have n - 1 gaps between them, hence the factor: with 513 samples on a 256 m side,
    // 10 m gives 10 / 256 × 512 = sample 20.
    const auto sample = [&](float metres, float extent) {
        return static_cast<int>(std::lround(metres / extent * static_cast<float>(n - 1)));
    };
    const int x0 = sample(lo.x - corner.x, terrain.size.x), x1 = sample(hi.x - corner.x, terrain.size.x);
    const int z0 = sample(lo.z - corner.z, terrain.size.z), z1 = sample(hi.z - corner.z, terrain.size.z);
    // The far sample is left out: corners at samples 20 and 40 paint 20 to 39. A strip thinner
    // than the sample spacing can round to no width, so at least one sample is kept.
    data->PaintLayer(x0, z0, std::max(1, x1 - x0), std::max(1, z1 - z0), layer, weight);
}

void PaintTerrainRotatedRect(Terrain& terrain, Vector3 centre, Vector2 half, Vector3 right,
                             TerrainLayer layer, float weight) {
    TerrainData* data = terrain.EnsureData();
    if (!data) return;
    const int n = terrain.heightmapResolution;
    // The spacing below divides by n - 1.
    if (n < 2) return;
    const Vector3 corner = terrain.GetPosition();
    const float stepX = terrain.size.x / static_cast<float>(n - 1);
    const float stepZ = terrain.size.z / static_cast<float>(n - 1);
    const float length = std::hypot(right.x, right.z);
    // An axis pointing straight up or down has no heading to lay the rectangle along.
    if (length < 1e-6f) return;
    const float cx = right.x / length, cz = right.z / length;  // the patch's x axis; its z is (-cz, cx)
    // The box round the rotated corners, in samples.
    const float reachX = std::abs(cx) * half.x + std::abs(cz) * half.y;
    // With `right` (0.6, 0, 0.8) and `half` (5, 2), the box reaches 0.6 × 5 + 0.8 × 2 = 4.6 m in x
    // and 0.8 × 5 + 0.6 × 2 = 5.2 m in z.
    const float reachZ = std::abs(cz) * half.x + std::abs(cx) * half.y;
    // Floor and ceil widen the box to whole samples and the clamps keep it on the terrain; for a
    // patch well outside, the range is empty and nothing is painted.
    const int z0 = std::max(0, static_cast<int>(std::floor((centre.z - reachZ - corner.z) / stepZ)));
    const int z1 = std::min(n - 1, static_cast<int>(std::ceil((centre.z + reachZ - corner.z) / stepZ)));
    const int x0 = std::max(0, static_cast<int>(std::floor((centre.x - reachX - corner.x) / stepX)));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil((centre.x + reachX - corner.x) / stepX)));
    for (int z = z0; z <= z1; ++z) {
        const float dz = corner.z + static_cast<float>(z) * stepZ - centre.z;
        // The rectangle is convex: the samples of a row inside it are one run.
        int first = -1, last = -2;
        for (int x = x0; x <= x1; ++x) {
            const float dx = corner.x + static_cast<float>(x) * stepX - centre.x;
            // The sample's offset from the centre in metres along the patch's own x and z axes.
            const float u = dx * cx + dz * cz, v = -dx * cz + dz * cx;
            if (std::abs(u) > half.x || std::abs(v) > half.y) continue;
            if (first < 0) first = x;
            last = x;
        }
        // One call paints the row's run, both ends included: samples 12 to 18 are 7 wide. A row
        // with no sample inside keeps first at -1 and is skipped.
        if (first >= 0) data->PaintLayer(first, z, last - first + 1, 1, layer, weight);
    }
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
    const Vector3 right = transform()->right();
    const float rim = std::max(border, 0.0f);
    // Compares the sine of the heading without dividing, so a vertical axis is harmless here. A
    // half turn counts as unturned, since the rectangle covers the same ground.
    if (std::abs(right.z) > kTurned * std::hypot(right.x, right.z)) {
        // Turned about the vertical: the rectangle lies along the patch's own axes.
        const Vector2 half(size.x / 2, size.y / 2);
        // The rim's rectangle also covers the core, so it goes first and the full weight is laid
        // over it.
        if (rim > 0.0f)
            PaintTerrainRotatedRect(*terrain, centre, {half.x + rim, half.y + rim}, right, *painted,
                                    weight * 0.5f);
        PaintTerrainRotatedRect(*terrain, centre, half, right, *painted, weight);
        return;
    }
    const Vector3 half(size.x / 2, 0, size.y / 2);
    const Vector3 along(rim, 0, rim);
    if (rim > 0.0f)
        PaintTerrainRect(*terrain, centre - half - along, centre + half + along, *painted, weight * 0.5f);
    PaintTerrainRect(*terrain, centre - half, centre + half, *painted, weight);
}

}  // namespace gw
