#include "frontend/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/mesh_builder.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {
constexpr int kFloatsPerVertex = 9;  // position, normal, colour

/// Indices of the samples a grid of `stride` uses along one side.
std::vector<int> SampleIndices(int resolution, int stride) {
    std::vector<int> out;
    for (int i = 0; i < resolution; i += stride) out.push_back(i);
    if (out.back() != resolution - 1) out.push_back(resolution - 1);
    return out;
}

/// The range [first, last] of grid lines whose samples lie in [lo, hi].
bool LineRange(const std::vector<int>& samples, int lo, int hi, int& first, int& last) {
    auto a = std::lower_bound(samples.begin(), samples.end(), lo);
    auto b = std::upper_bound(samples.begin(), samples.end(), hi);
    if (a >= b) return false;
    first = static_cast<int>(a - samples.begin());
    last = static_cast<int>(b - samples.begin()) - 1;
    return true;
}
}  // namespace

struct TerrainRenderer::Mesh {
    std::shared_ptr<TerrainData> data;
    int listener = 0;
    std::vector<HeightRect> pending;
    bool seen = false;
    std::uint64_t layoutRevision = ~0ull;
    int stride = 0;
    std::vector<int> columns;  ///< sample x of each vertex column
    std::vector<int> rows;     ///< sample z of each vertex row
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::vector<float> scratch;

    ~Mesh() {
        if (data) data->RemoveChangeListener(listener);
        if (vao) {
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
            glDeleteVertexArrays(1, &vao);
        }
    }
};

TerrainRenderer::TerrainRenderer() = default;
TerrainRenderer::~TerrainRenderer() = default;

int TerrainRenderer::StrideForQuality(int level) {
    return level <= 0 ? 4 : (level == 1 ? 2 : 1);
}

TerrainRenderer::Mesh* TerrainRenderer::Find(TerrainData* data) {
    for (auto& m : m_meshes) {
        if (m->data.get() == data) return m.get();
    }
    return nullptr;
}

void TerrainRenderer::WriteVertex(const Mesh& mesh, int column, int row, float* out) const {
    const TerrainData& d = *mesh.data;
    const int sx = mesh.columns[static_cast<std::size_t>(column)];
    const int sz = mesh.rows[static_cast<std::size_t>(row)];
    const Vector3 spacing = d.sampleSpacing();
    const float h = d.GetHeight(sx, sz);
    const float dx = d.GetHeight(sx + 1, sz) - d.GetHeight(sx - 1, sz);
    const float dz = d.GetHeight(sx, sz + 1) - d.GetHeight(sx, sz - 1);
    const Vector3 n = Vector3(-dx / (2.0f * spacing.x), 1.0f, -dz / (2.0f * spacing.z)).Normalized();
    // Grass on the flat, bare earth on slopes and where the ground was dug low.
    const float steep = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(0.12f, 0.45f, 1.0f - n.y));
    const float low = Mathf::InverseLerp(0.02f, 0.0f, d.GetNormalizedHeight(sx, sz));
    const float mud = std::max(steep, low * 0.5f);
    const Color grass{0.36f, 0.5f, 0.22f};
    const Color earth{0.5f, 0.4f, 0.28f};
    const Color c = Color::Lerp(grass, earth, mud);
    // A fixed speckle per sample, so the ground does not look like painted plastic.
    const float speckle =
        std::sin(static_cast<float>(sx) * 12.9898f + static_cast<float>(sz) * 78.233f) * 43758.5453f;
    const float grain = 0.93f + 0.07f * (speckle - std::floor(speckle));
    const float v[kFloatsPerVertex] = {static_cast<float>(sx) * spacing.x,
                                       h,
                                       static_cast<float>(sz) * spacing.z,
                                       n.x,
                                       n.y,
                                       n.z,
                                       c.r * grain,
                                       c.g * grain,
                                       c.b * grain};
    std::copy(v, v + kFloatsPerVertex, out);
}

