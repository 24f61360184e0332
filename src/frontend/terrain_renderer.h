#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/frustum.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

class Terrain;

/// Draws terrains in square chunks of kChunkCells × kChunkCells height cells. Each chunk keeps its
/// full-resolution vertices (position, normal, layer weights) in a region of the terrain's vertex
/// buffer and is drawn with one of a few shared index patterns that take every 1st, 2nd, 4th, 8th
/// or 16th sample. Its distance to the eye and the quality level set the finest pattern it needs;
/// a coarser one is taken as long as the heights it leaves out would move the surface by at most
/// kErrorPixels on screen and it blurs no painted layer, so flat, unpainted ground is drawn with
/// few triangles at any distance while a dug pit keeps its shape. A skirt hanging from its border
/// hides the cracks between neighbours of different detail (drawn only along those and the terrain's border).
/// Chunks outside the view are not drawn. A height write or a layer paint re-uploads only the vertices of its
/// rectangle, staged in a fresh buffer and copied on the GPU, so no buffer the GPU may still read is written
/// from the CPU. A quality change only changes which pattern a chunk uses.
class TerrainRenderer {
public:
    static constexpr int kChunkCells = 64;
    static constexpr int kLodCount = 5;
    /// Screen pixels a coarser pattern may move the surface by.
    static constexpr float kErrorPixels = 1.0f;
    /// How far (0 to 1) a coarser pattern may move a layer's weight from what was painted.
    static constexpr float kLayerError = 0.1f;

    TerrainRenderer();
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    /// Builds the index patterns; needs the GL context.
    void Init();
    /// Brings the GPU copies of these terrains up to date (once a frame, before drawing).
    void Sync(const std::vector<Terrain*>& terrains);
    /// Draws the chunks inside `frustum` with the bound program, whose uTerrainOrigin uniform is at
    /// `originUniform`; detail follows the distance of each chunk to `eye` at quality `level` and
    /// how far its coarser patterns would stray on a screen of `pixelsAtOneMetre` (pixels a metre
    /// spans one metre from the eye).
    void Draw(const Frustum& frustum, const Vector3& eye, int level, float pixelsAtOneMetre,
              GLint originUniform);

    /// The finest sample stride a chunk at `samples` sample spacings from the eye needs at a
    /// quality level.
    static int StrideFor(float samples, int level);
    /// The stride a chunk is drawn with: the coarsest from `finest` on whose pattern strays at most
    /// kErrorPixels (its height error, metres, times `pixelsPerMetre` at the chunk's distance) and
    /// kLayerError; `heightError` and `layerError` hold each pattern's largest error (index 0, every
    /// sample, is 0).
    static int StrideWithin(int finest, const float* heightError, const float* layerError,
                            float pixelsPerMetre);
    /// The largest errors of each pattern (kLodCount of each) of one chunk's kChunkCells + 1 by
    /// kChunkCells + 1 samples, row by row: `heights` in metres and `layers` four weights (0 to 255)
    /// a sample, or null: how far the pattern's surface strays from a sample it leaves out.
    static void PatternErrors(const float* heights, const std::uint8_t* layers, float* heightError,
                              float* layerError);

    /// Vertices sent to GL so far (builds and partial uploads), for tests and benchmarks.
    std::uint64_t uploadedVertices() const { return m_uploadedVertices; }
    /// Vertices sent to GL by the last Sync.
    std::uint64_t lastUploadVertices() const { return m_lastUploadVertices; }
    /// Vertices of the patterns drawn by the last Draw, and its chunk count.
    std::uint64_t drawnVertices() const { return m_drawnVertices; }
    int drawnChunks() const { return m_drawnChunks; }

private:
    struct Vertex {
        float position[3];
        std::int8_t normal[4];  ///< x, y, z scaled to ±127, and a pad
        std::uint8_t layers[4];
    };
    struct Chunk;
    struct Entry;
    Entry* Find(const TerrainData* data);
    void Build(Entry& entry);
    void MarkDirty(Entry& entry, const HeightRect& rect);
    void Refresh(Entry& entry, Chunk& chunk);
    void UpdateBounds(const Entry& entry, Chunk& chunk) const;
    void MeasureErrors(const Entry& entry, Chunk& chunk);
    void WriteVertex(const Entry& entry, const Chunk& chunk, int column, int row, float drop,
                     Vertex& out) const;
    void Stage(const Entry& entry, const Chunk& chunk, int first, int count);

    std::vector<std::unique_ptr<Entry>> m_entries;
    struct Visible {
        float samples;  ///< distance to the eye in sample spacings
        const Chunk* chunk;
        int lod = 0;
    };
    std::vector<Visible> m_visible;
    std::vector<float> m_scratchHeights;        ///< a chunk's samples, while its errors are measured
    std::vector<std::uint8_t> m_scratchLayers;  ///< and their layer weights
    GLuint m_indices = 0;
    /// Per detail: the grid's indices, and each skirt edge's (row 0, last row, column 0, last column).
    GLsizeiptr m_gridOffset[kLodCount] = {};
    GLsizei m_gridCount[kLodCount] = {};
    GLsizeiptr m_skirtOffset[kLodCount][4] = {};
    GLsizei m_skirtCount[kLodCount][4] = {};
    std::vector<int> m_strides;  ///< per chunk of the terrain being drawn: its stride, 0 when not drawn
    GLuint m_staging = 0;
    std::vector<Vertex> m_stagingData;
    struct Copy {
        GLintptr from, to;
        GLsizeiptr bytes;
    };
    std::vector<Copy> m_copies;
    std::uint64_t m_uploadedVertices = 0;
    std::uint64_t m_lastUploadVertices = 0;
    std::uint64_t m_drawnVertices = 0;
    int m_drawnChunks = 0;
};

}  // namespace gw
