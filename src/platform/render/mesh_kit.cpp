/*
 * Builds triangle meshes for simple solids and surfaces from a few dimensions, with hard or
 * smoothed normals and texture coordinates in metres. Build picks the builder for a shape's type,
 * AtDetail turns a shape into a coarser one first, and Primitive holds ready-made meshes. The
 * builders use three techniques: convex polygons sorted into winding order, profiles revolved
 * about y, and outlines or loops swept into bands of quads. Revolved profiles must be walked with
 * the solid on their left, and Extrude needs its outline counter-clockwise before it insets,
 * triangulates or winds it. A builder that produces geometry ends in Touch(), directly or through
 * Revolve, once the last vertex is in place, so that bounds and version describe the finished
 * data.
 */
#include "platform/render/mesh_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gw {
namespace {

// One tolerance serves both lengths (metres) and cross products (areas), so changing it shifts
// point merging, pole detection, ear clipping and the contact tests together.
constexpr float kTiny = 1e-6f;
/// Profile and outline corners sharper than this are hard.
const float kHardCos = std::cos(30.0f * Mathf::Deg2Rad);

// A vector no longer than kTiny becomes zero instead of being divided by a vanishing length. Inset
// relies on this: a corner whose two edge normals cancel gets a zero mitre and stays where it is.
Vector2 Unit(Vector2 v) {
    const float m = v.Magnitude();
    return m > kTiny ? v / m : Vector2{};
}

/// Texture coordinates of a flat face in metres: two axes spanning the face.
Vector2 FaceUv(const Vector3& p, const Vector3& n) {
    // The helper axis must not be parallel to the normal or the cross product below would vanish,
    // so nearly vertical normals switch from y to z.
    const Vector3 up = std::fabs(n.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 t = Vector3::Cross(up, n).Normalized();
    const Vector3 b = Vector3::Cross(n, t);
    // Projecting from the mesh origin rather than from a corner of the face lets coplanar faces
    // continue the same texture without a jump.
    return {Vector3::Dot(p, t), Vector3::Dot(p, b)};
}

/// A flat convex polygon (corners in any order) with one hard normal, fanned into triangles.
void AddConvexPolygon(Mesh& m, std::vector<Vector3> points, const Vector3& normal) {
    // Fewer than three corners span no area, so nothing is added.
    if (points.size() < 3) return;
    Vector3 centre{};
    for (const Vector3& p : points) centre += p;
    centre = centre / static_cast<float>(points.size());
    const Vector3 up = std::fabs(normal.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // t, b and the normal form a right-handed basis, so ascending angle in (t, b) runs
    // counter-clockwise seen from the normal's side. For a normal along +z, t is +x and b is +y.
    const Vector3 t = Vector3::Cross(up, normal).Normalized();
    const Vector3 b = Vector3::Cross(normal, t);
    auto angle = [&](const Vector3& p) {
        const Vector3 d = p - centre;
        return std::atan2(Vector3::Dot(d, b), Vector3::Dot(d, t));
    };
    // Sorting about the centroid gives the right order only because the polygon is convex; a
    // concave outline has to go through Triangulate instead.
    std::sort(points.begin(), points.end(),
              [&](const Vector3& a, const Vector3& c) { return angle(a) < angle(c); });
    // The winding has to agree with the normal, as Mesh requires; the first triangle of the fan is
    // tested and the whole order flipped if it points the other way.
    if (Vector3::Dot(Vector3::Cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f)
        std::reverse(points.begin(), points.end());
    const std::uint32_t base = m.vertexCount();
    for (const Vector3& p : points) m.AddVertex(p, normal, FaceUv(p, normal));
    // The fan shares corner 0, so n corners give n - 2 triangles: a quad becomes (0, 1, 2) and (0,
    // 2, 3).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) m.AddTriangle(base, base + i, base + i + 1);
}

/// One ring of a surface of revolution: radius and height, and the profile normal (radial, up).
struct ProfileVertex {
    // The normal belongs to the ring within one strip, so two strips may hold the same ring with
    // different normals, and that is what makes a hard edge.
    float r, y, nr, ny;
};
using Strip = std::vector<ProfileVertex>;

/// A straight profile segment with its own (hard) normal; a profile walked with the solid on its
/// left has its outward normal (dy, -dr).
Strip Segment(Vector2 a, Vector2 b) {
    // For a wall going straight up, dr is 0 and the normal is (1, 0), away from the axis; walked
    // downwards it is (-1, 0), towards the axis, as a tube's bore needs.
    const Vector2 n = Unit({b.y - a.y, a.x - b.x});
    return {{a.x, a.y, n.x, n.y}, {b.x, b.y, n.x, n.y}};
}

/// Turns each strip about y. Flat strips (caps) get planar texture coordinates, the others u around
/// and v along the profile, both in metres.
void Revolve(Mesh& m, const std::vector<Strip>& strips, int segments) {
    // The first and last columns lie at the same place but carry different u, 0 and the full
    // circumference, so the texture does not run backwards across the last segment.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const Strip& strip : strips) {
        // A single ring has nothing to connect to.
        if (strip.size() < 2) continue;
        bool flat = true;
        for (const ProfileVertex& v : strip) flat = flat && std::fabs(v.y - strip.front().y) < kTiny;
        const std::uint32_t base = m.vertexCount();
        float along = 0.0f;
        for (std::size_t i = 0; i < strip.size(); ++i) {
            const ProfileVertex& v = strip[i];
            if (i > 0) along += Vector2::Distance({v.r, v.y}, {strip[i - 1].r, strip[i - 1].y});
            for (int s = 0; s <= segments; ++s) {
                const float t = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                // The closing column takes the exact cosine and sine of 0, since the float values
                // at 2π differ slightly and the seam positions would no longer coincide with the
                // first column.
                const float c = s == segments ? 1.0f : std::cos(t);
                const float sn = s == segments ? 0.0f : std::sin(t);
                const Vector3 p{v.r * c, v.y, v.r * sn};
                const Vector3 n = Vector3(v.nr * c, v.ny, v.nr * sn).Normalized();
                m.AddVertex(p, n, flat ? Vector2(p.x, p.z) : Vector2(t * v.r, along));
            }
        }
        for (std::size_t i = 0; i + 1 < strip.size(); ++i) {
            // A ring on the axis still has its full set of vertices, all at one point. Of the two
            // triangles per quad, the one with two corners on that point would have no area, so it
            // is left out and the strip closes as a fan. A strip with both rings on the axis has
            // no surface at all.
            const bool poleBelow = strip[i].r < kTiny, poleAbove = strip[i + 1].r < kTiny;
            if (poleBelow && poleAbove) continue;
            // Coincident rings would yield only slivers without area.
            if (std::fabs(strip[i].r - strip[i + 1].r) < kTiny &&
                std::fabs(strip[i].y - strip[i + 1].y) < kTiny)
                continue;
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
                // Rings are stored one after another, so a vertex sits at base + ring * columns +
                // column; a and b are on the lower ring, c and d directly after them on the next
                // ring.
                const std::uint32_t a = base + static_cast<std::uint32_t>(i) * columns + s, b = a + 1;
                const std::uint32_t c = a + columns, d = c + 1;
                if (!poleBelow) m.AddTriangle(a, c, b);
                if (!poleAbove) m.AddTriangle(b, c, d);
            }
        }
    }
    m.Touch();
}

/// Splits a profile polyline into smooth strips at corners sharper than 30°.
std::vector<Strip> SmoothStrips(const std::vector<Vector2>& points) {
    std::vector<Strip> strips;
    std::vector<Vector2> normals;  // per segment
    std::vector<Vector2> pts;
    for (const Vector2& p : points) {
        // Repeated points are merged first, because a segment without length has no direction and
        // its zero normal would make the corner test below call it hard.
        if (pts.empty() || Vector2::Distance(pts.back(), p) > kTiny) pts.push_back(p);
    }
    if (pts.size() < 2) return strips;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        normals.push_back(Unit({pts[i + 1].y - pts[i].y, pts[i].x - pts[i + 1].x}));
    strips.emplace_back();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const bool first = i == 0, last = i + 1 == pts.size();
        if (first || last) {
            // The two ends have a single neighbouring segment, so they take its normal unchanged.
            const Vector2 n = normals[first ? 0 : i - 1];
            strips.back().push_back({pts[i].x, pts[i].y, n.x, n.y});
            continue;
        }
        const Vector2 a = normals[i - 1], b = normals[i];
        // The dot product of the unit normals is the cosine of the bend. A 20° bend gives about
        // 0.94, above cos 30° (about 0.87), and shares one averaged normal; a right angle gives 0
        // and is split.
        if (a.x * b.x + a.y * b.y >= kHardCos) {
            const Vector2 n = Unit(a + b);
            strips.back().push_back({pts[i].x, pts[i].y, n.x, n.y});
        } else {
            // At a hard corner the point is stored twice, ending one strip with the old normal and
            // opening the next with the new one. The surface stays joined in position while the
            // shading breaks.
            strips.back().push_back({pts[i].x, pts[i].y, a.x, a.y});
            strips.emplace_back();
            strips.back().push_back({pts[i].x, pts[i].y, b.x, b.y});
        }
    }
    return strips;
}

// Positive when b lies counter-clockwise from a, and twice the area of the triangle they span. The
// winding, convexity and crossing tests here all depend on this sign.
float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Two segments properly cross when the ends of each lie strictly on opposite sides of the other.
// The remaining cases, an end resting on the other segment or a collinear overlap, are caught by
// onSegment, so mere contact counts too.
bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A near-zero cross product only says that r is on the line through p and q; the box test,
    // widened by kTiny, limits it to the segment itself.
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r, float cross) {
        return std::fabs(cross) < kTiny && std::min(p.x, q.x) - kTiny <= r.x &&
               r.x <= std::max(p.x, q.x) + kTiny && std::min(p.y, q.y) - kTiny <= r.y &&
               r.y <= std::max(p.y, q.y) + kTiny;
    };
    return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) ||
           onSegment(c, d, b, d4);
}