void TerrainRenderer::Build(Mesh& mesh, int stride) {
    const TerrainData& d = *mesh.data;
    mesh.stride = stride;
    mesh.layoutRevision = d.layoutRevision();
    mesh.pending.clear();
    mesh.columns = SampleIndices(d.heightmapResolution(), stride);
    mesh.rows = mesh.columns;
    const int nc = static_cast<int>(mesh.columns.size());
    const int nr = static_cast<int>(mesh.rows.size());
    std::vector<float> vertices(static_cast<std::size_t>(nc) * nr * kFloatsPerVertex);
    for (int r = 0; r < nr; ++r) {
        for (int c = 0; c < nc; ++c) {
            WriteVertex(mesh, c, r, &vertices[(static_cast<std::size_t>(r) * nc + c) * kFloatsPerVertex]);
        }
    }
    std::vector<std::uint32_t> indices;
    MeshBuilder::GridIndices(nc, nr, indices);
    if (!mesh.vao) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei step = kFloatsPerVertex * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, step,
                              reinterpret_cast<const void*>(a * 3 * sizeof(float)));
    }
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(indices.size());
    m_uploadedVertices += static_cast<std::uint64_t>(nc) * nr;
}

void TerrainRenderer::Refresh(Mesh& mesh, const HeightRect& rect) {
    // A vertex changes when its own sample or a neighbour used by its normal changed.
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!LineRange(mesh.columns, rect.x - 1, rect.xEnd(), c0, c1)) return;
    if (!LineRange(mesh.rows, rect.y - 1, rect.yEnd(), r0, r1)) return;
    const int nc = static_cast<int>(mesh.columns.size());
    const int span = c1 - c0 + 1;
    mesh.scratch.resize(static_cast<std::size_t>(span) * kFloatsPerVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c)
            WriteVertex(mesh, c, r, &mesh.scratch[static_cast<std::size_t>(c - c0) * kFloatsPerVertex]);
        const auto offset =
            (static_cast<GLintptr>(r) * nc + c0) * kFloatsPerVertex * static_cast<GLintptr>(sizeof(float));
        glBufferSubData(GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(mesh.scratch.size() * sizeof(float)),
                        mesh.scratch.data());
        m_uploadedVertices += static_cast<std::uint64_t>(span);
    }
}

void TerrainRenderer::Draw(const std::vector<Terrain*>& terrains, int stride, GLint modelUniform,
                           GLint normalUniform) {
    for (auto& m : m_meshes) m->seen = false;
    m_drawnVertices = 0;
    for (Terrain* terrain : terrains) {
        if (!terrain->terrainData) continue;
        Mesh* mesh = Find(terrain->terrainData.get());
        if (!mesh) {
            auto owned = std::make_unique<Mesh>();
            owned->data = terrain->terrainData;
            Mesh* raw = owned.get();
            owned->listener = owned->data->AddChangeListener([raw](const HeightRect& r) {
                if (raw->pending.size() >= static_cast<std::size_t>(TerrainData::kMaxDirtyRects)) {
                    // Too many small edits: one rectangle around them all.
                    HeightRect& u = raw->pending.front();
                    const int x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
                    u = {x0, y0, std::max(u.xEnd(), r.xEnd()) - x0, std::max(u.yEnd(), r.yEnd()) - y0};
                    return;
                }
                raw->pending.push_back(r);
            });
            m_meshes.push_back(std::move(owned));
            mesh = raw;
        }
        mesh->seen = true;
        if (mesh->layoutRevision != mesh->data->layoutRevision() || mesh->stride != stride) {
            Build(*mesh, stride);
        } else if (!mesh->pending.empty()) {
            for (const HeightRect& r : mesh->pending) Refresh(*mesh, r);
            mesh->pending.clear();
        }
        const Vector3 p = terrain->GetPosition();
        const float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, p.x, p.y, p.z, 1};
        const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        glUniformMatrix4fv(modelUniform, 1, GL_FALSE, model);
        glUniformMatrix3fv(normalUniform, 1, GL_FALSE, normal);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        m_drawnVertices += mesh->columns.size() * mesh->rows.size();
    }
    glBindVertexArray(0);
    std::erase_if(m_meshes, [](const std::unique_ptr<Mesh>& m) { return !m->seen; });
}

}  // namespace gw
