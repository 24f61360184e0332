/*
 * Generates a terrain's heights from a sloped plane plus sine hills, answers height queries and
 * tracks the enabled terrains. Awake goes through EnsureData, which builds the shape only when no
 * data is assigned yet, while OnEnable and OnDisable maintain the shared list and activeTerrain.
 */
#include "platform/terrain/terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace gw {
namespace {
std::vector<Terrain*>& VisibleList() {
    static std::vector<Terrain*> list;
    return list;
}
}  // namespace

const std::vector<Terrain*>& Terrain::Visible() {
    return VisibleList();
}

TerrainData* Terrain::EnsureData() {
    if (!terrainData) {
        terrainData = std::make_shared<TerrainData>();
        BuildInitialShape(*terrainData);
    }
    return terrainData.get();
}

void Terrain::BuildInitialShape(TerrainData& data) const {
    if (data.heightmapResolution() != heightmapResolution) data.SetHeightmapResolution(heightmapResolution);
    data.SetSize(size);
    int n = data.heightmapResolution();
    Vector3 extent = data.size();
    Vector3 spacing = data.sampleSpacing();
    // A spacing near zero or below gives k = 0, which switches the hills off instead of dividing
    // by zero.
    float k = hillSpacing > 1e-3f ? 2.0f * Mathf::PI / hillSpacing : 0.0f;
    std::vector<float> heights(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z) {
        float pz = static_cast<float>(z) * spacing.z;
        for (int x = 0; x < n; ++x) {
            float px = static_cast<float>(x) * spacing.x;
            float h = baseHeight + slope.x * px + slope.y * pz;
            // The sine product lies in -1 to 1, so hills only raise the ground: with hillHeight 4
            // they add 0 to 4.
            if (hillHeight != 0.0f && k > 0.0f)
                h += hillHeight * 0.5f * (1.0f + std::sin(k * px) * std::sin(k * pz));
            // Heights are stored as fractions of the vertical extent: 15 in an extent of 60
            // becomes 0.25.
            heights[static_cast<std::size_t>(z) * n + x] = h / extent.y;
        }
    }
    data.SetHeights(0, 0, n, n, heights.data());
    // A freshly built terrain is drawn whole; nothing is pending.
    data.TakeDirtyRects();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    if (!terrainData) return 0.0f;
    // Only the position is subtracted, so rotation and scale have no effect, and the terrain's own
    // y is not added back.
    Vector3 local = worldPosition - GetPosition();
    return terrainData->SampleSurface(local.x, local.z);
}

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

void Terrain::ApplyDelayedHeightmapModification() {
    if (terrainData) terrainData->ClearLodRefreshPending();
}

void Terrain::Awake() {
    EnsureData();
}

void Terrain::OnEnable() {
    if (!activeTerrain) activeTerrain = this;
    VisibleList().push_back(this);
}

void Terrain::OnDisable() {
    // Disabling another terrain leaves the active one in place.
    if (activeTerrain.Get() == this) activeTerrain.Reset();
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
