#include "worksite/terrain_slope.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

namespace {

/// 0 at or below 0, 1 at or above 1, eased in between with no kink where the slope begins or ends:
/// two parabolas, which bend the ground the least for the rise (a machine's blade, far ahead of its
/// wheels, clears the foot of the slope).
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

/// 1 inside `half`, falling to 0 over `shoulder` beyond it.
float Falloff(float distance, float half, float shoulder) {
    const float out = std::abs(distance) - half;
    if (out <= 0.0f) return 1.0f;
    return shoulder > 0.0f ? 1.0f - Ease(out / shoulder) : 0.0f;
}

}  // namespace

float TerrainSlope::LiftAt(float localX, float localZ) const {
    const float length = std::max(size.y, 0.0f);
    const float s = localZ + length / 2;  // metres up the rise from its low end
    float along = 0.0f;
    if (s >= length)
        along = Falloff(s - length - top / 2, top / 2, shoulder);  // the high ground, then its edge
    else if (s > 0.0f)
        along = Ease(s / length);
    return rise * along * Falloff(localX, std::max(size.x, 0.0f) / 2, shoulder);
}

void TerrainSlope::OnEnable() {
    Terrain* ground = terrain ? terrain.Get() : Terrain::activeTerrain.Get();
    auto* reset = ground ? ground->GetComponent<ResetTerrainHeight>() : nullptr;
    if (!reset) {
        Log::Error("TerrainSlope on " + gameObject()->name + ": no terrain with saved heights to shape");
        return;
    }
    const TerrainData* data = ground->EnsureData();
    const int n = data->heightmapResolution();
    const Vector3 spacing = data->sampleSpacing();
    const Vector3 corner = ground->GetPosition();
    const float fullHeight = data->size().y;
    if (n < 2 || fullHeight <= 0.0f) return;

    // The samples the shape can reach: the box round its corners, shoulders and high ground included.
    const Transform* t = transform();
    const float halfX = size.x / 2 + shoulder;
    const float lowZ = -size.y / 2, highZ = size.y / 2 + top + shoulder;
    float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    for (const Vector3& local : {Vector3(-halfX, 0, lowZ), Vector3(halfX, 0, lowZ), Vector3(-halfX, 0, highZ),
                                 Vector3(halfX, 0, highZ)}) {
        const Vector3 world = t->position() + t->TransformDirection(local) - corner;
        x0 = std::min(x0, world.x), x1 = std::max(x1, world.x);
        z0 = std::min(z0, world.z), z1 = std::max(z1, world.z);
    }
    HeightRect rect;
    rect.x = std::clamp(static_cast<int>(std::floor(x0 / spacing.x)), 0, n - 1);
    rect.y = std::clamp(static_cast<int>(std::floor(z0 / spacing.z)), 0, n - 1);
    rect.width = std::clamp(static_cast<int>(std::ceil(x1 / spacing.x)), 0, n - 1) - rect.x + 1;
    rect.height = std::clamp(static_cast<int>(std::ceil(z1 / spacing.z)), 0, n - 1) - rect.y + 1;

    std::vector<float> lift(static_cast<std::size_t>(rect.width) * rect.height);
    for (int z = 0; z < rect.height; ++z) {
        for (int x = 0; x < rect.width; ++x) {
            const Vector3 world(corner.x + static_cast<float>(rect.x + x) * spacing.x, t->position().y,
                                corner.z + static_cast<float>(rect.y + z) * spacing.z);
            const Vector3 local = t->InverseTransformDirection(world - t->position());
            lift[static_cast<std::size_t>(z) * rect.width + x] = LiftAt(local.x, local.z) / fullHeight;
        }
    }
    reset->Reshape(rect, lift);
    m_applied = reset;
}

void TerrainSlope::OnDisable() {
    if (ResetTerrainHeight* reset = m_applied.Get()) reset->ClearReshape();
    m_applied.Reset();
}

}  // namespace gw
