#include "frontend/mesh_merge.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/render/matrix4x4.h"
#include "platform/render/mesh_kit.h"

namespace gw {
namespace {

struct Placed {
    Matrix4x4 model;
    float instance[kInstanceFloats];
};

Placed Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale, float tag) {
    Placed p{Matrix4x4::TRS(position, rotation, scale), {}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) p.instance[row * 4 + col] = p.model.At(row, col);
    }
    for (int i = 12; i < kInstanceFloats; ++i) p.instance[i] = tag + static_cast<float>(i);
    return p;
}

// Merged in world space, every vertex is where the instanced draw put it, its normal points where
// the instanced draw's normal pointed (also under a stretch and a mirror), it carries its source's
// instance values, and the second mesh's triangles index its own vertices.
TEST(MeshMerge, MergedVerticesMatchWhatInstancesDrew) {
    const Mesh box = MeshKit::Box({1.0f, 2.0f, 0.5f});
    const Mesh cone = MeshKit::Cone(0.4f, 0.1f, 1.5f);
    const Placed placed[] = {
        Place({3.0f, 1.0f, -2.0f}, Quaternion::Euler(10.0f, 35.0f, -20.0f), {1.0f, 3.0f, 0.5f}, 100.0f),
        Place({-4.0f, 0.5f, 6.0f}, Quaternion::Euler(0.0f, -70.0f, 0.0f), {-1.5f, 1.0f, 2.0f}, 200.0f),
    };
    const MergeSource sources[] = {{&box, placed[0].instance}, {&cone, placed[1].instance}};
    MergedMesh merged;
    MergeInWorld(sources, merged);

    ASSERT_EQ(merged.vertices.size(),
              (box.vertexCount() + cone.vertexCount()) * std::size_t{kMergedVertexFloats});
    ASSERT_EQ(merged.indices.size(), box.indices.size() + cone.indices.size());
    std::size_t vertex = 0;
    for (int s = 0; s < 2; ++s) {
        const Mesh& mesh = *sources[s].mesh;
        const Matrix4x4 normalMatrix = placed[s].model.Inverse().Transposed();
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i, ++vertex) {
            const float* v = &merged.vertices[vertex * kMergedVertexFloats];
            const Vector3 expected = placed[s].model.MultiplyPoint3x4(mesh.positions[i]);
            EXPECT_NEAR(v[0], expected.x, 1e-4f);
            EXPECT_NEAR(v[1], expected.y, 1e-4f);
            EXPECT_NEAR(v[2], expected.z, 1e-4f);
            const Vector3 n = Vector3(v[3], v[4], v[5]).Normalized();
            const Vector3 want = normalMatrix.MultiplyVector(mesh.normals[i]).Normalized();
            EXPECT_GT(Vector3::Dot(n, want), 0.9999f) << "source " << s << " vertex " << i;
            EXPECT_FLOAT_EQ(v[6], mesh.uvs[i].x);
            EXPECT_FLOAT_EQ(v[7], mesh.uvs[i].y);
            for (int k = 8; k < kMergedVertexFloats; ++k) EXPECT_FLOAT_EQ(v[k], placed[s].instance[k + 4]);
        }
    }
    for (std::size_t i = 0; i < cone.indices.size(); ++i)
        EXPECT_EQ(merged.indices[box.indices.size() + i], box.vertexCount() + cone.indices[i]);

    // Merging appends: a second pass adds the same again after the first.
    MergeInWorld(sources, merged);
    EXPECT_EQ(merged.indices.back(), 2 * box.vertexCount() + cone.vertexCount() + cone.indices.back());
}

}  // namespace
}  // namespace gw
