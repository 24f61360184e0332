#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

/// Triangles with per-vertex position and normal (6 floats a vertex).
struct MeshData {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    void AddVertex(const Vector3& p, const Vector3& n);
    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(vertices.size() / 6); }
};

/// Builds the meshes of the primitive kinds (sizes as MeshRenderer describes them).
class MeshBuilder {
public:
    static MeshData Build(PrimitiveType type);
    /// A quad of two triangles per cell over a (columns × rows) vertex grid, row-major.
    static void GridIndices(int columns, int rows, std::vector<std::uint32_t>& out);

private:
    static MeshData Box();
    static MeshData Plane();
    static MeshData Lathe(PrimitiveType type);
};

}  // namespace gw
