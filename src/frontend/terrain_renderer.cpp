/*
 * Draws height fields as a grid of chunks and keeps a GPU copy of each in step with its data. Init
 * must run first, because it fills the shared index buffer that Build records in each chunk's
 * vertex array. Sync then runs before Draw each frame: it builds a terrain on first sight or after
 * a layout change, and otherwise uploads what the change listeners collected through MarkDirty, by
 * way of Refresh and Stage. Draw reads the bounds and pattern errors those steps left in each
 * chunk to cull it, choose its stride and decide which skirts it needs. Both Sync and Draw work on
 * m_entries, which holds one Entry per TerrainData.
 */
#include "frontend/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/terrain/terrain.h"

namespace gw {
namespace {
constexpr int kSide = TerrainRenderer::kChunkCells + 1;  // vertices along a chunk side
constexpr int kGridVertices = kSide * kSide;
// 65 * 65 + 4 * 65 = 4485 vertices, so an index within a chunk fits the 16-bit indices Init
// stores. A larger kChunkCells has to keep this total below 65536.
constexpr int kChunkVertices = kGridVertices + 4 * kSide;  // the grid, then four skirt edges
// Each stride divides kChunkCells, so every pattern ends exactly on the chunk's last row and
// column. Init and PatternErrors both rely on this.
constexpr int kStrides[TerrainRenderer::kLodCount] = {1, 2, 4, 8, 16};

/// Vertex index of skirt edge `edge` (0: row 0, 1: last row, 2: column 0, 3: last column) at `i`.
int Skirt(int edge, int i) {
    // For edge 2 at i = 5 this gives 4225 + 2 * 65 + 5 = 4360.
    return kGridVertices + edge * kSide + i;
}

// Appends two triangles, a-d-b and b-d-e, which share the diagonal from b to d. PatternErrors
// interpolates along the same diagonal, so changing the split here means changing its weights too.
void Quad(std::vector<std::uint16_t>& out, int a, int b, int d, int e) {
    out.insert(out.end(),
               {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(b),
                static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(e)});
}
}  // namespace

// One square of the terrain. Its position in Entry::chunks also gives its grid column and row and
// its region of the vertex buffer, so chunks must not be reordered.
struct TerrainRenderer::Chunk {
    int x0 = 0, z0 = 0;  ///< first sample
    // Remembers the index buffer and the byte offset of this chunk's vertices, so the same 16-bit
    // index patterns serve every chunk.
    GLuint vao = 0;
    float minY = 0.0f, maxY = 0.0f;  ///< metres, of the surface
    float drop = 0.5f;               ///< metres the skirt hangs below the surface
    HeightRect dirty;                ///< samples to re-upload (already widened for the normals)
    /// Per pattern, the most it moves a sample's height (metres) and a layer weight (0 to 1).
    float heightError[kLodCount] = {};
    float layerError[kLodCount] = {};
    // True while the chunk's index is in Entry::dirtyChunks. It keeps the index from being added
    // twice, and `dirty` is meaningful only while it is set or during Refresh.
    bool queued = false;
};

// The GPU side of one TerrainData. The listeners hold this object's address, so it lives behind a
// unique_ptr and must not be moved or copied.
struct TerrainRenderer::Entry {
    std::shared_ptr<TerrainData> data;
    int heightListener = 0;
    int layerListener = 0;
    // Cleared and set again by each Sync; an entry still unset at the end is removed.
    bool seen = false;
    // The data's layout revision at the last Build. The start value is meant to match no real
    // revision, so the first Sync builds.
    std::uint64_t layoutRevision = ~0ull;
    // Chunks along one side; the grid is square, so it has chunksX * chunksX chunks.
    int chunksX = 0;
    GLuint vbo = 0;
    std::vector<Chunk> chunks;
    std::vector<int> dirtyChunks;
    Vector3 origin;

