/*
 * Bakes instanced meshes into one vertex and index list, doing on the CPU the transform that the
 * model rows describe. Sources are appended in order, and whatever out already holds stays, so a
 * caller wanting a fresh mesh clears it first.
 */
#include "frontend/mesh_merge.h"

#include <algorithm>

namespace gw {

void MergeInWorld(std::span<const MergeSource> sources, MergedMesh& out) {
    for (const MergeSource& source : sources) {
        const Mesh& mesh = *source.mesh;
        const float* r = source.instance;
        // The model's linear part by columns; a normal is divided by each column's squared length
        // before it is turned (the inverse transpose of a matrix whose columns are orthogonal).
        float length2[3];
        // The floor avoids dividing by zero when an axis is scaled to nothing.
        for (int c = 0; c < 3; ++c)
            length2[c] = std::max(r[c] * r[c] + r[4 + c] * r[4 + c] + r[8 + c] * r[8 + c], 1e-8f);
        // Counted before this source's vertices go in, so its indices can be shifted past those
        // already there.
        const auto base = static_cast<std::uint32_t>(out.vertices.size() / kMergedVertexFloats);
        const std::size_t n = mesh.positions.size();
        out.vertices.reserve(out.vertices.size() + n * kMergedVertexFloats);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = mesh.positions[i];
            const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
            const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2();
            // With x scaled by 2, normal (1, 1, 0) becomes (0.25, 1, 0) here and (0.5, 1, 0) once
            // turned; its length is not restored.
            const float q[3] = {normal.x / length2[0], normal.y / length2[1], normal.z / length2[2]};
            float v[kMergedVertexFloats];
            for (int row = 0; row < 3; ++row) {
                const float* m = r + row * 4;
                v[row] = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
                v[3 + row] = m[0] * q[0] + m[1] * q[1] + m[2] * q[2];
            }
            v[6] = uv.x;
            v[7] = uv.y;
            // The 28 - 12 = 16 floats after the model rows fill v[8] to v[23].
            std::copy(r + 12, r + kInstanceFloats, v + 8);
            out.vertices.insert(out.vertices.end(), v, v + kMergedVertexFloats);
        }
        out.indices.reserve(out.indices.size() + mesh.indices.size());
        for (std::uint32_t index : mesh.indices) out.indices.push_back(base + index);
    }
}

}  // namespace gw
