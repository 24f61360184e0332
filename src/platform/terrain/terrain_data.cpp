/*
 * Stores a terrain's heights and painted ground layers on one square grid and answers height,
 * slope and layer queries from them. The height setters end in Write and the layer writers in
 * LayersChanged; both paths clip to the grid, find the samples that really changed, record their
 * bounding rectangle and then call the listeners. Interpolated queries go through CellAt, which
 * turns normalised coordinates into a grid cell. A change of resolution or size calls no listener,
 * so consumers must watch layoutRevision for it.
 */
#include "platform/terrain/terrain_data.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Relies on m_resolution being declared before m_heights, since members are initialised in order
// of declaration.
TerrainData::TerrainData() : m_heights(static_cast<std::size_t>(m_resolution) * m_resolution, 0.0f) {}

void TerrainData::SetHeightmapResolution(int resolution) {
    resolution = std::clamp(resolution, 2, 4097);
    m_resolution = resolution;
    m_heights.assign(static_cast<std::size_t>(resolution) * resolution, 0.0f);
    // Rectangles still waiting refer to the old grid and could reach past the new one, so they go
    // together with the samples and the paint.
    m_dirty.clear();
    m_layers.clear();
    m_layerDirty.clear();
    ++m_layoutRevision;
    ++m_revision;
}

void TerrainData::SetSize(const Vector3& size) {
    if (size == m_size) return;
    // The floor keeps SampleSurface from dividing by zero when it normalises local coordinates.
    m_size = {std::max(size.x, 1e-3f), std::max(size.y, 1e-3f), std::max(size.z, 1e-3f)};
    ++m_layoutRevision;
}

Vector3 TerrainData::sampleSpacing() const {
    // There is one cell fewer than samples: 513 samples over 500 m make 512 cells of about 0.977
    // m. The y returned is the full height, not a spacing.
    float cells = static_cast<float>(m_resolution - 1);
    return {m_size.x / cells, m_size.y, m_size.z / cells};
}

TerrainData::Block TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
    int x0 = std::max(xBase, 0);
    int y0 = std::max(yBase, 0);
    int x1 = std::min(xBase + width, m_resolution);
    int y1 = std::min(yBase + height, m_resolution);
    Block out;
    // The result starts at the clipped corner, not the requested one: xBase -2 with width 5 yields
    // three columns, and the first of them is column 0. A block wholly outside gives an empty
    // result.
    if (x1 <= x0 || y1 <= y0) return out;
    out.resize(static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const float* row = m_heights.data() + static_cast<std::size_t>(y) * m_resolution;
        out[y - y0].assign(row + x0, row + x1);
    }
    return out;
}

void TerrainData::WriteBlock(int xBase, int yBase, const Block& heights, bool delayLod) {
    if (heights.empty()) return;
    // The first row sets the width for the whole block, so longer rows are cut to it. Shorter ones
    // are filled with NaN, which Write skips.
    std::size_t width = heights.front().size();
    std::vector<float> flat;
    flat.reserve(width * heights.size());
    for (const auto& row : heights) {
        // A ragged row is padded with what is there (so nothing changes for the missing samples).
        for (std::size_t i = 0; i < width; ++i) flat.push_back(i < row.size() ? row[i] : NAN);
    }
    Write(xBase, yBase, static_cast<int>(width), static_cast<int>(heights.size()), flat.data(), delayLod);
}

void TerrainData::SetHeights(int xBase, int yBase, const Block& heights) {
    WriteBlock(xBase, yBase, heights, false);
}

void TerrainData::SetHeights(int xBase, int yBase, int width, int height, const float* rowMajor) {
    Write(xBase, yBase, width, height, rowMajor, false);
}

void TerrainData::SetHeightsDelayLOD(int xBase, int yBase, const Block& heights) {
    WriteBlock(xBase, yBase, heights, true);
}

void TerrainData::SetHeightsDelayLOD(int xBase, int yBase, int width, int height, const float* rowMajor) {
    Write(xBase, yBase, width, height, rowMajor, true);
}