    // The listeners go first, since they would otherwise call into a destroyed entry if the data
    // outlives it. Deleting the GL objects needs the context to be current.
    ~Entry() {
        if (data) {
            data->RemoveChangeListener(heightListener);
            data->RemoveLayerChangeListener(layerListener);
        }
        for (Chunk& c : chunks) glDeleteVertexArrays(1, &c.vao);
        if (vbo) glDeleteBuffers(1, &vbo);
    }
};

// Defined here rather than in the header because m_entries needs the complete Entry type to
// destroy its elements.
TerrainRenderer::TerrainRenderer() = default;

TerrainRenderer::~TerrainRenderer() {
    // Clearing explicitly runs the Entry destructors, and so their GL deletes, before the shared
    // buffers go.
    m_entries.clear();
    if (m_indices) glDeleteBuffers(1, &m_indices);
    if (m_staging) glDeleteBuffers(1, &m_staging);
}

void TerrainRenderer::Init() {
    std::vector<std::uint16_t> all;
    // `begin` gives the current end of the list in bytes, the unit glDrawElements expects for an
    // offset. `count` turns such an offset back into the number of indices added since.
    auto begin = [&all] { return static_cast<GLsizeiptr>(all.size() * sizeof(std::uint16_t)); };
    auto count = [&all](GLsizeiptr from) {
        return static_cast<GLsizei>(all.size() - static_cast<std::size_t>(from) / sizeof(std::uint16_t));
    };
    for (int l = 0; l < kLodCount; ++l) {
        const int s = kStrides[l];
        m_gridOffset[l] = begin();
        // Stride 1 gives 64 * 64 quads, or 24576 indices; stride 16 gives 4 * 4 quads, or 96. All
        // strides index the same full-resolution vertices, so changing detail uploads nothing.
        for (int r = 0; r < kChunkCells; r += s) {
            for (int c = 0; c < kChunkCells; c += s)
                Quad(all, r * kSide + c, r * kSide + c + s, (r + s) * kSide + c, (r + s) * kSide + c + s);
        }
        m_gridCount[l] = count(m_gridOffset[l]);
        // Each edge gets its own range so that Draw can leave out the ones it does not need. The
        // skirt steps by the same stride as the grid, so its top vertices are the ones the grid's
        // border uses.
        for (int edge = 0; edge < 4; ++edge) {
            m_skirtOffset[l][edge] = begin();
            for (int i = 0; i < kChunkCells; i += s) {
                if (edge == 0) Quad(all, Skirt(0, i), Skirt(0, i + s), i, i + s);
                if (edge == 1)
                    Quad(all, kChunkCells * kSide + i, kChunkCells * kSide + i + s, Skirt(1, i),
                         Skirt(1, i + s));
                if (edge == 2) Quad(all, (i + s) * kSide, i * kSide, Skirt(2, i + s), Skirt(2, i));
                if (edge == 3)
                    Quad(all, i * kSide + kChunkCells, (i + s) * kSide + kChunkCells, Skirt(3, i),
                         Skirt(3, i + s));
            }
            m_skirtCount[l][edge] = count(m_skirtOffset[l][edge]);
        }
    }
    glGenBuffers(1, &m_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint16_t)),
                 all.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenBuffers(1, &m_staging);
    m_stagingData.reserve(4096);
    m_copies.reserve(256);
}

int TerrainRenderer::StrideFor(float samples, int level) {
    // Distances in sample spacings where detail halves; Low starts a step coarser.
    static constexpr float kLow[] = {40.0f, 100.0f, 220.0f};
    static constexpr float kMedium[] = {40.0f, 100.0f, 220.0f};
    static constexpr float kHigh[] = {90.0f, 180.0f, 360.0f};
    // Levels of 0 and below use the low table, 1 the medium one, and 2 and above the high one.
    const float* limits = level <= 0 ? kLow : (level == 1 ? kMedium : kHigh);
    int l = 0;
    while (l < 3 && samples > limits[l]) ++l;
    // At 150 samples, level 0 passes two limits and adds one step for stride 8, level 1 gives
    // stride 4, and level 2 passes one limit for stride 2. A distance exactly on a limit keeps the
    // finer stride.
    return kStrides[std::min(l + (level <= 0 ? 1 : 0), kLodCount - 1)];
}