/// The outline moved inwards by `distance` along its corners' mitres (counter-clockwise outline).
std::vector<Vector2> Inset(const std::vector<Vector2>& poly, float distance) {
    const std::size_t n = poly.size();
    std::vector<Vector2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
        // With the outline counter-clockwise, turning an edge direction clockwise by 90° gives its
        // outward side. A clockwise outline would grow instead of shrink, so callers fix the order
        // first.
        const Vector2 e1 = Unit(cur - prev), e2 = Unit(next - cur);
        const Vector2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};  // outward
        const Vector2 mitre = Unit(n1 + n2);
        // Moving a corner by distance / cosHalf shifts both of its edges by exactly distance: at a
        // right angle cosHalf is 0.707, so an inset of 0.1 moves the corner 0.141 along the
        // diagonal. The lower limit of 0.25 caps the move at four times the distance, which takes
        // effect at interior angles below about 29°.
        const float cosHalf = std::max(0.25f, mitre.x * n1.x + mitre.y * n1.y);
        out[i] = cur - mitre * (distance / cosHalf);
    }
    return out;
}

/// Moves a mesh's vertices from `from` on by a rotation given as the images of the unit axes.
void Place(Mesh& m, std::uint32_t from, const Vector3& origin, const Vector3& x, const Vector3& y,
           const Vector3& z) {
    // The three axes must be orthonormal and right-handed. Normals are not rescaled afterwards,
    // and a mirrored set would turn the triangles inside out, since the indices stay as they are.
    // Bounds and version are left to the caller's Touch().
    for (std::uint32_t i = from; i < m.vertexCount(); ++i) {
        const Vector3 p = m.positions[i], n = m.normals[i];
        m.positions[i] = origin + x * p.x + y * p.y + z * p.z;
        m.normals[i] = x * n.x + y * n.y + z * n.z;
    }
}

}  // namespace

