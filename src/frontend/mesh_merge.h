#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/mesh.h"

namespace gw {

/// The floats the renderer keeps for one drawn mesh: three model rows (object to world), colour,
/// surface (shininess, metal, texture offset), emissive and texture tiling.
inline constexpr int kInstanceFloats = 28;
/// A vertex of a mesh merged in world space: position, normal, texture coordinates, then the
/// instance's colour, surface, emissive and tiling carried by every vertex.
inline constexpr int kMergedVertexFloats = 24;

struct MergeSource {
    const Mesh* mesh;
    const float* instance;  ///< kInstanceFloats
};

struct MergedMesh {
    std::vector<float> vertices;  ///< kMergedVertexFloats a vertex
    std::vector<std::uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

/// Appends each source's mesh to `out` moved into world space by its model rows, its normal
/// turned as the mesh shader turns it, and its instance values copied onto its vertices, so that
/// drawing the merged mesh once shows what drawing every source as an instance showed.
void MergeInWorld(std::span<const MergeSource> sources, MergedMesh& out);

}  // namespace gw
