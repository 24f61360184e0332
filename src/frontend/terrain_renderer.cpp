#include "frontend/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/terrain/terrain.h"

namespace gw {
namespace {
constexpr int kSide = TerrainRenderer::kChunkCells + 1;  // vertices along a chunk side
constexpr int kGridVertices = kSide * kSide;
constexpr int kChunkVertices = kGridVertices + 4 * kSide;  // the grid, then four skirt edges
constexpr int kStrides[TerrainRenderer::kLodCount] = {1, 2, 4, 8, 16};

/// Vertex index of skirt edge `edge` (0: row 0, 1: last row, 2: column 0, 3: last column) at `i`.
int Skirt(int edge, int i) {
    return kGridVertices + edge * kSide + i;
}

void Quad(std::vector<std::uint16_t>& out, int a, int b, int d, int e) {
    out.insert(out.end(),
               {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(b),
                static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(e)});
}
}  // namespace

struct TerrainRenderer::Chunk {
    int x0 = 0, z0 = 0;  ///< first sample
    GLuint vao = 0;
    float minY = 0.0f, maxY = 0.0f;  ///< metres, of the surface
    float drop = 0.5f;               ///< metres the skirt hangs below the surface
    HeightRect dirty;                ///< samples to re-upload (already widened for the normals)
    bool queued = false;
};

struct TerrainRenderer::Entry {
    std::shared_ptr<TerrainData> data;
    int heightListener = 0;
    int layerListener = 0;
    bool seen = false;
    std::uint64_t layoutRevision = ~0ull;
    int chunksX = 0;
    GLuint vbo = 0;
    std::vector<Chunk> chunks;
    std::vector<int> dirtyChunks;
    Vector3 origin;

    ~Entry() {
        if (data) {
            data->RemoveChangeListener(heightListener);
            data->RemoveLayerChangeListener(layerListener);
        }
        for (Chunk& c : chunks) glDeleteVertexArrays(1, &c.vao);
        if (vbo) glDeleteBuffers(1, &vbo);
    }
};

TerrainRenderer::TerrainRenderer() = default;

TerrainRenderer::~TerrainRenderer() {
    m_entries.clear();
    if (m_indices) glDeleteBuffers(1, &m_indices);
    if (m_staging) glDeleteBuffers(1, &m_staging);
}

void TerrainRenderer::Init() {
    std::vector<std::uint16_t> all;
    for (int l = 0; l < kLodCount; ++l) {
        const int s = kStrides[l];
        m_lodOffset[l] = static_cast<GLsizeiptr>(all.size() * sizeof(std::uint16_t));
        for (int r = 0; r < kChunkCells; r += s) {
            for (int c = 0; c < kChunkCells; c += s)
                Quad(all, r * kSide + c, r * kSide + c + s, (r + s) * kSide + c, (r + s) * kSide + c + s);
        }
        for (int i = 0; i < kChunkCells; i += s) {
            Quad(all, Skirt(0, i), Skirt(0, i + s), i, i + s);
            Quad(all, kChunkCells * kSide + i, kChunkCells * kSide + i + s, Skirt(1, i), Skirt(1, i + s));
            Quad(all, (i + s) * kSide, i * kSide, Skirt(2, i + s), Skirt(2, i));
            Quad(all, i * kSide + kChunkCells, (i + s) * kSide + kChunkCells, Skirt(3, i), Skirt(3, i + s));
        }
        m_lodCount[l] = static_cast<GLsizei>(all.size() - m_lodOffset[l] / sizeof(std::uint16_t));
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
    const float* limits = level <= 0 ? kLow : (level == 1 ? kMedium : kHigh);
    int l = 0;
    while (l < 3 && samples > limits[l]) ++l;
    return kStrides[std::min(l + (level <= 0 ? 1 : 0), kLodCount - 1)];
}

TerrainRenderer::Entry* TerrainRenderer::Find(const TerrainData* data) {
    for (auto& e : m_entries) {
        if (e->data.get() == data) return e.get();
    }
    return nullptr;
}

void TerrainRenderer::WriteVertex(const Entry& entry, const Chunk& chunk, int column, int row, float drop,
                                  Vertex& out) const {
    const TerrainData& d = *entry.data;
    const int last = d.heightmapResolution() - 1;
    // Past the terrain's last sample the grid folds onto it: zero-area triangles.
    const int sx = std::min(chunk.x0 + column, last);
    const int sz = std::min(chunk.z0 + row, last);
    const Vector3 spacing = d.sampleSpacing();
    const float h = d.GetHeight(sx, sz);
    const float dx = d.GetHeight(sx + 1, sz) - d.GetHeight(sx - 1, sz);
    const float dz = d.GetHeight(sx, sz + 1) - d.GetHeight(sx, sz - 1);
    const Vector3 n = Vector3(-dx / (2.0f * spacing.x), 1.0f, -dz / (2.0f * spacing.z)).Normalized();
    out.position[0] = static_cast<float>(sx) * spacing.x;
    out.position[1] = h - drop;
    out.position[2] = static_cast<float>(sz) * spacing.z;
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
    entry.layoutRevision = d.layoutRevision();
    entry.dirtyChunks.clear();
    for (Chunk& c : entry.chunks) glDeleteVertexArrays(1, &c.vao);
    entry.chunks.clear();
    const int cells = d.heightmapResolution() - 1;
    entry.chunksX = (cells + kChunkCells - 1) / kChunkCells;
    const int count = entry.chunksX * entry.chunksX;
    if (!entry.vbo) glGenBuffers(1, &entry.vbo);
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
        const GLintptr base =
            static_cast<GLintptr>(i) * kChunkVertices * static_cast<GLintptr>(sizeof(Vertex));
        glBufferSubData(GL_ARRAY_BUFFER, base, kChunkVertices * sizeof(Vertex), scratch.data());
        glGenVertexArrays(1, &chunk.vao);
        glBindVertexArray(chunk.vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, layers)));
        glBindVertexArray(0);
    }
    m_lastUploadVertices += static_cast<std::uint64_t>(count) * kChunkVertices;
}