int TerrainRenderer::StrideWithin(int finest, const float* heightError, const float* layerError,
                                  float pixelsPerMetre) {
    // The first loop finds the index of `finest`. That pattern is accepted without an error test,
    // because distance alone has already allowed it.
    int l = 0;
    while (l + 1 < kLodCount && kStrides[l] < finest) ++l;
    while (l + 1 < kLodCount && heightError[l + 1] * pixelsPerMetre <= kErrorPixels &&
           layerError[l + 1] <= kLayerError)
        ++l;
    // With height errors of 0, 0.02, 0.05, 0.3 and 1 metres, no layer error and 10 pixels per
    // metre, the steps move the surface by 0.2, 0.5 and then 3 pixels, so stride 4 is returned.
    // Stopping at the first failure is enough because PatternErrors makes the errors
    // non-decreasing.
    return kStrides[l];
}

void TerrainRenderer::PatternErrors(const float* heights, const std::uint8_t* layers, float* heightError,
                                    float* layerError) {
    // Each pattern's surface between its samples, as the two triangles of a cell draw it (split
    // from the cell's (1, 0) corner to its (0, 1) corner), against every sample it leaves out.
    heightError[0] = 0.0f;
    layerError[0] = 0.0f;
    for (int l = 1; l < kLodCount; ++l) {
        const int s = kStrides[l];
        float mostHeight = 0.0f, mostLayer = 0.0f;
        for (int r = 0; r < kSide; ++r) {
            // The first row of the cell holding r. At stride 4, row 6 gives r0 = 4 and v = 0.5;
            // row 64 would start a cell past the end, so it is held to r0 = 60 with v = 1.
            const int r0 = std::min(r / s * s, kChunkCells - s);
            const float v = static_cast<float>(r - r0) / static_cast<float>(s);
            for (int c = 0; c < kSide; ++c) {
                const int c0 = std::min(c / s * s, kChunkCells - s);
                const float u = static_cast<float>(c - c0) / static_cast<float>(s);
                const int a = r0 * kSide + c0, b = a + s, d = a + s * kSide, e = d + s;
                // The weights of the corners a (0, 0), b (1, 0), d (0, 1) and e (1, 1) at (u, v).
                float wa = 0.0f, we = 0.0f, wb, wd;
                // The first branch is the triangle a-b-d, the other b-d-e. In both the weights sum
                // to 1: at u = 0.5 and v = 0.75 they are 0.25 for b, 0.5 for d and 0.25 for e.
                if (u + v <= 1.0f) {
                    wa = 1.0f - u - v;
                    wb = u;
                    wd = v;
                } else {
                    we = u + v - 1.0f;
                    wb = 1.0f - v;
                    wd = 1.0f - u;
                }
                const int at = r * kSide + c;
                const float surface = wa * heights[a] + wb * heights[b] + wd * heights[d] + we * heights[e];
                mostHeight = std::max(mostHeight, std::fabs(surface - heights[at]));
                // Without layers mostLayer stays 0, so only the heights limit how coarse the chunk
                // may become.
                if (!layers) continue;
                for (int k = 0; k < 4; ++k) {
                    auto w = [layers, k](int i) { return static_cast<float>(layers[i * 4 + k]); };
                    const float blended = wa * w(a) + wb * w(b) + wd * w(d) + we * w(e);
                    mostLayer = std::max(mostLayer, std::fabs(blended - w(at)) / 255.0f);
                }
            }
        }
        // A coarser pattern never counts as better than a finer one: each leaves out what the
        // finer ones did.
        heightError[l] = std::max(mostHeight, heightError[l - 1]);
        layerError[l] = std::max(mostLayer, layerError[l - 1]);
    }
}