// Sums the cross products of successive corners, giving twice the area: positive for
// counter-clockwise order, negative for clockwise, 0 for an empty polygon. The unit square from
// the origin gives 0 + 1 + 1 + 0 = 2.
float MeshKit::SignedArea2(std::span<const Vector2> polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        area += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area;
}

// Compares each pair of edges once, so the cost grows with the square of the corner count. Edges
// that touch without crossing are reported as well.
bool MeshKit::SelfIntersects(std::span<const Vector2> polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            const Vector2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[j], d = polygon[(j + 1) % n];
            if (neighbours) {
                // Neighbours share a corner; they only fail by folding back onto each other.
                const Vector2 shared = j == i + 1 ? b : a;
                // p and q are the far ends of the two edges. They fold back when both lie in the
                // same direction from the shared corner: with shared (1, 0), p (0, 0) and q (0.5,
                // 0), the cross product is 0 and the dot product 0.5. A straight run to q (2, 0)
                // gives -1 and passes.
                const Vector2 p = j == i + 1 ? a : b, q = j == i + 1 ? d : c;
                if (std::fabs(Cross2(p - shared, q - shared)) < kTiny &&
                    (p.x - shared.x) * (q.x - shared.x) + (p.y - shared.y) * (q.y - shared.y) > 0.0f)
                    return true;
                continue;
            }
            if (SegmentsTouch(a, b, c, d)) return true;
        }
    }
    return false;
}