void TerrainRenderer::MarkDirty(Entry& entry, const HeightRect& rect) {
    // A vertex changes with its own sample and with the neighbours its normal is taken from.
    const int x0 = rect.x - 1, z0 = rect.y - 1, x1 = rect.xEnd(), z1 = rect.yEnd();  // inclusive
    const int n = entry.chunksX;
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
                const int ux = std::min(chunk.dirty.x, part.x), uz = std::min(chunk.dirty.y, part.y);
                chunk.dirty = {ux, uz, std::max(chunk.dirty.xEnd(), part.xEnd()) - ux,
                               std::max(chunk.dirty.yEnd(), part.yEnd()) - uz};
            }
        }
    }
}

void TerrainRenderer::Stage(const Entry& entry, const Chunk& chunk, int first, int count) {
    const auto index = static_cast<GLintptr>(&chunk - entry.chunks.data());
    const auto size = static_cast<GLintptr>(sizeof(Vertex));
    m_copies.push_back({static_cast<GLintptr>(m_stagingData.size() - static_cast<std::size_t>(count)) * size,
                        (index * kChunkVertices + first) * size, static_cast<GLsizeiptr>(count) * size});
    m_lastUploadVertices += static_cast<std::uint64_t>(count);
}

void TerrainRenderer::Refresh(Entry& entry, Chunk& chunk) {
    chunk.queued = false;
    UpdateBounds(entry, chunk);
    const float need = chunk.maxY - chunk.minY + 0.5f;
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
        if (entry->layoutRevision != entry->data->layoutRevision()) {
            Build(*entry);
            continue;
        }
        if (entry->dirtyChunks.empty()) continue;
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
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->seen; });
}

void TerrainRenderer::Draw(const Frustum& frustum, const Vector3& eye, int level, GLint originUniform) {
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
            const Vector3 lo = e.origin + Vector3(x0 * spacing.x, c.minY - c.drop, z0 * spacing.z);
            const Vector3 hi = e.origin + Vector3(std::min(x0 + kChunkCells, last) * spacing.x, c.maxY,
                                                  std::min(z0 + kChunkCells, last) * spacing.z);
            if (!frustum.Intersects(lo, hi)) continue;
            const Vector3 nearest{std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, c.minY + e.origin.y, hi.y),
                                  std::clamp(eye.z, lo.z, hi.z)};
            m_visible.push_back({Vector3::Distance(eye, nearest) / std::max(spacing.x, 1e-3f), &c});
        }
        // Nearest first: the depth test then spares the far chunks' hidden pixels.
        std::sort(m_visible.begin(), m_visible.end(),
                  [](const Visible& a, const Visible& b) { return a.samples < b.samples; });
        for (const Visible& v : m_visible) {
            const int stride = StrideFor(v.samples, level);
            int l = 0;
            while (kStrides[l] != stride) ++l;
            glBindVertexArray(v.chunk->vao);
            glDrawElements(GL_TRIANGLES, m_lodCount[l], GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(m_lodOffset[l]));
            const int side = kChunkCells / stride + 1;
            m_drawnVertices += static_cast<std::uint64_t>(side) * side;
            ++m_drawnChunks;
        }
    }
    glBindVertexArray(0);
}

}  // namespace gw
