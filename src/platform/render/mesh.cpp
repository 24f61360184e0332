#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace gw {

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Mesh::Mesh(const Mesh& o)
    : positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      indices(o.indices),
      bounds(o.bounds),
      id(NextId()),
      version(o.version) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    indices = o.indices;
    bounds = o.bounds;
    ++version;
    return *this;
}

std::uint32_t Mesh::AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::Append(const Mesh& other, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const bool wasEmpty = positions.empty();
    const Vector3 inverseScale{scale.x != 0.0f ? 1.0f / scale.x : 0.0f,
                               scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                               scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        const Vector3& p = other.positions[i];
        positions.push_back(position + rotation * Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z));
        const Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::up();
        normals.push_back(
            (rotation * Vector3(n.x * inverseScale.x, n.y * inverseScale.y, n.z * inverseScale.z))
                .Normalized());
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{});
    }
    // A mirroring scale turns the winding inside out: swap two corners to keep it outward.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                            c = base + other.indices[i + 2];
        if (mirrored)
            AddTriangle(a, c, b);
        else
            AddTriangle(a, b, c);
    }
    // Grow the bounds by the appended vertices only: a model merged from many parts appends
    // hundreds of times, and a full recount each time made merging quadratic.
    if (positions.size() > base) {
        Vector3 lo = wasEmpty ? positions[base] : bounds.min();
        Vector3 hi = wasEmpty ? positions[base] : bounds.max();
        for (std::size_t i = base; i < positions.size(); ++i) {
            const Vector3& p = positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    ++version;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = Bounds{};
        return;
    }
    Vector3 lo = positions.front(), hi = positions.front();
    for (const Vector3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Touch() {
    RecalculateBounds();
    ++version;
}

}  // namespace gw