// Ear clipping: cuts off a convex corner that contains no other corner, then repeats on what is
// left. The outline must be counter-clockwise, since a positive cross product is read as convex;
// the triangles come out counter-clockwise too, as indices into the given polygon. Fewer than
// three corners give an empty result.
std::vector<std::uint32_t> MeshKit::Triangulate(std::span<const Vector2> polygon) {
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Points on the border count as inside, so an ear is not cut along a diagonal that has
        // another corner lying on it.
        return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
    };
    // Each pass removes one corner, either as an ear or as the flattest one, so the loop ends
    // whatever the outline looks like.
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::uint32_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross2(b - a, c - b) <= kTiny) continue;  // reflex or flat corner
            bool ear = true;
            for (std::uint32_t k : left) {
                if (k == ia || k == ib || k == ic) continue;
                const Vector2 p = polygon[k];
                // Corners at the same position as one of the ear's own would always count as
                // inside on the border test and could block a valid ear.
                if ((p == a) || (p == b) || (p == c)) continue;
                if (inside(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear (rounding on a nearly degenerate outline): drop the flattest corner.
        std::size_t flattest = 0;
        float best = 1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = polygon[left[(i + n - 1) % n]], b = polygon[left[i]],
                          c = polygon[left[(i + 1) % n]];
            const float area = std::fabs(Cross2(b - a, c - b));
            if (area < best) best = area, flattest = i;
        }
        // A corner with practically no area is dropped without a triangle, so the result can hold
        // fewer than n - 2 triangles.
        if (best > kTiny)
            out.insert(out.end(), {left[(flattest + n - 1) % n], left[flattest], left[(flattest + 1) % n]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

Mesh MeshKit::Box(const Vector3& size, float bevel) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    // The inner box keeps a positive size only while the bevel is less than half of the shortest
    // side.
    const Vector3 inner{h.x - bevel, h.y - bevel, h.z - bevel};
    // One polygon per direction d in {-1, 0, 1}^3: the faces (one axis set), and with a bevel the
    // edge strips (two) and corner triangles (three). Its corners are the inner box's corners on
    // d's side, each pushed out by the bevel along one of d's axes.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const int d[3] = {dx, dy, dz};
                const int axes = (dx != 0) + (dy != 0) + (dz != 0);
                // Without a bevel the edge and corner polygons would shrink to lines and points,
                // so only the 6 faces are built; with one, 12 edge strips and 8 corner triangles
                // join them.
                if (axes == 0 || (axes > 1 && bevel <= 0.0f)) continue;
                std::vector<Vector3> points;
                for (int corner = 0; corner < 8; ++corner) {
                    Vector3 c;
                    bool onSide = true;
                    for (int a = 0; a < 3; ++a) {
                        // Bit a of the corner number selects the sign on axis a, so corner 5
                        // (binary 101) is (+, -, +).
                        const int sign = (corner >> a & 1) ? 1 : -1;
                        if (d[a] != 0 && d[a] != sign) onSide = false;
                        c[a] = static_cast<float>(sign) * inner[a];
                    }
                    if (!onSide) continue;
                    // One point per axis set in d: a face gets 4 corners with 1 point each, an
                    // edge strip 2 with 2, a corner triangle 1 with 3. Neighbouring polygons
                    // compute their common points the same way, so the positions coincide.
                    for (int a = 0; a < 3; ++a) {
                        if (d[a] == 0) continue;
                        Vector3 p = c;
                        p[a] += static_cast<float>(d[a]) * bevel;
                        points.push_back(p);
                    }
                }
                AddConvexPolygon(
                    m, std::move(points),
                    Vector3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz))
                        .Normalized());
            }
        }
    }
    m.Touch();
    return m;
}

// The profile goes outwards along the bottom, up the wall, inwards along the top and down the
// bore, which keeps the solid on its left. Each part is a strip of its own, so the rims stay hard.
// With no inner radius the caps reach the axis and become discs.
Mesh MeshKit::Cylinder(float radius, float height, Caps caps, float innerRadius, int segments) {
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const bool top = caps == Caps::Both || caps == Caps::Top,
               bottom = caps == Caps::Both || caps == Caps::Bottom;
    const float in = innerRadius > 0.0f ? innerRadius : 0.0f;
    std::vector<Strip> strips;
    if (bottom) strips.push_back(Segment({in, y0}, {radius, y0}));
    strips.push_back(Segment({radius, y0}, {radius, y1}));
    if (top) strips.push_back(Segment({radius, y1}, {in, y1}));
    // The bore is built whenever there is an inner radius, whichever caps are chosen.
    if (in > 0.0f) strips.push_back(Segment({in, y1}, {in, y0}));
    Mesh m;
    Revolve(m, strips, segments);
    return m;
}

// Works like Cylinder, but the side is one slanted segment whose normal also holds at the tip:
// radii 0.5 and 0 over height 1 give (0.894, 0.447). A radius of 0 leaves no cap to build at that
// end, and Revolve closes the side as a fan.
Mesh MeshKit::Cone(float radiusBottom, float radiusTop, float height, Caps caps, int segments) {
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const bool top = caps == Caps::Both || caps == Caps::Top,
               bottom = caps == Caps::Both || caps == Caps::Bottom;
    std::vector<Strip> strips;
    if (bottom && radiusBottom > 0.0f) strips.push_back(Segment({0.0f, y0}, {radiusBottom, y0}));
    strips.push_back(Segment({radiusBottom, y0}, {radiusTop, y1}));
    if (top && radiusTop > 0.0f) strips.push_back(Segment({radiusTop, y1}, {0.0f, y1}));
    Mesh m;
    Revolve(m, strips, segments);
    return m;
}

// One smooth strip runs from the south pole to the north pole. The outward normal of a sphere is
// the direction from its centre, so the cosine and sine serve for both position and normal.
Mesh MeshKit::Sphere(float radius, int segments, int rings) {
    Strip strip;
    for (int i = 0; i <= rings; ++i) {
        const float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        // The cosine of π/2 is not exactly 0 in float, so the poles are set onto the axis by hand.
        const float c = (i == 0 || i == rings) ? 0.0f : std::cos(a), s = std::sin(a);
        strip.push_back({radius * c, radius * s, c, s});
    }
    Mesh m;
    Revolve(m, {strip}, segments);
    return m;
}