// Gathers the chunk's samples into the scratch arrays for PatternErrors, clamping coordinates as
// WriteVertex does. The whole chunk is read even after a small edit, since the largest error may
// have been at a sample that just changed.
void TerrainRenderer::MeasureErrors(const Entry& entry, Chunk& chunk) {
    const TerrainData& d = *entry.data;
    const int last = d.heightmapResolution() - 1;
    const std::uint8_t* map = d.layerMap();
    m_scratchHeights.resize(kGridVertices);
    m_scratchLayers.assign(map ? kGridVertices * 4 : 0, 0);
    for (int r = 0; r < kSide; ++r) {
        const int sz = std::min(chunk.z0 + r, last);  // past the last sample, the grid folds onto it
        for (int c = 0; c < kSide; ++c) {
            const int sx = std::min(chunk.x0 + c, last);
            m_scratchHeights[static_cast<std::size_t>(r * kSide + c)] = d.GetHeight(sx, sz);
            if (map) {
                // The layer map is read row by row, four bytes a sample, with rows as wide as the
                // heightmap's.
                const std::uint8_t* w = map + (static_cast<std::size_t>(sz) * (last + 1) + sx) * 4;
                std::copy(w, w + 4, &m_scratchLayers[static_cast<std::size_t>(r * kSide + c) * 4]);
            }
        }
    }
    PatternErrors(m_scratchHeights.data(), map ? m_scratchLayers.data() : nullptr, chunk.heightError,
                  chunk.layerError);
}

// Comparing addresses is enough: each entry shares ownership of its data, so no other data can
// take that address while the entry exists. Returns null for data not met before.
TerrainRenderer::Entry* TerrainRenderer::Find(const TerrainData* data) {
    for (auto& e : m_entries) {
        if (e->data.get() == data) return e.get();
    }
    return nullptr;
}

// Fills one vertex from the terrain data, in coordinates relative to the terrain's origin. Draw
// supplies the origin as a uniform, so moving a terrain uploads nothing. A skirt vertex is its
// border vertex lowered by `drop`, with the same normal and weights.
void TerrainRenderer::WriteVertex(const Entry& entry, const Chunk& chunk, int column, int row, float drop,
                                  Vertex& out) const {
    const TerrainData& d = *entry.data;
    const int last = d.heightmapResolution() - 1;
    // Past the terrain's last sample the grid folds onto it: zero-area triangles.
    const int sx = std::min(chunk.x0 + column, last);
    const int sz = std::min(chunk.z0 + row, last);
    const Vector3 spacing = d.sampleSpacing();
    const float h = d.GetHeight(sx, sz);
    // Central differences over two spacings. At the terrain's border these ask for samples one
    // step outside the heightmap, so GetHeight has to accept such coordinates.
    const float dx = d.GetHeight(sx + 1, sz) - d.GetHeight(sx - 1, sz);
    const float dz = d.GetHeight(sx, sz + 1) - d.GetHeight(sx, sz - 1);
    const Vector3 n = Vector3(-dx / (2.0f * spacing.x), 1.0f, -dz / (2.0f * spacing.z)).Normalized();
    out.position[0] = static_cast<float>(sx) * spacing.x;
    out.position[1] = h - drop;
    out.position[2] = static_cast<float>(sz) * spacing.z;
    // With spacing 1, a height difference of 2 in x and none in z, the normal is (-0.707, 0.707,
    // 0) and is stored as -90, 90, 0.
    out.normal[0] = static_cast<std::int8_t>(std::lround(n.x * 127.0f));
    out.normal[1] = static_cast<std::int8_t>(std::lround(n.y * 127.0f));
    out.normal[2] = static_cast<std::int8_t>(std::lround(n.z * 127.0f));
    out.normal[3] = 0;
    if (const std::uint8_t* map = d.layerMap()) {
        const std::uint8_t* w = map + (static_cast<std::size_t>(sz) * (last + 1) + sx) * 4;
        std::copy(w, w + 4, out.layers);
    } else {
        std::fill(out.layers, out.layers + 4, std::uint8_t{0});
    }
}

// Finds the height range over all 65 by 65 samples, including the border shared with the next
// chunk. Culling and the skirt length both depend on it. In a chunk that sticks out past the
// heightmap, GetHeight is asked for samples beyond the last.
void TerrainRenderer::UpdateBounds(const Entry& entry, Chunk& chunk) const {
    const TerrainData& d = *entry.data;
    float lo = d.GetHeight(chunk.x0, chunk.z0), hi = lo;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const float h = d.GetHeight(chunk.x0 + c, chunk.z0 + r);
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    }
    chunk.minY = lo;
    chunk.maxY = hi;
}