void TerrainData::Write(int xBase, int yBase, int width, int height, const float* rowMajor, bool delayLod) {
    if (!rowMajor || width <= 0 || height <= 0) return;
    int x0 = std::max(xBase, 0);
    int y0 = std::max(yBase, 0);
    int x1 = std::min(xBase + width, m_resolution);
    int y1 = std::min(yBase + height, m_resolution);
    if (x1 <= x0 || y1 <= y0) return;
    // Bounds of the samples that change.
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y) {
        // The source offset uses the caller's unclipped base and width. With xBase -2, x0 is 0 and
        // reading starts at source column 2, so clipping never shifts the block.
        const float* src = rowMajor + static_cast<std::size_t>(y - yBase) * width + (x0 - xBase);
        float* dst = m_heights.data() + static_cast<std::size_t>(y) * m_resolution;
        bool rowChanged = false;
        for (int x = x0; x < x1; ++x, ++src) {
            float v = *src;
            if (std::isnan(v)) continue;
            v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            // Comparing after the clamp means that writing 1.5 over a sample already at 1 counts
            // as no change.
            if (dst[x] == v) continue;
            dst[x] = v;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            rowChanged = true;
        }
        if (rowChanged) {
            minY = std::min(minY, y);
            // Rows are visited in ascending order, so the latest changed row is also the largest.
            maxY = y;
        }
    }
    if (maxX < 0) return;
    HeightRect rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    // The counter, the pending flag and the dirty list are brought up to date before the listeners
    // run, so a listener that queries this object sees the finished write.
    ++m_revision;
    if (delayLod) m_lodRefreshPending = true;
    Record(m_dirty, rect);
    for (std::size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i].call(rect);
}

void TerrainData::Record(std::vector<HeightRect>& list, const HeightRect& rect) {
    if (static_cast<int>(list.size()) < kMaxDirtyRects) {
        list.push_back(rect);
        return;
    }
    // Too many pieces: grow the one that grows least, so edits far apart stay apart.
    auto unionOf = [](const HeightRect& a, const HeightRect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return HeightRect{x0, y0, std::max(a.xEnd(), b.xEnd()) - x0, std::max(a.yEnd(), b.yEnd()) - y0};
    };
    auto area = [](const HeightRect& r) { return static_cast<long long>(r.width) * r.height; };
    std::size_t best = 0;
    // Growth cannot be negative, because the union contains the old rectangle, so -1 safely marks
    // that nothing has been compared yet. On a tie the earlier rectangle wins.
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // For a new 2×2 rectangle at x 10 in the same row, one of that size at x 8 grows from 4 to
        // 8 samples and one at x 0 from 4 to 24, so the one at x 8 takes it in.
        const long long growth = area(unionOf(list[i], rect)) - area(list[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    list[best] = unionOf(list[best], rect);
}

void TerrainData::PaintLayer(int xBase, int yBase, int width, int height, TerrainLayer layer, float weight) {
    const int x0 = std::max(xBase, 0), y0 = std::max(yBase, 0);
    const int x1 = std::min(xBase + width, m_resolution), y1 = std::min(yBase + height, m_resolution);
    const float a = std::clamp(weight, 0.0f, 1.0f);
    if (x1 <= x0 || y1 <= y0 || a <= 0.0f) return;
    if (layer != TerrainLayer::Grass && m_layers.empty())
        m_layers.assign(static_cast<std::size_t>(m_resolution) * m_resolution * 4, 0);
    if (m_layers.empty()) return;                     // grass on all-grass ground changes nothing
    // Only four weights are stored, so Dirt maps to index 0. Grass matches no index: painting it
    // just fades the other four, and its implied share rises.
    const int painted = static_cast<int>(layer) - 1;  // -1: grass
    const float keep = 1.0f - a;
    ChangedSamples changed;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = m_layers.data() + static_cast<std::size_t>(y) * m_resolution * 4;
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* w = row + static_cast<std::size_t>(x) * 4;
            std::uint8_t next[4];
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Full dirt (255) painted with gravel at weight 0.5 gives 127.5 for both, each
                // rounded to 128. The sum of 256 is one too many, so dirt, the first of the
                // largest, drops to 127.
                const float v = static_cast<float>(w[k]) * keep + (k == painted ? a * 255.0f : 0.0f);
                next[k] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                sum += next[k];
            }
            // Rounding may overshoot by a step: take it from the largest weight.
            if (sum > 255) *std::max_element(next, next + 4) -= static_cast<std::uint8_t>(sum - 255);
            // Faint paint can round back to the old bytes, as when 254.745 returns to 255; such
            // samples are not reported as changed.
            if (std::equal(next, next + 4, w)) continue;
            std::copy(next, next + 4, w);
            changed.Add(x, y);
        }
    }
    LayersChanged(changed);
}