Mesh MeshKit::Capsule(float radius, float height, int segments) {
    // The height includes both round ends: radius 0.5 and height 2 put the hemisphere centres at y
    // = -0.5 and 0.5. A height below the diameter is treated as equal to it, which gives a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int quarter = std::max(2, segments / 4);
    Strip strip;
    for (int i = 0; i <= quarter; ++i) {
        const float a =
            -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(quarter);
        const float c = i == 0 ? 0.0f : std::cos(a), s = std::sin(a);
        strip.push_back({radius * c, -half + radius * s, c, s});
    }
    // The lower half ends on its equator. With a straight part, the upper equator is a second ring
    // and the pair forms the wall; without one it would repeat the same ring, so it is skipped.
    for (int i = half > kTiny ? 0 : 1; i <= quarter; ++i) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(quarter);
        const float c = i == quarter ? 0.0f : std::cos(a), s = std::sin(a);
        strip.push_back({radius * c, half + radius * s, c, s});
    }
    Mesh m;
    Revolve(m, {strip}, segments);
    return m;
}

// The upright face is at -z and the slope falls towards +z. AddConvexPolygon sorts the corners, so
// the order in which they are listed does not matter.
Mesh MeshKit::Wedge(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    Mesh m;
    // The cross-section in (y, z): back bottom, back top, front bottom.
    const Vector2 back{-h.y, -h.z}, top{h.y, -h.z}, front{-h.y, h.z};
    auto at = [](float x, Vector2 yz) { return Vector3(x, yz.x, yz.y); };
    AddConvexPolygon(m, {at(-h.x, back), at(h.x, back), at(-h.x, front), at(h.x, front)}, Vector3::down());
    AddConvexPolygon(m, {at(-h.x, back), at(h.x, back), at(-h.x, top), at(h.x, top)}, Vector3::back());
    // The slope runs along (-h.y, h.z) in (y, z), and (h.z, h.y) is perpendicular to it. For size
    // (1, 1, 2) the normal is (0, 0.894, 0.447).
    AddConvexPolygon(m, {at(-h.x, top), at(h.x, top), at(-h.x, front), at(h.x, front)},
                     Vector3(0.0f, h.z, h.y).Normalized());
    AddConvexPolygon(m, {at(h.x, back), at(h.x, top), at(h.x, front)}, Vector3::right());
    AddConvexPolygon(m, {at(-h.x, back), at(-h.x, top), at(-h.x, front)}, Vector3::left());
    m.Touch();
    return m;
}