void TerrainRenderer::Build(Entry& entry) {
    const TerrainData& d = *entry.data;
    // Recording the revision first lets the change listeners mark chunks again. The old dirty list
    // is dropped because its indices belong to the previous layout and everything is uploaded
    // below.
    entry.layoutRevision = d.layoutRevision();
    entry.dirtyChunks.clear();
    for (Chunk& c : entry.chunks) glDeleteVertexArrays(1, &c.vao);
    entry.chunks.clear();
    const int cells = d.heightmapResolution() - 1;
    // Rounds up, so 100 cells need 2 chunks a side, the second only partly used, while 64 cells
    // need 1.
    entry.chunksX = (cells + kChunkCells - 1) / kChunkCells;
    const int count = entry.chunksX * entry.chunksX;
    if (!entry.vbo) glGenBuffers(1, &entry.vbo);
    // Stays bound through the loop, because glVertexAttribPointer records whichever array buffer
    // is bound when it is called.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * kChunkVertices * sizeof(Vertex), nullptr,
                 GL_DYNAMIC_DRAW);
    std::vector<Vertex> scratch(kChunkVertices);
    entry.chunks.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Chunk& chunk = entry.chunks[static_cast<std::size_t>(i)];
        chunk.x0 = (i % entry.chunksX) * kChunkCells;
        chunk.z0 = (i / entry.chunksX) * kChunkCells;
        UpdateBounds(entry, chunk);
        MeasureErrors(entry, chunk);
        // The part of the surface a coarser border can miss lies within the chunk's height range,
        // so a skirt longer than that range covers it. A range of 4 metres gives 5.5, leaving room
        // for edits before Refresh must lengthen it; flat ground gets 1.
        chunk.drop = std::max(1.25f * (chunk.maxY - chunk.minY) + 0.5f, 1.0f);
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) WriteVertex(entry, chunk, c, r, 0.0f, scratch[r * kSide + c]);
        }
        for (int k = 0; k < kSide; ++k) {
            WriteVertex(entry, chunk, k, 0, chunk.drop, scratch[Skirt(0, k)]);
            WriteVertex(entry, chunk, k, kChunkCells, chunk.drop, scratch[Skirt(1, k)]);
            WriteVertex(entry, chunk, 0, k, chunk.drop, scratch[Skirt(2, k)]);
            WriteVertex(entry, chunk, kChunkCells, k, chunk.drop, scratch[Skirt(3, k)]);
        }
        // Chunk 2 starts at 2 * 4485 * 20 = 179400 bytes, with 20 bytes a vertex. Stage computes
        // its targets from the same layout.
        const GLintptr base =
            static_cast<GLintptr>(i) * kChunkVertices * static_cast<GLintptr>(sizeof(Vertex));
        glBufferSubData(GL_ARRAY_BUFFER, base, kChunkVertices * sizeof(Vertex), scratch.data());
        glGenVertexArrays(1, &chunk.vao);
        glBindVertexArray(chunk.vao);
        // The element buffer binding belongs to the vertex array, so it has to be made while this
        // one is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        // Takes three of the four normal bytes; normalising turns ±127 into ±1, and the layer
        // bytes below into 0 to 1. The attribute locations must match those of the program bound
        // for Draw.
        glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, layers)));
        glBindVertexArray(0);
    }
    m_lastUploadVertices += static_cast<std::uint64_t>(count) * kChunkVertices;
}