void TerrainData::SetLayerWeights(int xBase, int yBase, int width, int height, const std::uint8_t* rowMajor) {
    if (!rowMajor || width <= 0 || height <= 0) return;
    const int x0 = std::max(xBase, 0), y0 = std::max(yBase, 0);
    const int x1 = std::min(xBase + width, m_resolution), y1 = std::min(yBase + height, m_resolution);
    if (x1 <= x0 || y1 <= y0) return;
    if (m_layers.empty()) {
        // Ground never painted is all grass: only weights that are not all zero need a map.
        bool any = false;
        // Only the part inside the grid is examined, and the scan stops at the first row with a
        // nonzero weight.
        for (int y = y0; y < y1 && !any; ++y) {
            const std::uint8_t* src =
                rowMajor + (static_cast<std::size_t>(y - yBase) * width + (x0 - xBase)) * 4;
            any = std::any_of(src, src + static_cast<std::size_t>(x1 - x0) * 4,
                              [](std::uint8_t w) { return w != 0; });
        }
        if (!any) return;
        m_layers.assign(static_cast<std::size_t>(m_resolution) * m_resolution * 4, 0);
    }
    ChangedSamples changed;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* src = rowMajor + (static_cast<std::size_t>(y - yBase) * width + (x0 - xBase)) * 4;
        std::uint8_t* dst = m_layers.data() + (static_cast<std::size_t>(y) * m_resolution + x0) * 4;
        for (int x = x0; x < x1; ++x, src += 4, dst += 4) {
            if (std::equal(src, src + 4, dst)) continue;
            // Weights are copied as given, without limiting their sum; the caller must keep each
            // sample's four at 255 or less in total.
            std::copy(src, src + 4, dst);
            changed.Add(x, y);
        }
    }
    LayersChanged(changed);
}

void TerrainData::LayersChanged(const ChangedSamples& changed) {
    // maxX stays at -1 when no sample was added. Layer changes leave both revision counters alone.
    if (changed.maxX < 0) return;
    const HeightRect rect{changed.minX, changed.minY, changed.maxX - changed.minX + 1,
                          changed.maxY - changed.minY + 1};
    Record(m_layerDirty, rect);
    for (std::size_t i = 0; i < m_layerListeners.size(); ++i) m_layerListeners[i].call(rect);
}