Mesh MeshKit::Extrude(std::span<const Vector2> outline, float depth, float bevel) {
    Mesh m;
    std::vector<Vector2> poly(outline.begin(), outline.end());
    if (poly.size() < 3) return m;
    // Side winding, Inset and Triangulate all assume counter-clockwise order, so a clockwise
    // outline is turned round once here.
    if (SignedArea2(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
    const std::size_t n = poly.size();
    const float hz = depth * 0.5f;
    // The outline at one depth. Layers hold the same number of points in the same order, so point
    // i of one joins point i of the next.
    struct Layer {
        std::vector<Vector2> points;
        float z;
    };
    std::vector<Layer> layers;
    if (bevel > 0.0f) {
        const std::vector<Vector2> inset = Inset(poly, bevel);
        // Depth 0.2 with bevel 0.05 gives layers at z = -0.1, -0.05, 0.05 and 0.1. The depth must
        // be at least twice the bevel for them to stay in ascending order.
        layers = {{inset, -hz}, {poly, -hz + bevel}, {poly, hz - bevel}, {inset, hz}};
    } else {
        layers = {{poly, -hz}, {poly, hz}};
    }
    // The extra entry holds the full perimeter, so the last edge ends there instead of jumping
    // back to u = 0. Bevel bands reuse the lengths of the full outline, which keeps their texture
    // lined up with the straight sides.
    std::vector<float> along(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        along[i + 1] = along[i] + Vector2::Distance(poly[i], poly[(i + 1) % n]);

    for (std::size_t k = 0; k + 1 < layers.size(); ++k) {
        const Layer &lo = layers[k], &hi = layers[k + 1];
        auto low = [&](std::size_t i) { return Vector3(lo.points[i % n].x, lo.points[i % n].y, lo.z); };
        auto high = [&](std::size_t i) { return Vector3(hi.points[i % n].x, hi.points[i % n].y, hi.z); };
        std::vector<Vector3> faceNormals(n);
        for (std::size_t i = 0; i < n; ++i)
            faceNormals[i] = Vector3::Cross(low(i + 1) - low(i), high(i) - low(i)).Normalized();
        // Normals are blended around the outline where neighbouring faces bend by 30° or less, but
        // not from band to band, so a bevel keeps crisp borders. At a sharper corner each side
        // uses the normal of its own edge.
        auto cornerNormal = [&](std::size_t corner, std::size_t edge) {
            const Vector3 a = faceNormals[(corner + n - 1) % n], b = faceNormals[corner % n];
            return Vector3::Dot(a, b) >= kHardCos ? (a + b).Normalized() : faceNormals[edge];
        };
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 na = cornerNormal(i, i), nb = cornerNormal(i + 1, i);
            const std::uint32_t a = m.AddVertex(low(i), na, {along[i], lo.z});
            const std::uint32_t b = m.AddVertex(low(i + 1), nb, {along[i + 1], lo.z});
            const std::uint32_t c = m.AddVertex(high(i), na, {along[i], hi.z});
            const std::uint32_t d = m.AddVertex(high(i + 1), nb, {along[i + 1], hi.z});
            m.AddTriangle(a, b, c);
            m.AddTriangle(b, d, c);
        }
    }
    const std::vector<Vector2>& cap = layers.back().points;
    // Both ends have the same outline, so one triangulation serves them; the back swaps two
    // indices to face the other way.
    const std::vector<std::uint32_t> triangles = Triangulate(cap);
    for (int side = 0; side < 2; ++side) {
        const bool front = side == 0;
        const float z = front ? hz : -hz;
        const Vector3 normal = front ? Vector3::forward() : Vector3::back();
        const std::uint32_t base = m.vertexCount();
        for (const Vector2& p : cap) m.AddVertex({p.x, p.y, z}, normal, p);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (front)
                m.AddTriangle(base + triangles[t], base + triangles[t + 1], base + triangles[t + 2]);
            else
                m.AddTriangle(base + triangles[t], base + triangles[t + 2], base + triangles[t + 1]);
        }
    }
    m.Touch();
    return m;
}

// The result is counter-clockwise even when the outline was not, so its points can be in the
// reverse of the given order. With fewer than three points the outline is returned unchanged.
std::vector<Vector2> MeshKit::InsetOutline(std::span<const Vector2> outline, float distance) {
    std::vector<Vector2> poly(outline.begin(), outline.end());
    if (poly.size() < 3) return poly;
    if (SignedArea2(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
    return Inset(poly, distance);
}

// Points are (radius, height). The profile (1, 0), (1, 2) gains (0, 0) and (0, 2), has a doubled
// area of 4 and so keeps its direction, and SmoothStrips splits it at the right angles into bottom
// disc, wall and top disc.
Mesh MeshKit::Lathe(std::span<const Vector2> profile, int segments) {
    std::vector<Vector2> points(profile.begin(), profile.end());
    Mesh m;
    if (points.size() < 2) return m;
    // Ends off the axis are closed by flat caps (hard corners unless the profile runs flat there).
    if (points.front().x > kTiny) points.insert(points.begin(), Vector2(0.0f, points.front().y));
    if (points.back().x > kTiny) points.emplace_back(0.0f, points.back().y);
    // Closed along the axis, a profile walked bottom to top runs counter-clockwise in (radius, y);
    // one given top to bottom is walked the other way so the surface still faces out.
    if (SignedArea2(points) < 0.0f) std::reverse(points.begin(), points.end());
    Revolve(m, SmoothStrips(points), segments);
    return m;
}

Mesh MeshKit::Track(float length, float radius, float width, float thickness, int links, int segments) {
    // The inner loop: a stadium around two wheels, walked forward along the bottom, up round the
    // front wheel, back along the top and down round the back one. Points are (z, y).
    struct Sample {
        // A point on the inner loop with its unit outward normal. The outer loop is p + n *
        // thickness, so one list describes both and their samples match one to one.
        Vector2 p, n;
    };
    std::vector<Sample> loop;
    const float hl = length * 0.5f;
    loop.push_back({{-hl, -radius}, {0.0f, -1.0f}});
    for (int wheel = 0; wheel < 2; ++wheel) {
        const float centre = wheel == 0 ? hl : -hl;
        const float start = wheel == 0 ? -Mathf::PI * 0.5f : Mathf::PI * 0.5f;
        for (int j = 0; j <= segments; ++j) {
            // The loop holds 2 * segments + 2 samples, for example 18 with 8 segments; indices
            // wrap from the last to the first, so repeating the start would add an edge without
            // length.
            if (wheel == 1 && j == segments) break;  // the loop's first sample
            const float a = start + Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const Vector2 n{std::cos(a), std::sin(a)};
            loop.push_back({Vector2(centre, 0.0f) + n * radius, n});
        }
    }
    const std::size_t count = loop.size();
    const float hx = width * 0.5f;
    // Loop points are (z, y), so the components swap places on the way to 3D.
    auto at = [](float x, Vector2 zy) { return Vector3(x, zy.y, zy.x); };
    Mesh m;
    // Outer (outward normals) and inner (facing the wheels) surfaces.
    for (int surface = 0; surface < 2; ++surface) {
        const bool outer = surface == 0;
        const float offset = outer ? thickness : 0.0f;
        // Each surface measures its own length along the loop, as the outer one is longer on the
        // bends. Quads do not share vertices, so v can reach the full length at the closing edge.
        float v = 0.0f;
        for (std::size_t j = 0; j < count; ++j) {
            const Sample &s0 = loop[j], &s1 = loop[(j + 1) % count];
            const Vector2 p0 = s0.p + s0.n * offset, p1 = s1.p + s1.n * offset;
            const float v1 = v + Vector2::Distance(p0, p1);
            const Vector3 n0 = at(0.0f, outer ? s0.n : -s0.n), n1 = at(0.0f, outer ? s1.n : -s1.n);
            const std::uint32_t a = m.AddVertex(at(-hx, p0), n0, {-hx, v});
            const std::uint32_t b = m.AddVertex(at(-hx, p1), n1, {-hx, v1});
            const std::uint32_t c = m.AddVertex(at(hx, p0), n0, {hx, v});
            const std::uint32_t d = m.AddVertex(at(hx, p1), n1, {hx, v1});
            // The inner surface looks the other way, so both its normals and its winding are
            // reversed.
            if (outer) {
                m.AddTriangle(a, c, b);
                m.AddTriangle(b, c, d);
            } else {
                m.AddTriangle(a, b, c);
                m.AddTriangle(b, d, c);
            }
            v = v1;
        }
    }
    // The two sides, flat rings between the loops.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? hx : -hx;
        const Vector3 normal = side == 0 ? Vector3::right() : Vector3::left();
        const std::uint32_t base = m.vertexCount();
        for (const Sample& s : loop) {
            const Vector2 o = s.p + s.n * thickness;
            m.AddVertex(at(x, s.p), normal, s.p);
            m.AddVertex(at(x, o), normal, o);
        }
        for (std::uint32_t j = 0; j < count; ++j) {
            const std::uint32_t k = (j + 1) % static_cast<std::uint32_t>(count);
            // Each sample added two vertices, inner then outer, so sample j starts at base + 2 *
            // j. The normal is constant across a side, so neighbouring quads can share them.
            const std::uint32_t a = base + 2 * j, b = base + 2 * k, c = a + 1, d = b + 1;
            if (side == 0) {
                m.AddTriangle(a, b, c);
                m.AddTriangle(b, d, c);
            } else {
                m.AddTriangle(a, c, b);
                m.AddTriangle(b, c, d);
            }
        }
    }
    // Raised shoes: short boxes standing on the outer loop, sunk a little so they meet it on the bends.
    if (links > 0) {
        const float outerRadius = radius + thickness;
        const float perimeter = 2.0f * length + 2.0f * Mathf::PI * outerRadius;
        const float pitch = perimeter / static_cast<float>(links);
        const float shoe = pitch * 0.45f, rise = thickness * 0.5f;
        // A flat shoe is tangent to the bend at its middle, and the curve drops away by about
        // shoe² / (8 * outerRadius) at its ends. Sinking by that plus 0.3 of the thickness keeps
        // the ends embedded: with shoe 0.147, outer radius 0.4 and thickness 0.1, that is 0.03 +
        // 0.007 = 0.037.
        const float sink = thickness * 0.3f + shoe * shoe / (8.0f * outerRadius);
        const Mesh box = Box({width, rise + sink, shoe});
        for (int k = 0; k < links; ++k) {
            // Where the shoe's middle is along the outer loop, and the loop's normal there.
            float s = (static_cast<float>(k) + 0.5f) * pitch;
            Vector2 p, n;
            const float arc = Mathf::PI * outerRadius;
            // s runs from the rear end of the bottom through the front bend, the top and the rear
            // bend. Each failed test has already subtracted its stretch, so the order of the
            // branches matters and s ends up relative to the stretch it falls in.
            if (s < length) {
                p = {-hl + s, -outerRadius}, n = {0.0f, -1.0f};
            } else if ((s -= length) < arc) {
                const float a = -Mathf::PI * 0.5f + s / outerRadius;
                n = {std::cos(a), std::sin(a)}, p = Vector2(hl, 0.0f) + n * outerRadius;
            } else if ((s -= arc) < length) {
                p = {hl - s, outerRadius}, n = {0.0f, 1.0f};
            } else {
                s -= length;
                const float a = Mathf::PI * 0.5f + s / outerRadius;
                n = {std::cos(a), std::sin(a)}, p = Vector2(-hl, 0.0f) + n * outerRadius;
            }
            const Vector2 tangent{-n.y, n.x};
            // Recomputed because the branches above have used up s.
            const float middle = (static_cast<float>(k) + 0.5f) * pitch;
            const std::uint32_t from = m.vertexCount();
            m.Append(box, Vector3::zero(), Quaternion::identity(), Vector3::one());
            // Local y along the loop's normal, z along the loop, x = y × z (a proper rotation).
            const Vector3 y = at(0.0f, n), z = at(0.0f, tangent);
            // The box is centred on its origin, so shifting it by half of (rise - sink) makes it
            // reach from sink below the loop to rise above it.
            Place(m, from, at(0.0f, p + n * ((rise - sink) * 0.5f)), Vector3::Cross(y, z), y, z);
            for (std::uint32_t i = from; i < m.vertexCount(); ++i) {
                const Vector3 local = m.positions[i] - at(0.0f, p);
                // Replaces the box's own coordinates, now that the vertices are in place, with x
                // across and distance along the outer loop, matching how the outer surface is
                // mapped.
                m.uvs[i] = {m.positions[i].x, middle + Vector3::Dot(local, z)};
            }
        }
    }
    m.Touch();
    return m;
}

Mesh MeshKit::Plane(const Vector2& size) {
    Mesh m;
    // Cells are at most a metre wide until the limit of 64 is reached: 10 m gives 10 cells, 0.3 m
    // gives 1, and 200 m gives 64 cells of 3.125 m.
    const int cx = std::clamp(static_cast<int>(std::ceil(size.x)), 1, 64);
    const int cz = std::clamp(static_cast<int>(std::ceil(size.y)), 1, 64);
    for (int j = 0; j <= cz; ++j) {
        for (int i = 0; i <= cx; ++i) {
            const float x = size.x * (static_cast<float>(i) / static_cast<float>(cx) - 0.5f);
            const float z = size.y * (static_cast<float>(j) / static_cast<float>(cz) - 0.5f);
            m.AddVertex({x, 0.0f, z}, Vector3::up(), {x, z});
        }
    }
    const auto columns = static_cast<std::uint32_t>(cx + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cz); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cx); ++i) {
            const std::uint32_t a = j * columns + i, b = a + 1, c = a + columns, d = c + 1;
            // Going from +z to +x turns the triangles upwards, in line with the normals. There is
            // no underside, so the plane is an open mesh.
            m.AddTriangle(a, c, b);
            m.AddTriangle(b, c, d);
        }
    }
    m.Touch();
    return m;
}