// Only records what to upload; the work waits for Sync, so many writes between two frames cost
// each chunk one Refresh. Height and layer changes both arrive here.
void TerrainRenderer::MarkDirty(Entry& entry, const HeightRect& rect) {
    // A vertex changes with its own sample and with the neighbours its normal is taken from.
    const int x0 = rect.x - 1, z0 = rect.y - 1, x1 = rect.xEnd(), z1 = rect.yEnd();  // inclusive
    const int n = entry.chunksX;
    // The extra -1 brings in the chunk before when x0 lies on a shared border. Writing sample 64
    // gives x0 = 63 and x1 = 65: chunk 0 takes samples 63 to 64 and chunk 1 takes 64 to 65, as
    // both hold a copy of sample 64.
    const int cx0 = std::clamp((x0 - 1) / kChunkCells, 0, n - 1),
              cx1 = std::clamp(x1 / kChunkCells, 0, n - 1);
    const int cz0 = std::clamp((z0 - 1) / kChunkCells, 0, n - 1),
              cz1 = std::clamp(z1 / kChunkCells, 0, n - 1);
    for (int cz = cz0; cz <= cz1; ++cz) {
        for (int cx = cx0; cx <= cx1; ++cx) {
            Chunk& chunk = entry.chunks[static_cast<std::size_t>(cz * n + cx)];
            const int ax = std::max(x0, chunk.x0), bx = std::min(x1, chunk.x0 + kChunkCells);
            const int az = std::max(z0, chunk.z0), bz = std::min(z1, chunk.z0 + kChunkCells);
            if (ax > bx || az > bz) continue;
            const HeightRect part{ax, az, bx - ax + 1, bz - az + 1};
            if (!chunk.queued) {
                chunk.queued = true;
                chunk.dirty = part;
                entry.dirtyChunks.push_back(cz * n + cx);
            } else {
                // Grows to the rectangle around both parts, so columns 0 to 2 and 10 to 12 become
                // 0 to 12, with the samples between uploaded as well.
                const int ux = std::min(chunk.dirty.x, part.x), uz = std::min(chunk.dirty.y, part.y);
                chunk.dirty = {ux, uz, std::max(chunk.dirty.xEnd(), part.xEnd()) - ux,
                               std::max(chunk.dirty.yEnd(), part.yEnd()) - uz};
            }
        }
    }
}

// Queues a copy of the last `count` vertices of m_stagingData to vertex `first` of the chunk, so
// it must be called right after they are appended. `chunk` must be an element of entry.chunks, as
// its index comes from its address.
void TerrainRenderer::Stage(const Entry& entry, const Chunk& chunk, int first, int count) {
    const auto index = static_cast<GLintptr>(&chunk - entry.chunks.data());
    const auto size = static_cast<GLintptr>(sizeof(Vertex));
    m_copies.push_back({static_cast<GLintptr>(m_stagingData.size() - static_cast<std::size_t>(count)) * size,
                        (index * kChunkVertices + first) * size, static_cast<GLsizeiptr>(count) * size});
    m_lastUploadVertices += static_cast<std::uint64_t>(count);
}

// Recomputes the chunk's bounds and errors, then stages its dirty rectangle row by row along with
// the skirt vertices below it. The bounds come first because the skirt length depends on them.
void TerrainRenderer::Refresh(Entry& entry, Chunk& chunk) {
    chunk.queued = false;
    UpdateBounds(entry, chunk);
    MeasureErrors(entry, chunk);
    const float need = chunk.maxY - chunk.minY + 0.5f;
    // A skirt built for a range of 4 metres is 5.5 long and stays until the range exceeds 5; at 6
    // it grows to 6.5 * 1.25 = 8.125. It does not shrink here, which avoids rewriting all four
    // edges on each small edit.
    const bool regrowSkirt = need > chunk.drop;
    if (regrowSkirt) chunk.drop = need * 1.25f;
    const HeightRect& d = chunk.dirty;
    const int c0 = d.x - chunk.x0, c1 = d.xEnd() - 1 - chunk.x0;
    const int r0 = d.y - chunk.z0, r1 = d.yEnd() - 1 - chunk.z0;
    auto span = [&](int first, int count, auto&& write) {
        for (int i = 0; i < count; ++i) {
            m_stagingData.emplace_back();
            write(i, m_stagingData.back());
        }
        Stage(entry, chunk, first, count);
    };
    for (int r = r0; r <= r1; ++r) {
        span(r * kSide + c0, c1 - c0 + 1,
             [&](int i, Vertex& v) { WriteVertex(entry, chunk, c0 + i, r, 0.0f, v); });
    }
    // A new length moves every skirt vertex, so all four edges are written in full. Otherwise an
    // edge is written only when the dirty rectangle touches it, and only along that part. Edges 0
    // and 1 run along columns (k), 2 and 3 along rows (j).
    const int k0 = regrowSkirt ? 0 : c0, k1 = regrowSkirt ? kChunkCells : c1;
    const int j0 = regrowSkirt ? 0 : r0, j1 = regrowSkirt ? kChunkCells : r1;
    if (regrowSkirt || r0 == 0)
        span(Skirt(0, k0), k1 - k0 + 1,
             [&](int i, Vertex& v) { WriteVertex(entry, chunk, k0 + i, 0, chunk.drop, v); });
    if (regrowSkirt || r1 == kChunkCells)
        span(Skirt(1, k0), k1 - k0 + 1,
             [&](int i, Vertex& v) { WriteVertex(entry, chunk, k0 + i, kChunkCells, chunk.drop, v); });
    if (regrowSkirt || c0 == 0)
        span(Skirt(2, j0), j1 - j0 + 1,
             [&](int i, Vertex& v) { WriteVertex(entry, chunk, 0, j0 + i, chunk.drop, v); });
    if (regrowSkirt || c1 == kChunkCells)
        span(Skirt(3, j0), j1 - j0 + 1,
             [&](int i, Vertex& v) { WriteVertex(entry, chunk, kChunkCells, j0 + i, chunk.drop, v); });
}

