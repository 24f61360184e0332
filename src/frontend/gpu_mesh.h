#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/render/mesh.h"

namespace gw {

/// A mesh in GL buffers: position (location 0), normal (location 1) and texture coordinates
/// (location 2), 8 floats a vertex, and 32-bit indices. The caller binds its instance attributes on
/// the same vertex array.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const Mesh& mesh);
    GLuint vertexArray() const { return m_vao; }
    GLsizei indexCount() const { return m_count; }
    /// Whether the mesh was closed (Mesh::IsClosed): its back faces may be culled.
    bool closed() const { return m_closed; }

private:
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    GLsizei m_count = 0;
    bool m_closed = false;
};

}  // namespace gw
