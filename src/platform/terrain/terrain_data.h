#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace gw {

/// A rectangle of height samples: columns x .. x+width-1, rows y .. y+height-1 (rows run along z).
struct HeightRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int xEnd() const { return x + width; }
    int yEnd() const { return y + height; }
    bool operator==(const HeightRect&) const = default;
};

/// The ground layers a terrain shows, blended per sample. Grass is what the others leave.
enum class TerrainLayer { Grass, Dirt, Gravel, Sand, Asphalt };

/// The heights of a terrain: heightmapResolution² samples over `size` (x, y, z) metres, measured
/// from the terrain object's position. Heights are normalised (0 the base, 1 the full height size.y)
/// and stored row-major: sample (x, z) is heights()[z * heightmapResolution + x].
///
/// Every write records the rectangle of samples it actually changed (a write that changes nothing
/// records nothing), for the renderer to re-upload; the physics height field reads the same array in
/// place. The array is only reallocated by SetHeightmapResolution (layoutRevision changes then).
///
/// Each sample also carries a layer map: weights of dirt, gravel, sand and asphalt (0..255 each,
/// their sum at most 255), grass taking the rest. It is all grass until something is painted (the
/// map is allocated on the first paint), and paints record dirty rectangles of their own.
class TerrainData {
public:
    /// Heights of a block as [row z][column x].
    using Block = std::vector<std::vector<float>>;

    TerrainData();
    TerrainData(const TerrainData&) = delete;
    TerrainData& operator=(const TerrainData&) = delete;

    int heightmapResolution() const { return m_resolution; }
    /// Reallocates the samples (2..4097, all flat at 0). Consumers rebuild from scratch.
    void SetHeightmapResolution(int resolution);
    /// World extent in metres: x and z the ground size, y the full height.
    Vector3 size() const { return m_size; }
    void SetSize(const Vector3& size);
    /// Metres between neighbouring samples along x and z.
    Vector3 sampleSpacing() const;

    /// Normalised heights of the block starting at column xBase, row yBase, as [row][column]; the
    /// block is clipped to the grid.
    Block GetHeights(int xBase, int yBase, int width, int height) const;
    /// Writes a block ([row][column], rows may not be ragged) at once; values are clamped to 0..1 and
    /// the block is clipped to the grid.
    void SetHeights(int xBase, int yBase, const Block& heights);
    /// The same from a row-major array of width × height values.
    void SetHeights(int xBase, int yBase, int width, int height, const float* rowMajor);
    /// As SetHeights (the data and the physics change at once), but the renderer's level-of-detail
    /// refresh is left pending until Terrain::ApplyDelayedHeightmapModification.
    void SetHeightsDelayLOD(int xBase, int yBase, const Block& heights);
    void SetHeightsDelayLOD(int xBase, int yBase, int width, int height, const float* rowMajor);
    bool lodRefreshPending() const { return m_lodRefreshPending; }
    void ClearLodRefreshPending() { m_lodRefreshPending = false; }

    /// Normalised height of one sample (clamped to the grid).
    float GetNormalizedHeight(int x, int y) const;
    /// Height in metres of one sample (column x, row y), clamped to the grid.
    float GetHeight(int x, int y) const;
    /// Height in metres at normalised coordinates (u along x, v along z, 0..1), bilinear.
    float GetInterpolatedHeight(float u, float v) const;
    /// Surface normal at normalised coordinates (from the bilinear surface).
    Vector3 GetInterpolatedNormal(float u, float v) const;
    /// Slope in degrees (0 flat, 90 vertical) at normalised coordinates.
    float GetSteepness(float u, float v) const;
    /// Height in metres of the collision surface at local ground coordinates (metres from the
    /// terrain's corner): two triangles per cell, split along the diagonal from (x+1, z) to (x, z+1),
    /// exactly as the physics height field and terrain ray casts see it. Clamped to the terrain.
    float SampleSurface(float localX, float localZ) const;

    /// Row-major normalised samples (heightmapResolution² floats).
    const float* heights() const { return m_heights.data(); }