void TerrainRenderer::Sync(const std::vector<Terrain*>& terrains) {
    for (auto& e : m_entries) e->seen = false;
    m_lastUploadVertices = 0;
    for (Terrain* terrain : terrains) {
        if (!terrain->terrainData) continue;
        Entry* entry = Find(terrain->terrainData.get());
        if (!entry) {
            auto owned = std::make_unique<Entry>();
            owned->data = terrain->terrainData;
            Entry* raw = owned.get();
            // After a layout change the rectangle no longer fits the existing chunks, so it is
            // ignored; the next Sync rebuilds everything anyway.
            auto mark = [this, raw](const HeightRect& r) {
                if (raw->layoutRevision == raw->data->layoutRevision()) MarkDirty(*raw, r);
            };
            owned->heightListener = owned->data->AddChangeListener(mark);
            owned->layerListener = owned->data->AddLayerChangeListener(mark);
            m_entries.push_back(std::move(owned));
            entry = raw;
        }
        entry->seen = true;
        entry->origin = terrain->GetPosition();
        // A build uploads the whole terrain from current data, so there is nothing left to
        // refresh.
        if (entry->layoutRevision != entry->data->layoutRevision()) {
            Build(*entry);
            continue;
        }
        if (entry->dirtyChunks.empty()) continue;
        // Emptied for each terrain, because the copies below all go to this one's vertex buffer.
        m_stagingData.clear();
        m_copies.clear();
        for (int i : entry->dirtyChunks) Refresh(*entry, entry->chunks[static_cast<std::size_t>(i)]);
        entry->dirtyChunks.clear();
        // A fresh staging store each time (the old one may still be read by the GPU), copied into
        // place by the GPU in order with the draws.
        glBindBuffer(GL_COPY_READ_BUFFER, m_staging);
        glBufferData(GL_COPY_READ_BUFFER, static_cast<GLsizeiptr>(m_stagingData.size() * sizeof(Vertex)),
                     m_stagingData.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_COPY_WRITE_BUFFER, entry->vbo);
        for (const Copy& c : m_copies)
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, c.from, c.to, c.bytes);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    m_uploadedVertices += m_lastUploadVertices;
    // Destroys the entries whose data was not passed in this time, with their listeners and GL
    // objects. A terrain left out of one Sync is therefore built from scratch when it returns.
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->seen; });
}