std::array<float, TerrainData::kLayerCount> TerrainData::GetLayerWeights(int x, int y) const {
    // Starts as pure grass, then each stored weight is moved out of grass's share: dirt 51 and
    // gravel 102 give 0.2 and 0.4, leaving 0.4 for grass.
    std::array<float, kLayerCount> out{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (m_layers.empty()) return out;
    x = std::clamp(x, 0, m_resolution - 1);
    y = std::clamp(y, 0, m_resolution - 1);
    const std::uint8_t* w = m_layers.data() + (static_cast<std::size_t>(y) * m_resolution + x) * 4;
    for (int k = 0; k < 4; ++k) {
        out[static_cast<std::size_t>(k) + 1] = static_cast<float>(w[k]) / 255.0f;
        out[0] -= out[static_cast<std::size_t>(k) + 1];
    }
    // Float rounding in the subtractions can end slightly below zero on ground with no grass left.
    out[0] = std::max(out[0], 0.0f);
    return out;
}

std::vector<HeightRect> TerrainData::TakeLayerDirtyRects() {
    std::vector<HeightRect> out;
    // Swapping hands over the whole list without copying and leaves the member empty for the next
    // round.
    out.swap(m_layerDirty);
    return out;
}

int TerrainData::AddLayerChangeListener(std::function<void(const HeightRect&)> listener) {
    // Height and layer listeners draw ids from one counter, so an id belongs to just one of the
    // two lists and must be removed through the matching function.
    int id = m_nextListenerId++;
    m_layerListeners.push_back({id, std::move(listener)});
    return id;
}

void TerrainData::RemoveLayerChangeListener(int id) {
    std::erase_if(m_layerListeners, [id](const Listener& l) { return l.id == id; });
}

std::vector<HeightRect> TerrainData::TakeDirtyRects() {
    std::vector<HeightRect> out;
    out.swap(m_dirty);
    return out;
}

float TerrainData::GetNormalizedHeight(int x, int y) const {
    x = std::clamp(x, 0, m_resolution - 1);
    y = std::clamp(y, 0, m_resolution - 1);
    return m_heights[static_cast<std::size_t>(y) * m_resolution + x];
}

float TerrainData::GetHeight(int x, int y) const {
    return GetNormalizedHeight(x, y) * m_size.y;
}

TerrainData::Cell TerrainData::CellAt(float u, float v) const {
    float cells = static_cast<float>(m_resolution - 1);
    float gx = std::clamp(u, 0.0f, 1.0f) * cells;
    float gz = std::clamp(v, 0.0f, 1.0f) * cells;
    // The cap keeps the far edge inside the last cell. At resolution 513, u = 1 gives gx 512, and
    // ix becomes 511 with fx 1, so ix + 1 is still a valid column.
    int ix = std::min(static_cast<int>(gx), m_resolution - 2);
    int iz = std::min(static_cast<int>(gz), m_resolution - 2);
    Cell c;
    c.fx = gx - static_cast<float>(ix);
    c.fz = gz - static_cast<float>(iz);
    c.h00 = GetNormalizedHeight(ix, iz);
    c.h10 = GetNormalizedHeight(ix + 1, iz);
    c.h01 = GetNormalizedHeight(ix, iz + 1);
    c.h11 = GetNormalizedHeight(ix + 1, iz + 1);
    return c;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    Cell c = CellAt(u, v);
    // Blends along x on the cell's two rows first, then between those results along z.
    float low = c.h00 + (c.h10 - c.h00) * c.fx;
    float high = c.h01 + (c.h11 - c.h01) * c.fx;
    return (low + (high - low) * c.fz) * m_size.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    // Central differences one sample apart on the bilinear surface.
    float du = 1.0f / static_cast<float>(m_resolution - 1);
    Vector3 spacing = sampleSpacing();
    // CellAt clamps u and v, so at a border the outer sample falls on the edge itself and the
    // difference covers only one cell.
    float dhdx = (GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v));
    float dhdz = (GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du));
    // The step actually taken may be shorter at the borders.
    float wx = (std::min(u + du, 1.0f) - std::max(u - du, 0.0f)) / du * spacing.x;
    // In the interior this is two spacings, at the border one; dividing by it keeps the slope in
    // metres per metre.
    float wz = (std::min(v + du, 1.0f) - std::max(v - du, 0.0f)) / du * spacing.z;
    Vector3 n{-dhdx / std::max(wx, 1e-6f), 1.0f, -dhdz / std::max(wz, 1e-6f)};
    return n.Normalized();
}

float TerrainData::GetSteepness(float u, float v) const {
    // A rise of 1 m per metre along x gives a normal along (-1, 1, 0), hence 45 degrees.
    return Vector3::Angle(GetInterpolatedNormal(u, v), Vector3::up());
}

float TerrainData::SampleSurface(float localX, float localZ) const {
    Cell c = CellAt(localX / m_size.x, localZ / m_size.z);
    // Each triangle is a plane built from its own right-angled corner, h00 or h11, and the two
    // agree on the shared diagonal. With h11 at 1 and the other corners at 0, the cell's centre is
    // 0 here, where the bilinear surface gives 0.25.
    float h = c.fx + c.fz <= 1.0f ? c.h00 + (c.h10 - c.h00) * c.fx + (c.h01 - c.h00) * c.fz
                                  : c.h11 + (c.h01 - c.h11) * (1.0f - c.fx) + (c.h10 - c.h11) * (1.0f - c.fz);
    return h * m_size.y;
}

int TerrainData::AddChangeListener(std::function<void(const HeightRect&)> listener) {
    int id = m_nextListenerId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

void TerrainData::RemoveChangeListener(int id) {
    // An id that is not in this list removes nothing.
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const Listener& l) { return l.id == id; }),
                      m_listeners.end());
}

}  // namespace gw
