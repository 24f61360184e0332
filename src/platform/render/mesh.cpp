/*
 * Holds triangle geometry in parallel vertex arrays plus an index list, and offers merging, bounds
 * and a test for closed surfaces. Every mesh has its own id, while version counts changes to its
 * content. Append and assignment update bounds and version themselves; after AddVertex or direct
 * edits, Touch must be called to bring both up to date.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

namespace gw {

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters, not the order relative to other
    // memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The copy is a separate mesh and takes a fresh id, so the two can change independently without
// being confused.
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
    // The id stays and the version rises, marking this as the same mesh with new content.
    // Self-assignment returns earlier and leaves the version alone.
    ++version;
    return *this;
}

// Pushing to all three arrays together keeps them the same length; the returned index is what
// triangles refer to.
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
    // Normals scale by the inverse to stay perpendicular to a stretched surface: with scale (2, 1,
    // 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. A zero scale gives 0 instead of
    // a division by zero.
    const Vector3 inverseScale{scale.x != 0.0f ? 1.0f / scale.x : 0.0f,
                               scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                               scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        const Vector3& p = other.positions[i];
        positions.push_back(position + rotation * Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z));
        // Missing normals become up and missing uvs zero, so the arrays stay in step.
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
        // An empty mesh starts from its first new vertex, or its old bounds would be included.
        // Otherwise bounds must already cover the existing vertices, as they are not visited
        // again.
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

// True when every edge is walked equally often in both directions and no face points against its
// vertex normals; an empty mesh is not closed.
bool Mesh::IsClosed() const {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    // Weld: vertices split for hard normals or seams are one corner of the surface.
    std::unordered_map<std::uint64_t, std::uint32_t> corners;
    std::vector<std::uint32_t> corner(positions.size());
    // Rounds to steps of 0.0001, so 0.12341 and 0.12344 both fall in cell 1234. Each axis keeps 21
    // bits, letting three share one 64-bit key.
    auto cell = [](float v) { return static_cast<std::uint64_t>(std::llround(v * 1e4f) & 0x1fffff); };
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3& p = positions[i];
        const std::uint64_t key = cell(p.x) | cell(p.y) << 21 | cell(p.z) << 42;
        corner[i] = corners.emplace(key, static_cast<std::uint32_t>(corners.size())).first->second;
    }
    // Each undirected edge: +1 for every walk from its lower corner, -1 for every walk back.
    std::unordered_map<std::uint64_t, int> balance;
    // If one triangle walks 2 to 5 and its neighbour 5 to 2, the shared edge gets +1 and -1 and
    // balances at 0.
    auto walk = [&balance](std::uint32_t from, std::uint32_t to) {
        if (from < to)
            ++balance[static_cast<std::uint64_t>(from) << 32 | to];
        else
            --balance[static_cast<std::uint64_t>(to) << 32 | from];
    };
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const std::uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= positions.size() || i1 >= positions.size() || i2 >= positions.size()) return false;
        const std::uint32_t a = corner[i0], b = corner[i1], c = corner[i2];
        if (a == b || b == c || a == c) continue;  // no area: hides nothing, shows nothing
        // The cross product follows the winding, so a shell wound inside out against its normals
        // is rejected even if its edges balance.
        const Vector3 face = Vector3::Cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
        if (i2 < normals.size() && Vector3::Dot(face, normals[i0] + normals[i1] + normals[i2]) < 0.0f)
            return false;
        walk(a, b), walk(b, c), walk(c, a);
    }
    // An open border leaves an edge at 1 or -1, and two neighbours wound in opposite senses leave
    // 2 or -2.
    return std::all_of(balance.begin(), balance.end(), [](const auto& edge) { return edge.second == 0; });
}

void Mesh::Touch() {
    RecalculateBounds();
    ++version;
}

}  // namespace gw
