/*
 * Generates primitive shapes as indexed triangles centred on the origin. Build picks the
 * generator: Box and Plane write their own vertices, while Lathe turns a profile about the y axis
 * for the round shapes. Plane and Lathe lay out their vertices as a row-major grid and let
 * GridIndices join them. GridIndices numbers vertices from 0, so the grid has to be the first
 * thing in its mesh.
 */
#include "frontend/mesh_builder.h"

#include <cmath>

namespace gw {
namespace {
// Steps around the axis, 15 degrees each. Spheres take half as many from pole to pole, which is
// also 15 degrees a step.
constexpr int kSegments = 24;
}

// Writes six floats, the stride vertexCount divides by; the two must change together.
void MeshData::AddVertex(const Vector3& p, const Vector3& n) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Appends to out and needs at least one column and one row, as the reserve size is computed
// unsigned. With 11 columns, the cell at row 1, column 2 has a = 13, b = 14, d = 24 and e = 25,
// giving triangles 13, 24, 14 and 14, 24, 25.
void MeshBuilder::GridIndices(int columns, int rows, std::vector<std::uint32_t>& out) {
    out.reserve(out.size() + static_cast<std::size_t>(columns - 1) * (rows - 1) * 6);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const auto a = static_cast<std::uint32_t>(r * columns + c);
            const auto b = a + 1;
            const auto d = a + static_cast<std::uint32_t>(columns);
            const auto e = d + 1;
            out.insert(out.end(), {a, d, b, b, d, e});
        }
    }
}

MeshData MeshBuilder::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Plane: return Plane();
        default: return Lathe(type);
    }
}

// Faces share no vertices, since each corner needs a different normal per face: 6 × 4 = 24
// vertices and 36 indices.
MeshData MeshBuilder::Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // The cross product would be zero if u were parallel to n, which is why the top and bottom
        // faces take x for u instead of y.
        const Vector3 v = Vector3::Cross(n, u);
        const std::uint32_t base = m.vertexCount();
        for (int i = 0; i < 4; ++i) {
            // The two bits of i choose the signs, so corners 0 to 3 run (-,-), (+,-), (-,+), (+,+)
            // along u and v.
            const float su = (i & 1) ? 0.5f : -0.5f;
            const float sv = (i & 2) ? 0.5f : -0.5f;
            m.AddVertex(n * 0.5f + u * su + v * sv, n);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    return m;
}

MeshData MeshBuilder::Plane() {
    MeshData m;
    // Ten cells need 11 × 11 = 121 vertices, at whole coordinates from -5 to 5.
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            m.AddVertex({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, Vector3::up());
        }
    }
    GridIndices(kCells + 1, kCells + 1, m.indices);
    return m;
}

// Places one row of vertices per profile ring, joins the rows as a grid, then adds flat discs
// where the profile is open. Discs get vertices of their own, so the rim keeps a hard edge between
// side and end normals.
MeshData MeshBuilder::Lathe(PrimitiveType type) {
    // A profile (radius, height, profile normal) turned about the y axis.
    struct Ring {
        float radius, y, nr, ny;
    };
    std::vector<Ring> rings;
    std::vector<std::pair<float, bool>> caps;  // (y, faces up)
    switch (type) {
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule: {
            const bool capsule = type == PrimitiveType::Capsule;
            const int half = kSegments / 2;
            for (int i = 0; i <= half; ++i) {
                const float a =
                    -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(half);
                const float offset = capsule ? (a < 0.0f ? -0.5f : 0.5f) : 0.0f;
                rings.push_back({0.5f * std::cos(a), 0.5f * std::sin(a) + offset, std::cos(a), std::sin(a)});
                if (capsule && i == half / 2) {
                    rings.push_back({0.5f, 0.5f, 1.0f, 0.0f});  // the straight middle
                }
            }
            break;
        }
        case PrimitiveType::Cylinder:
            rings = {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}};
            caps = {{-1.0f, false}, {1.0f, true}};
            break;
        case PrimitiveType::Cone: {
            // The side falls 1 while widening 0.5, so its normal is (1, 0.5) divided by the root
            // of 1.25, about (0.894, 0.447). The tip is a full ring of radius 0, whose vertices
            // share a position but keep their own normals.
            const float slant = std::sqrt(1.0f + 0.25f);
            rings = {{0.5f, -0.5f, 1.0f / slant, 0.5f / slant}, {0.0f, 0.5f, 1.0f / slant, 0.5f / slant}};
            caps = {{-0.5f, false}};
            break;
        }
        default: break;
    }
    MeshData m;
    // The first column is repeated at the full turn, so the grid closes without indices that wrap
    // round.
    const int columns = kSegments + 1;
    for (const Ring& r : rings) {
        for (int s = 0; s <= kSegments; ++s) {
            const float t = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            const float c = std::cos(t);
            const float sn = std::sin(t);
            m.AddVertex({r.radius * c, r.y, r.radius * sn}, Vector3(r.nr * c, r.ny, r.nr * sn).Normalized());
        }
    }
    GridIndices(columns, static_cast<int>(rings.size()), m.indices);
    for (auto [y, up] : caps) {
        const Vector3 n = up ? Vector3::up() : Vector3::down();
        // The disc's rim follows its centre: the last step, s = 23, joins centre + 24 to centre +
        // 25, the repeated first point. The radius 0.5 matches the cylinder and the cone's base.
        const std::uint32_t centre = m.vertexCount();
        m.AddVertex({0.0f, y, 0.0f}, n);
        for (int s = 0; s <= kSegments; ++s) {
            const float t = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            m.AddVertex({0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n);
        }
        for (int s = 0; s < kSegments; ++s) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(s);
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
    return m;
}

}  // namespace gw