    /// Rectangles written since the last TakeDirtyRects, each exactly the samples that changed in one
    /// write. When more than kMaxDirtyRects pile up, a new one is merged into the one it grows least,
    /// so scattered edits stay apart.
    const std::vector<HeightRect>& DirtyRects() const { return m_dirty; }
    std::vector<HeightRect> TakeDirtyRects();
    /// Counts writes that changed something.
    std::uint64_t revision() const { return m_revision; }
    /// Counts changes of resolution or size (the array or its scale changed: rebuild everything).
    std::uint64_t layoutRevision() const { return m_layoutRevision; }

    /// Called at once with the changed rectangle of every write that changed something.
    int AddChangeListener(std::function<void(const HeightRect&)> listener);
    void RemoveChangeListener(int id);

    static constexpr int kMaxDirtyRects = 64;
    static constexpr int kLayerCount = 5;

    /// Blends `layer` into the samples of the rectangle (clipped to the grid) with opacity `weight`
    /// (0..1): every layer's weight w becomes w·(1 − weight), plus `weight` for the painted one.
    /// Records the rectangle of samples that changed, as heights do.
    void PaintLayer(int xBase, int yBase, int width, int height, TerrainLayer layer, float weight);
    /// Weights of the five layers at a sample (clamped to the grid), summing to 1.
    std::array<float, kLayerCount> GetLayerWeights(int x, int y) const;
    /// Per sample the weights of dirt, gravel, sand, asphalt (grass is the rest), row-major like the
    /// heights; null while nothing was painted.
    const std::uint8_t* layerMap() const { return m_layers.empty() ? nullptr : m_layers.data(); }
    /// Rectangles painted since the last TakeLayerDirtyRects (kept like DirtyRects).
    const std::vector<HeightRect>& LayerDirtyRects() const { return m_layerDirty; }
    std::vector<HeightRect> TakeLayerDirtyRects();
    /// Called at once with the changed rectangle of every paint that changed something.
    int AddLayerChangeListener(std::function<void(const HeightRect&)> listener);
    void RemoveLayerChangeListener(int id);
    /// Writes raw layer weights (4 a sample: dirt, gravel, sand, asphalt, as layerMap()) of a
    /// width × height block, row-major, at column xBase, row yBase; clipped to the grid. Puts back what
    /// a paint changed: records the changed rectangle and tells the layer listeners, as paints do.
    /// Zero weights on ground never painted change nothing.
    void SetLayerWeights(int xBase, int yBase, int width, int height, const std::uint8_t* rowMajor);

    /// Adds `rect` to a list of at most kMaxDirtyRects rectangles: once full, the one that grows
    /// least takes it in, so edits far apart stay apart.
    static void Record(std::vector<HeightRect>& list, const HeightRect& rect);

private:
    /// The grid cell under normalised (u, v): the position inside it and its four corner heights.
    struct Cell {
        float fx = 0.0f, fz = 0.0f;
        float h00 = 0.0f, h10 = 0.0f, h01 = 0.0f, h11 = 0.0f;
    };
    Cell CellAt(float u, float v) const;
    void Write(int xBase, int yBase, int width, int height, const float* rowMajor, bool delayLod);
    void WriteBlock(int xBase, int yBase, const Block& heights, bool delayLod);
    /// Bounds of the samples a layer write changed (visited row by row).
    struct ChangedSamples {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        void Add(int x, int y) {
            minX = x < minX ? x : minX;
            maxX = x > maxX ? x : maxX;
            minY = y < minY ? y : minY;
            maxY = y;
        }
    };
    /// Records the rectangle of a layer write and tells the layer listeners (nothing if none changed).
    void LayersChanged(const ChangedSamples& changed);

    int m_resolution = 513;
    Vector3 m_size{500.0f, 60.0f, 500.0f};
    std::vector<float> m_heights;
    std::vector<HeightRect> m_dirty;
    std::uint64_t m_revision = 0;
    std::uint64_t m_layoutRevision = 0;
    bool m_lodRefreshPending = false;
    struct Listener {
        int id;
        std::function<void(const HeightRect&)> call;
    };
    std::vector<Listener> m_listeners;
    std::vector<Listener> m_layerListeners;
    std::vector<std::uint8_t> m_layers;  ///< 4 weights a sample; empty: all grass
    std::vector<HeightRect> m_layerDirty;
    int m_nextListenerId = 1;
};

}  // namespace gw