void TerrainRenderer::Draw(const Frustum& frustum, const Vector3& eye, int level, float pixelsAtOneMetre,
                           GLint originUniform) {
    m_drawnVertices = 0;
    m_drawnChunks = 0;
    for (auto& owned : m_entries) {
        Entry& e = *owned;
        if (e.chunks.empty()) continue;
        const Vector3 spacing = e.data->sampleSpacing();
        const float last = static_cast<float>(e.data->heightmapResolution() - 1);
        glUniform3f(originUniform, e.origin.x, e.origin.y, e.origin.z);
        m_visible.clear();
        for (const Chunk& c : e.chunks) {
            const float x0 = static_cast<float>(c.x0), z0 = static_cast<float>(c.z0);
            // The box reaches down to the skirt's lower edge, so a chunk is not culled while its
            // skirt is in view. The far side stops at the last sample, where a partly used chunk
            // folds.
            const Vector3 lo = e.origin + Vector3(x0 * spacing.x, c.minY - c.drop, z0 * spacing.z);
            const Vector3 hi = e.origin + Vector3(std::min(x0 + kChunkCells, last) * spacing.x, c.maxY,
                                                  std::min(z0 + kChunkCells, last) * spacing.z);
            if (!frustum.Intersects(lo, hi)) continue;
            // The point of the surface's box closest to the eye, leaving the skirt out. With the
            // eye inside the box the distance is 0, which asks for the finest pattern.
            const Vector3 nearest{std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, c.minY + e.origin.y, hi.y),
                                  std::clamp(eye.z, lo.z, hi.z)};
            m_visible.push_back({Vector3::Distance(eye, nearest) / std::max(spacing.x, 1e-3f), &c});
        }
        // Nearest first: the depth test then spares the far chunks' hidden pixels.
        std::sort(m_visible.begin(), m_visible.end(),
                  [](const Visible& a, const Visible& b) { return a.samples < b.samples; });
        // Every stride is settled before the first draw call, since the skirt test below compares
        // a chunk with neighbours that may come later in the order.
        m_strides.assign(e.chunks.size(), 0);  // 0: not drawn
        for (Visible& v : m_visible) {
            // Back from samples to metres, held to at least 1 so the division stays finite. With
            // 1000 pixels at one metre, a chunk 50 metres away has 20 pixels a metre and tolerates
            // a height error of 0.05 metres.
            const float metres = std::max(v.samples * spacing.x, 1.0f);
            // StrideWithin returns a value from kStrides, so the search for its index ends within
            // the table.
            v.lod = 0;
            const int stride = StrideWithin(StrideFor(v.samples, level), v.chunk->heightError,
                                            v.chunk->layerError, pixelsAtOneMetre / metres);
            while (kStrides[v.lod] != stride) ++v.lod;
            m_strides[static_cast<std::size_t>(v.chunk - e.chunks.data())] = stride;
        }
        for (const Visible& v : m_visible) {
            const int l = v.lod;
            glBindVertexArray(v.chunk->vao);
            // The last argument is a byte offset into the index buffer the vertex array recorded,
            // not a memory address.
            glDrawElements(GL_TRIANGLES, m_gridCount[l], GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(m_gridOffset[l]));
            // A skirt only where a crack can open: along a neighbour of another detail or one not
            // drawn, and at the terrain's border.
            const int index = static_cast<int>(v.chunk - e.chunks.data());
            const int cx = index % e.chunksX, cz = index / e.chunksX;
            // Listed in the order of the skirt edges: row before, row after, column before, column
            // after. The loop uses one number for both, so the orders must agree.
            const int neighbours[4][2] = {{cx, cz - 1}, {cx, cz + 1}, {cx - 1, cz}, {cx + 1, cz}};
            for (int edge = 0; edge < 4; ++edge) {
                const auto [nx, nz] = neighbours[edge];
                const bool inside = nx >= 0 && nz >= 0 && nx < e.chunksX && nz < e.chunksX;
                if (inside && m_strides[static_cast<std::size_t>(nz * e.chunksX + nx)] == kStrides[l])
                    continue;
                glDrawElements(GL_TRIANGLES, m_skirtCount[l][edge], GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>(m_skirtOffset[l][edge]));
            }
            // Counts the grid vertices the pattern uses, without skirts: 65 * 65 = 4225 at stride
            // 1 and 5 * 5 = 25 at stride 16.
            const int side = kChunkCells / kStrides[l] + 1;
            m_drawnVertices += static_cast<std::uint64_t>(side) * side;
            ++m_drawnChunks;
        }
    }
    // Leaves no chunk's vertex array bound, so a later element buffer binding elsewhere cannot
    // alter it.
    glBindVertexArray(0);
}

}  // namespace gw
