#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "frontend/mesh_builder.h"
#include "platform/render/mesh.h"

namespace gw {

/// A mesh in GL buffers: position (location 0) and normal (location 1), 6 floats a vertex, and
/// 32-bit indices; a Mesh adds its texture coordinates (location 3). Location 2 (a vertex colour)
/// is left to the caller.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& mesh);
    void Upload(const Mesh& mesh);
    void Draw() const;
    GLuint vertexArray() const { return m_vao; }

private:
    void Upload(const float* vertices, std::size_t floats, int stride,
                const std::vector<std::uint32_t>& indices);

    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    GLsizei m_count = 0;
};

}  // namespace gw
