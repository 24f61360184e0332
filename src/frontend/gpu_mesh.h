#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "frontend/mesh_merge.h"
#include "platform/render/mesh.h"

namespace gw {

/// A mesh in GL buffers: position (location 0), normal (location 1) and texture coordinates
/// (location 2), 8 floats a vertex, and 32-bit indices. The caller binds its instance attributes on
/// the same vertex array. A merged mesh (MergedMesh) carries its instance values in its vertices.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const Mesh& mesh);
    /// A mesh merged in world space: its vertices carry their instance values (colour at
    /// location 7 to tiling at 10); the model rows (4 to 6) are left to the caller's constants.
    void Upload(const MergedMesh& mesh);
    GLuint vertexArray() const { return m_vao; }
    GLsizei indexCount() const { return m_count; }
    /// Whether the mesh was closed (Mesh::IsClosed): its back faces may be culled.
    bool closed() const { return m_closed; }

    // The renderer's count of this frame's items that could be merged and use this mesh.
    std::uint64_t countedFrame = 0;
    std::uint32_t candidates = 0;

private:
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    GLsizei m_count = 0;
    bool m_closed = false;
};

}  // namespace gw