// Passes each builder just the fields it uses; a plane reads its extent along z from size.y.
Mesh MeshKit::Build(const MeshShape& s) {
    switch (s.type) {
        case MeshType::Box: return Box(s.size, s.bevel);
        case MeshType::Cylinder: return Cylinder(s.radius, s.height, s.caps, s.innerRadius, s.segments);
        case MeshType::Cone: return Cone(s.radiusBottom, s.radiusTop, s.height, s.caps, s.segments);
        case MeshType::Sphere: return Sphere(s.radius, s.segments, s.rings);
        case MeshType::Capsule: return Capsule(s.radius, s.height, s.segments);
        case MeshType::Wedge: return Wedge(s.size);
        case MeshType::Extrude: return Extrude(s.points, s.depth, s.bevel);
        case MeshType::Lathe: return Lathe(s.points, s.segments);
        case MeshType::Track: return Track(s.length, s.radius, s.width, s.thickness, s.links, s.segments);
        case MeshType::Plane: return Plane({s.size.x, s.size.y});
    }
    // A type value outside the listed cases yields an empty mesh.
    return {};
}

// Returns the shape itself at full detail, otherwise a copy with fewer segments and rings and no
// bevel. Other fields, such as the overall size and a track's links, stay the same.
MeshShape MeshKit::AtDetail(const MeshShape& shape, MeshDetail detail) {
    if (detail == MeshDetail::Full) return shape;
    const bool far = detail == MeshDetail::Far;
    const bool tiny = detail == MeshDetail::Tiny;
    const int divisor = tiny ? 8 : (far ? 4 : 2);
    auto cut = [divisor](int count, int floor) {
        // Divides rounding up, holds the result at the floor, but does not raise a count that was
        // already lower: 5 segments with floor 6 stay 5.
        return std::min(count, std::max(floor, (count + divisor - 1) / divisor));
    };
    MeshShape out = shape;
    const bool track = shape.type == MeshType::Track;
    // 24 segments become 12, 6 and 3 at divisors 2, 4 and 8. A track has lower floors because its
    // segments span one half-circle bend, while the other round shapes spread theirs over a full
    // turn.
    out.segments = cut(shape.segments, tiny ? (track ? 2 : 3) : (track ? (far ? 2 : 3) : (far ? 4 : 6)));
    out.rings = cut(shape.rings, tiny ? 2 : (far ? 3 : 4));
    // Dropping the bevel takes a box from 26 polygons to 6 and an extrusion from three side bands
    // to one.
    out.bevel = 0.0f;
    return out;
}

const Mesh& MeshKit::Primitive(PrimitiveType type) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and the ids stay the same. C++ guarantees that this initialisation runs once even with
    // several threads. The enumerators index the array directly, so a new one needs a larger array
    // and its own entry.
    static const std::array<Mesh, 6> meshes = [] {
        std::array<Mesh, 6> out;
        out[static_cast<std::size_t>(PrimitiveType::Box)] = Box({1.0f, 1.0f, 1.0f});
        out[static_cast<std::size_t>(PrimitiveType::Cylinder)] = Cylinder(0.5f, 2.0f);
        out[static_cast<std::size_t>(PrimitiveType::Sphere)] = Sphere(0.5f);
        out[static_cast<std::size_t>(PrimitiveType::Capsule)] = Capsule(0.5f, 2.0f);
        out[static_cast<std::size_t>(PrimitiveType::Plane)] = Plane({10.0f, 10.0f});
        out[static_cast<std::size_t>(PrimitiveType::Cone)] = Cone(0.5f, 0.0f, 1.0f);
        return out;
    }();
    // A value past the end is clamped to the last entry instead of reading outside the array.
    return meshes[std::min<std::size_t>(static_cast<std::size_t>(type), meshes.size() - 1)];
}

}  // namespace gw
