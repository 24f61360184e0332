/*
 * Keeps a copy of the terrain's starting heights and puts them back, in whole or in part, after
 * tools have dug, compacted or painted. A change listener records which rectangles were touched,
 * so a reset can rewrite those instead of the full map; m_restoring silences it during the
 * component's own restoring writes. Layer weights are copied later, when a painter first announces
 * itself through KeepLayersUnder. Reshape alters the saved heights themselves, so a shaped slope
 * becomes the ground that restores return to until ClearReshape. Most methods save first if Start
 * has not run yet.
 */
#include "worksite/reset_terrain_height.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/terrain/terrain.h"

namespace gw {

namespace {

// SampleHeight is relative to the terrain's base, so the terrain's own y is added to get a world
// height.
float GroundHeightOf(const Terrain& terrain, const Vector3& worldPosition) {
    return terrain.SampleHeight(worldPosition) + terrain.GetPosition().y;
}

}  // namespace

ResetTerrainHeight::~ResetTerrainHeight() {
    Unhook();
}

void ResetTerrainHeight::Start() {
    SaveInitialHeights();
}

void ResetTerrainHeight::OnDisable() {
    // Without the check, ResetCallTerrain would take its first copy here and keep the ground as it
    // is now as the starting ground.
    if (saved()) ResetCallTerrain();
}

void ResetTerrainHeight::OnDestroy() {
    // The data may be held by others after this component is gone, so the level's shape is taken
    // out of it first.
    ClearReshape();
    Unhook();
}

void ResetTerrainHeight::Unhook() {
    if (m_data && m_listener) m_data->RemoveChangeListener(m_listener);
    // Zero marks the listener as removed, which lets the destructor call this again after
    // OnDestroy. The removal matters because the listener captures this.
    m_listener = 0;
}

void ResetTerrainHeight::SaveInitialHeights() {
    if (saved()) return;
    Terrain* own = GetComponent<Terrain>();
    terrain = own;
    if (!own) return;
    own->EnsureData();
    m_data = own->terrainData;
    m_layout = m_data->layoutRevision();
    const int n = m_data->heightmapResolution();
    originalHeights = m_data->GetHeights(0, 0, n, n);
    // Writes made while m_restoring is set are not recorded; otherwise a restore would list its
    // own rectangles as fresh changes.
    m_listener = m_data->AddChangeListener([this](const HeightRect& rect) {
        if (!m_restoring) TerrainData::Record(m_changed, rect);
    });
}

void ResetTerrainHeight::KeepLayersUnder(const HeightRect& rect) {
    if (!saved()) SaveInitialHeights();
    if (!m_data) return;
    // The copy is taken once, before the first paint, so callers must call this ahead of
    // PaintLayer or the paint would be saved as original. A terrain with no layer map yet is kept
    // as zeros.
    if (!m_layersKept) {
        const std::uint8_t* map = m_data->layerMap();
        const std::size_t n = static_cast<std::size_t>(m_data->heightmapResolution());
        m_layers.assign(n * n * 4, 0);
        if (map) std::copy(map, map + m_layers.size(), m_layers.begin());
        m_layersKept = true;
    }
    TerrainData::Record(m_painted, rect);
}

void ResetTerrainHeight::ResetCallTerrain() {
    if (!saved()) SaveInitialHeights();
    if (!m_data) return;
    const int n = static_cast<int>(originalHeights.size());
    m_restoring = true;
    // The terrain component may already be gone when its scene unloads: the saved heights are
    // still written back into the data it had, which others may hold.
    Terrain* own = terrain.Get();
    if (own && own->terrainData && own->terrainData != m_data) {
        // The terrain was given other heights since: write the saved map over all of it.
        own->terrainData->SetHeights(0, 0, originalHeights);
    } else if (m_data->layoutRevision() != m_layout) {
        // The recorded rectangles count samples of the layout that was saved, so after a layout
        // change the whole map is written instead.
        m_data->SetHeights(0, 0, originalHeights);
    } else {
        for (const HeightRect& rect : m_changed) WriteBack(rect);
        if (m_layersKept && m_data->layerMap()) {
            for (const HeightRect& r : m_painted) {
                const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
                const int x1 = std::min(r.xEnd(), n), y1 = std::min(r.yEnd(), n);
                if (x1 <= x0 || y1 <= y0) continue;
                m_layerScratch.resize(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
                std::uint8_t* out = m_layerScratch.data();
                for (int y = y0; y < y1; ++y) {
                    // Four weights per sample, row by row: with n = 513, sample x 3 of row 2
                    // starts at byte (2 * 513 + 3) * 4 = 4116.
                    const std::uint8_t* row = m_layers.data() + (static_cast<std::size_t>(y) * n + x0) * 4;
                    out = std::copy(row, row + static_cast<std::size_t>(x1 - x0) * 4, out);
                }
                m_data->SetLayerWeights(x0, y0, x1 - x0, y1 - y0, m_layerScratch.data());
            }
        }
    }
    m_restoring = false;
    m_changed.clear();
    m_painted.clear();
}

// The recorded changes are left alone, so a later full reset writes this part again with the same
// saved heights.
void ResetTerrainHeight::RestoreHeights(const HeightRect& rect) {
    if (!saved()) SaveInitialHeights();
    if (!m_data || rect.width <= 0 || rect.height <= 0) return;
    m_restoring = true;
    WriteBack(rect);
    m_restoring = false;
}

void ResetTerrainHeight::RestoreAllHeights() {
    if (!saved()) SaveInitialHeights();
    if (!m_data) return;
    m_restoring = true;
    if (m_data->layoutRevision() != m_layout) {
        m_data->SetHeights(0, 0, originalHeights);
    } else {
        for (const HeightRect& rect : m_changed) WriteBack(rect);
    }
    m_restoring = false;
    // m_painted is kept: this restores heights alone, and the paint waits for ResetCallTerrain.
    m_changed.clear();
}

// The drop is taken from the saved height, not the present one, so repeated passes do not sink
// deeper: saved 0.30 with drop 0.01 gives 0.29 each time.
void ResetTerrainHeight::Compact(const HeightRect& rect, float drop) {
    if (!saved()) SaveInitialHeights();
    if (!m_data) return;
    WriteBack(rect, drop);  // a change of its own: the next full restore undoes it
}

float ResetTerrainHeight::SavedHeightAt(const Vector3& worldPosition) const {
    Terrain* own = terrain.Get();
    if (!own || !m_data || originalHeights.empty()) return own ? GroundHeightOf(*own, worldPosition) : 0.0f;
    const int n = static_cast<int>(originalHeights.size());
    const Vector3 origin = own->GetPosition();
    const Vector3 extent = m_data->size();
    // n samples span n - 1 cells: with 513 samples over 100 m, a point 25 m in lies at 0.25 * 512
    // = 128. Points outside are clamped to the edge.
    const float fx = std::clamp((worldPosition.x - origin.x) / extent.x, 0.0f, 1.0f) * static_cast<float>(n - 1);
    const float fz = std::clamp((worldPosition.z - origin.z) / extent.z, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // The cap keeps x0 + 1 and z0 + 1 inside the map: at the far edge of 513 samples fx is 512,
    // giving x0 = 511 and tx = 1.
    const int x0 = std::min(static_cast<int>(fx), n - 2), z0 = std::min(static_cast<int>(fz), n - 2);
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    const auto& r0 = originalHeights[static_cast<std::size_t>(z0)];
    const auto& r1 = originalHeights[static_cast<std::size_t>(z0 + 1)];
    const float h0 = r0[x0] + (r0[x0 + 1] - r0[x0]) * tx;
    const float h1 = r1[x0] + (r1[x0 + 1] - r1[x0]) * tx;
    return origin.y + (h0 + (h1 - h0) * tz) * extent.y;
}

HeightRect ResetTerrainHeight::Footprint(const Vector3& a, const Vector3& b, int margin) const {
    Terrain* own = terrain.Get();
    if (!own || !m_data) return {};
    const int n = m_data->heightmapResolution();
    const Vector3 origin = own->GetPosition();
    const Vector3 extent = m_data->size();
    if (n < 2 || extent.x <= 0.0f || extent.z <= 0.0f) return {};
    const float perX = static_cast<float>(n - 1) / extent.x;
    const float perZ = static_cast<float>(n - 1) / extent.z;
    const float ax = (a.x - origin.x) * perX, bx = (b.x - origin.x) * perX;
    const float az = (a.z - origin.z) * perZ, bz = (b.z - origin.z) * perZ;
    // The start is inclusive and the end exclusive, hence the extra 1. For columns 10.2 to 13.6
    // with margin 1, x0 = 9 and x1 = 16, which covers samples 9 to 15.
    const int x0 = std::max(static_cast<int>(std::floor(std::min(ax, bx))) - margin, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(std::max(ax, bx))) + margin + 1, n);
    const int y0 = std::max(static_cast<int>(std::floor(std::min(az, bz))) - margin, 0);
    const int y1 = std::min(static_cast<int>(std::ceil(std::max(az, bz))) + margin + 1, n);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void ResetTerrainHeight::Reshape(const HeightRect& rect, const std::vector<float>& lift) {
    if (!saved()) SaveInitialHeights();
    if (!m_data) return;
    const int n = static_cast<int>(originalHeights.size());
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.xEnd(), n), y1 = std::min(rect.yEnd(), n);
    if (x1 <= x0 || y1 <= y0 || lift.size() < static_cast<std::size_t>(rect.width) * rect.height) return;
    // Copied at the first shape only, so several shapes can add up and ClearReshape still returns
    // to the ground before all of them.
    if (m_shaped.empty()) {
        m_unshaped.resize(static_cast<std::size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            std::copy(originalHeights[y].begin(), originalHeights[y].end(), m_unshaped.begin() + y * n);
    }
    for (int y = y0; y < y1; ++y) {
        // lift is laid out for the unclipped rectangle, so cut-off rows and columns are skipped:
        // with rect.x = -2, x0 is 0 and reading starts at the third value of a row.
        const float* add = lift.data() + static_cast<std::size_t>(y - rect.y) * rect.width + (x0 - rect.x);
        std::vector<float>& row = originalHeights[static_cast<std::size_t>(y)];
        for (int x = x0; x < x1; ++x) row[x] = std::clamp(row[x] + add[x - x0], 0.0f, 1.0f);
    }
    const HeightRect clipped{x0, y0, x1 - x0, y1 - y0};
    TerrainData::Record(m_shaped, clipped);
    // The shaped ground is what the level starts on: digs inside it are gone with it.
    m_restoring = true;
    WriteBack(clipped);
    m_restoring = false;
}

void ResetTerrainHeight::ClearReshape() {
    if (m_shaped.empty() || !m_data) return;
    const int n = static_cast<int>(originalHeights.size());
    for (int y = 0; y < n; ++y)
        std::copy(m_unshaped.begin() + y * n, m_unshaped.begin() + (y + 1) * n, originalHeights[y].begin());
    // The saved heights were put back above because WriteBack reads from them; the other order
    // would write the shape again.
    m_restoring = true;
    for (const HeightRect& rect : m_shaped) WriteBack(rect);
    m_restoring = false;
    m_shaped.clear();
    m_unshaped.clear();
    m_unshaped.shrink_to_fit();
}

// Gives the lift that took effect after clamping: 0.9 raised by 0.2 is stored as 1.0, so this
// returns about 0.1.
float ResetTerrainHeight::Lift(int x, int y) const {
    if (m_shaped.empty()) return 0.0f;
    const int n = static_cast<int>(originalHeights.size());
    if (x < 0 || y < 0 || x >= n || y >= n) return 0.0f;
    return originalHeights[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] -
           m_unshaped[static_cast<std::size_t>(y) * n + x];
}

// Clips to the map and writes saved heights less drop, never below 0. Whether the listener records
// the write is up to the caller, through m_restoring.
void ResetTerrainHeight::WriteBack(const HeightRect& rect, float drop) {
    const int n = static_cast<int>(originalHeights.size());
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.xEnd(), n), y1 = std::min(rect.yEnd(), n);
    if (x1 <= x0 || y1 <= y0) return;
    m_scratch.resize(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    float* out = m_scratch.data();
    for (int y = y0; y < y1; ++y) {
        const std::vector<float>& row = originalHeights[static_cast<std::size_t>(y)];
        if (drop == 0.0f) {
            out = std::copy(row.begin() + x0, row.begin() + x1, out);
        } else {
            for (int x = x0; x < x1; ++x) *out++ = std::max(row[static_cast<std::size_t>(x)] - drop, 0.0f);
        }
    }
    m_data->SetHeights(x0, y0, x1 - x0, y1 - y0, m_scratch.data());
}

}  // namespace gw
