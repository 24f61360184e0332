/*
 * Keeps a mesh in one vertex array with a vertex and an index buffer. Both Upload overloads create
 * the GL objects on first use, fill them and describe their interleaved floats, so uploading again
 * replaces the contents under the same names. A GL context must be current for uploads and
 * destruction.
 */
#include "frontend/gpu_mesh.h"

#include <vector>

namespace gw {

GpuMesh::~GpuMesh() {
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

namespace {

void Create(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    // The three names are made together, so a non-zero vertex array means the buffers exist too.
    if (vao) return;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

void Fill(GLuint vao, GLuint vbo, GLuint ibo, const std::vector<float>& vertices,
          const std::vector<std::uint32_t>& indices) {
    // The vertex array is bound first because it records the index buffer binding. It stays bound
    // for the Attribute calls, which also need the vertex buffer still bound.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// Stride and first count floats; a first of 6 becomes a byte offset of 24.
void Attribute(GLuint location, int size, int stride, int first) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(float)));
}

}  // namespace

void GpuMesh::Upload(const MergedMesh& mesh) {
    Create(m_vao, m_vbo, m_ibo);
    Fill(m_vao, m_vbo, m_ibo, mesh.vertices, mesh.indices);
    constexpr int step = kMergedVertexFloats;
    Attribute(0, 3, step, 0);
    Attribute(1, 3, step, 3);
    Attribute(2, 2, step, 6);
    // Fills locations 7 to 10 from floats 8, 12, 16 and 20, so a merged vertex must hold at least
    // 24 floats.
    for (GLuint i = 0; i < 4; ++i) Attribute(7 + i, 4, step, 8 + 4 * static_cast<int>(i));
    glBindVertexArray(0);
    m_count = static_cast<GLsizei>(mesh.indices.size());
    m_closed = false;
}

void GpuMesh::Upload(const Mesh& mesh) {
    Create(m_vao, m_vbo, m_ibo);
    const std::size_t n = mesh.positions.size();
    std::vector<float> vertices;
    vertices.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.positions[i];
        // Meshes with too few normals or texture coordinates get an up normal and a default
        // coordinate, keeping every vertex at 8 floats.
        const Vector3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2();
        vertices.insert(vertices.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
    }
    Fill(m_vao, m_vbo, m_ibo, vertices, mesh.indices);
    Attribute(0, 3, 8, 0);
    Attribute(1, 3, 8, 3);
    Attribute(2, 2, 8, 6);
    glBindVertexArray(0);
    m_count = static_cast<GLsizei>(mesh.indices.size());
    m_closed = mesh.IsClosed();
}

}  // namespace gw
