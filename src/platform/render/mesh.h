#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace gw {

/// Triangles on the CPU: the shared currency of the mesh kit, the model library and the renderer.
///
/// Positions and normals are in the mesh's own space (metres); `uvs` are texture coordinates in
/// metres along the surface for kit meshes, so a material's tiling reads as "repeats per metre".
/// For every triangle (a, b, c), Cross(b - a, c - a) points along the outward normal. `id` is unique
/// for the life of the process and `version` grows with every change, so a GPU copy can be kept
/// keyed by id and refreshed when the version moves.
struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    Bounds bounds;  ///< of the positions, kept by RecalculateBounds()
    std::uint64_t id = NextId();
    std::uint32_t version = 0;

    Mesh() = default;
    /// A copy is a new mesh with its own id.
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh& o);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(positions.size()); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Appends a vertex and returns its index.
    std::uint32_t AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv = {});
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    /// Appends `other` with every vertex transformed by (position, rotation, scale); normals follow
    /// the inverse transpose, so non-uniform scale keeps them perpendicular.
    void Append(const Mesh& other, const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void RecalculateBounds();
    /// True when no back face can show from outside: with positions welded to 0.1 mm, every edge is
    /// walked as often one way as the other (one or more closed surfaces, touching ones too), and
    /// every triangle's winding agrees with its normals. A renderer may cull the back faces of such
    /// a mesh; an open one (a plane, an uncapped tube) must be drawn from both sides.
    bool IsClosed() const;
    /// Marks the mesh changed (bounds recomputed, version bumped).
    void Touch();

    static std::uint64_t NextId();
};

}  // namespace gw
