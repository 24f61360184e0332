/*
 * Generated meshes are checked by geometry and not against stored data. Helpers weld vertices by
 * position, pair up the edges, sum the enclosed volume and compare winding with normals; the tests
 * run them over a table of shapes whose volumes follow from formulas. Further tests cover merging,
 * reduced detail, the shared primitives, hard and smooth normals, texture scale and triangulation.
 * The helpers read mesh arrays by index, so the main shape test first makes sure those arrays have
 * equal lengths.
 */
#include "platform/render/mesh_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

/// Positions welded to 0.1 mm, so vertices split for hard normals or texture seams count as one.
std::vector<int> Weld(const Mesh& mesh) {
    // Maps a rounded position to its number. Numbers are handed out from 0 in order of first
    // appearance, and the result has one entry for each vertex of the mesh.
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : mesh.positions) {
        const auto key =
            std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        // emplace leaves an existing entry alone and returns it either way, so a repeated position
        // gets its first number. The size passed in is the one before insertion, which is the next
        // free number.
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

/// Every directed edge is met exactly once, and its reverse once: closed and consistently wound.
std::string ClosedProblem(const Mesh& mesh) {
    // Edges are compared by welded numbers; by raw indices, the split vertices along a hard edge
    // would look like a gap.
    const std::vector<int> id = Weld(mesh);
    std::map<std::pair<int, int>, int> edges;
    // Writing the bound as t + 2 < size avoids subtracting from an unsigned size, which would wrap
    // round for an empty mesh.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int a = id[mesh.indices[t]], b = id[mesh.indices[t + 1]], c = id[mesh.indices[t + 2]];
        // Two corners at one place give the triangle no area and an edge from a point to itself,
        // so it is reported before the edges are counted.
        if (a == b || b == c || a == c) return "degenerate triangle " + std::to_string(t / 3);
        // Direction matters: two neighbours wound alike walk their common edge in opposite
        // directions, so each directed edge should appear once.
        ++edges[{a, b}], ++edges[{b, c}], ++edges[{c, a}];
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A count of 2 means two triangles walk the edge the same way, through a turned neighbour
        // or a doubled surface. A missing reverse means a hole.
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " used " +
                   std::to_string(count) + " times, reversed " +
                   std::to_string(reverse == edges.end() ? 0 : reverse->second);
    }
    // An empty text stands for no problem, so comparing with it prints the faulty edge when a test
    // fails.
    return "";
}

// Adds up the signed tetrahedra between the origin and each triangle, each being Dot(a, Cross(b,
// c)) / 6. For a closed mesh the parts outside cancel, and the sum is positive when the triangles
// face outward. It is summed in double so that many small terms keep their precision.
float SignedVolume(const Mesh& mesh) {
    double volume = 0.0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3 &a = mesh.positions[mesh.indices[t]], &b = mesh.positions[mesh.indices[t + 1]],
                      &c = mesh.positions[mesh.indices[t + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return static_cast<float>(volume / 6.0);
}

/// Triangles whose winding (Cross(b - a, c - a)) disagrees with their stored normals.
int WrongWay(const Mesh& mesh) {
    int wrong = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 face =
            Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // The three corner normals are added so that smooth shading, where none of them equals the
        // face direction, still gives a fair comparison. A triangle without area yields 0 and is
        // counted as wrong too.
        if (Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0.0f) ++wrong;
    }
    return wrong;
}

// A built mesh with what is expected of it. The volume is left at 0 for open meshes, where it
// means nothing, and for shapes without a simple formula.
struct ShapeCase {
    const char* name;
    Mesh mesh;
    bool closed;
    float volume;  ///< expected, within 3%; 0 = not checked
};

// An L of three unit squares, listed counter-clockwise, so extruding it by 1 encloses a volume of
// 3.
const std::vector<Vector2> kEll = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// Built from kEll and so placed after it: globals in one file are initialised from top to bottom.
const std::vector<Vector2> kEllClockwise(kEll.rbegin(), kEll.rend());
// Lathe profiles give radius as x and height as y. This one is a straight wall up to height 1 that
// then narrows to half the radius at 1.5.
const std::vector<Vector2> kCup = {{1, 0}, {1, 1}, {0.5f, 1.5f}};
const std::vector<Vector2> kCupUpsideDown(kCup.rbegin(), kCup.rend());
// Starts and ends on the axis, where the radius is 0, so both ends close in a point and need no
// cap.
const std::vector<Vector2> kSpindle = {{0, 0}, {1, 0.5f}, {0, 1}};

// Builds the table anew on each call. Outlines and profiles appear in both directions because the
// result must face outward whichever way they were given.
std::vector<ShapeCase> Shapes() {
    const float pi = Mathf::PI;
    // Some volumes worked out: the bevelled box loses 2 * 0.01 * 5.4 = 0.108 of its 6. The frustum
    // uses 1 + 0.5 + 0.25 = 1.75, and the narrowing top of the cup uses the same factor. The
    // capsule's height of 2 includes both caps, leaving a straight part of 1. The track has two
    // runs of 2 m by 0.1 m, which is 0.4, plus a ring between radii 0.5 and 0.6, all times the
    // width of 0.6.
    return {
        {"box", MeshKit::Box({2, 1, 3}), true, 6.0f},
        {"bevelled box", MeshKit::Box({2, 1, 3}, 0.1f), true, 6.0f - 2 * 0.01f * (6.0f - 0.6f)},
        {"cylinder", MeshKit::Cylinder(0.5f, 2.0f), true, pi * 0.25f * 2.0f},
        {"tube", MeshKit::Cylinder(1.0f, 1.0f, Caps::Both, 0.5f), true, pi * 0.75f},
        {"open tube", MeshKit::Cylinder(1.0f, 1.0f, Caps::None, 0.5f), false, 0},
        {"cylinder capped on top", MeshKit::Cylinder(1.0f, 1.0f, Caps::Top), false, 0},
        {"cone", MeshKit::Cone(1.0f, 0.0f, 2.0f), true, pi * 2.0f / 3.0f},
        {"frustum", MeshKit::Cone(1.0f, 0.5f, 1.0f), true, pi / 3.0f * 1.75f},
        {"sphere", MeshKit::Sphere(1.0f, 32, 16), true, 4.0f / 3.0f * pi},
        {"capsule", MeshKit::Capsule(0.5f, 2.0f), true, pi * 0.25f + 4.0f / 3.0f * pi * 0.125f},
        {"capsule that is a ball", MeshKit::Capsule(0.5f, 1.0f), true, 4.0f / 3.0f * pi * 0.125f},
        {"wedge", MeshKit::Wedge({1, 2, 3}), true, 3.0f},
        {"extruded L", MeshKit::Extrude(kEll, 1.0f), true, 3.0f},
        {"extruded L, clockwise", MeshKit::Extrude(kEllClockwise, 1.0f), true, 3.0f},
        {"bevelled extruded L", MeshKit::Extrude(kEll, 1.0f, 0.1f), true, 0},
        {"lathe cup", MeshKit::Lathe(kCup), true, pi + pi * 0.5f / 3.0f * 1.75f},
        {"lathe cup given top to bottom", MeshKit::Lathe(kCupUpsideDown), true,
         pi + pi * 0.5f / 3.0f * 1.75f},
        {"pointed lathe", MeshKit::Lathe(kSpindle), true, pi / 3.0f},
        {"track", MeshKit::Track(2.0f, 0.5f, 0.6f, 0.1f, 0), true, 0.6f * (0.4f + pi * (0.36f - 0.25f))},
        {"track with shoes", MeshKit::Track(2.0f, 0.5f, 0.6f, 0.1f, 24), true, 0},
        {"plane", MeshKit::Plane({4, 2}), false, 0},
    };
}

TEST(MeshKitTest, ShapesAreClosedWithOutwardNormalsAndTheStatedWinding) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const Mesh& m = shape.mesh;
        ASSERT_GT(m.triangleCount(), 0u);
        // The checks below read normals by position index, so a shorter array would be read past
        // its end; hence ASSERT and not EXPECT.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        for (const Vector3& n : m.normals) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-3f);
        EXPECT_EQ(WrongWay(m), 0);
        EXPECT_EQ(m.IsClosed(), shape.closed) << "the renderer culls the back faces of closed meshes only";
        if (shape.closed) {
            EXPECT_EQ(ClosedProblem(m), "");
            // Paired edges only prove consistent winding. A mesh turned completely inside out
            // would pass that check and fail this one.
            EXPECT_GT(SignedVolume(m), 0.0f);
        }
        if (shape.volume > 0.0f) {
            // Round shapes are built from flat faces and so enclose slightly less than the
            // formula; 3% leaves room for that.
            EXPECT_NEAR(SignedVolume(m), shape.volume, shape.volume * 0.03f);
        }
    }
}

TEST(MeshKitTest, MergedClosedShapesStayClosedAndOneTurnedTriangleOpensAMesh) {
    Mesh merged;  // two boxes face to face share edges walked the same way by both
    merged.Append(MeshKit::Box({1, 1, 1}), {0, 0, 0}, Quaternion::identity(), {1, 1, 1});
    merged.Append(MeshKit::Box({1, 1, 1}), {1, 0, 0}, Quaternion::identity(), {1, 1, 1});
    // The scale of -1 mirrors the cylinder, which reverses its winding unless Append turns the
    // triangles back.
    merged.Append(MeshKit::Cylinder(0.5f, 1.0f), {0, 1, 0}, Quaternion::identity(), {-1, 1, 1});
    EXPECT_TRUE(merged.IsClosed());

    Mesh turned = MeshKit::Box({1, 1, 1});
    // Swapping two corners turns one triangle over, so its three edges now run the same way as
    // those of its neighbours.
    std::swap(turned.indices[1], turned.indices[2]);
    EXPECT_FALSE(turned.IsClosed());

    Mesh inside = MeshKit::Box({1, 1, 1});  // closed, but every normal points in
    for (Vector3& n : inside.normals) n = n * -1.0f;
    EXPECT_FALSE(inside.IsClosed());
}

// Each level divides the counts and then applies a floor that depends on the shape, but the result
// never exceeds the count asked for.
TEST(MeshKitTest, CoarserDetailCutsSegmentsAndRingsDownToFloorsAndDropsBevels) {
    struct Case {
        MeshDetail detail;
        MeshType type;
        int segments, rings;
        int cutSegments, cutRings;
    };
    // Low halves and rounds up, so 7 rings become 4. Nine segments would give 5 but are lifted to
    // the cylinder's floor of 6, while a lathe of 5 stays at 5 because the floor may not add
    // segments. Far takes a quarter: 24 becomes 6, and 10 is lifted to 4. Tracks have lower
    // floors, so 10 segments become 5, 3 and 2 from Low to Tiny.
    const Case cases[] = {
        {MeshDetail::Full, MeshType::Cylinder, 24, 12, 24, 12},
        {MeshDetail::Low, MeshType::Cylinder, 24, 12, 12, 6},
        {MeshDetail::Low, MeshType::Cylinder, 9, 12, 6, 6},
        {MeshDetail::Low, MeshType::Lathe, 5, 12, 5, 6},
        {MeshDetail::Low, MeshType::Sphere, 16, 7, 8, 4},
        {MeshDetail::Low, MeshType::Sphere, 16, 3, 8, 3},
        {MeshDetail::Low, MeshType::Track, 10, 12, 5, 6},
        {MeshDetail::Low, MeshType::Track, 4, 12, 3, 6},
        {MeshDetail::Far, MeshType::Cylinder, 24, 12, 6, 3},
        {MeshDetail::Far, MeshType::Cylinder, 10, 12, 4, 3},
        {MeshDetail::Far, MeshType::Track, 10, 12, 3, 3},
        {MeshDetail::Far, MeshType::Track, 5, 2, 2, 2},
        {MeshDetail::Tiny, MeshType::Cylinder, 24, 12, 3, 2},
        {MeshDetail::Tiny, MeshType::Sphere, 16, 10, 3, 2},
        {MeshDetail::Tiny, MeshType::Track, 10, 12, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.detail)) + ": " + std::to_string(c.segments) +
                     " segments, " + std::to_string(c.rings) + " rings");
        MeshShape shape;
        shape.type = c.type;
        shape.segments = c.segments;
        shape.rings = c.rings;
        shape.bevel = 0.1f;
        const MeshShape cut = MeshKit::AtDetail(shape, c.detail);
        EXPECT_EQ(cut.segments, c.cutSegments);
        EXPECT_EQ(cut.rings, c.cutRings);
        // The bevel is not scaled down: it stays untouched at full detail and is gone at every
        // coarser level.
        EXPECT_EQ(cut.bevel, c.detail == MeshDetail::Full ? 0.1f : 0.0f);
        EXPECT_EQ(cut.type, c.type);
    }
}

TEST(MeshKitTest, PrimitivesKeepTheirSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, true},      {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
        {PrimitiveType::Cone, {1, 1, 1}, true},     {PrimitiveType::Plane, {10, 0, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Mesh& m = MeshKit::Primitive(c.type);
        // Comparing addresses shows that repeated calls hand out the same object, so a change made
        // to it would reach every user.
        EXPECT_EQ(&m, &MeshKit::Primitive(c.type)) << "one shared mesh";
        // The extent has to match to 0.1 mm even for round shapes, so their vertices must reach
        // the outermost points along each axis.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.bounds.size()[a], c.size[a], 1e-4f);
        EXPECT_NEAR(m.bounds.center.Magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(WrongWay(m), 0);
        if (c.closed) {
            EXPECT_EQ(ClosedProblem(m), "");
        }
    }
}

TEST(MeshKitTest, HardNormalsOnBoxFacesAndBevelsSmoothOnRoundSurfaces) {
    // A bevelled box has only the 26 face, edge and corner directions.
    const Mesh box = MeshKit::Box({2, 1, 3}, 0.1f);
    for (const Vector3& n : box.normals) {
        int axes = 0;
        // Counts the axes the normal leans along: 1 on a face, 2 on an edge, 3 on a corner.
        for (int a = 0; a < 3; ++a) axes += std::fabs(n[a]) > 1e-4f;
        for (int a = 0; a < 3; ++a) {
            if (std::fabs(n[a]) > 1e-4f) {
                // A unit normal shared equally among its axes has components of 1, 0.7071 or
                // 0.5774 for one, two or three axes. A blended normal would have other values.
                EXPECT_NEAR(std::fabs(n[a]), 1.0f / std::sqrt(static_cast<float>(axes)), 1e-4f);
            }
        }
    }
    // A sphere's normals point away from its centre.
    const Mesh sphere = MeshKit::Sphere(2.0f);
    for (std::size_t i = 0; i < sphere.positions.size(); ++i)
        EXPECT_GT(Vector3::Dot(sphere.normals[i], sphere.positions[i].Normalized()), 0.999f);
    // A lathe keeps a 90° profile corner hard (the rim carries the wall's and the cap's normals)
    // and smooths a gentle 10° bend into one normal.
    const std::vector<Vector2> profile = {{1, 0}, {1, 1}, {0.98f, 1.1f}};
    const Mesh lathe = MeshKit::Lathe(profile, 8);
    // Counts the different normals stored at one position. Vertices doubled only for a texture
    // seam carry the same normal and count once.
    auto normalsAt = [&](Vector3 p) {
        std::vector<Vector3> found;
        for (std::size_t i = 0; i < lathe.positions.size(); ++i) {
            if (Vector3::Distance(lathe.positions[i], p) > 1e-4f) continue;
            bool known = false;
            for (const Vector3& n : found) known = known || Vector3::Distance(n, lathe.normals[i]) < 1e-4f;
            if (!known) found.push_back(lathe.normals[i]);
        }
        return found.size();
    };
    // At the bottom rim the wall and the cap meet at a right angle, so both normals are kept.
    EXPECT_EQ(normalsAt({1, 0, 0}), 2u);
    EXPECT_EQ(normalsAt({1, 1, 0}), 1u);
}

TEST(MeshKitTest, TextureCoordinatesAreMetresAlongTheSurface) {
    // The top of a 2 × 1 × 3 box spans 2 m and 3 m of texture.
    const Mesh box = MeshKit::Box({2, 1, 3});
    // The limits start far outside the real range and on the wrong sides, so the first vertex
    // replaces all four.
    float uLo = 1e9f, uHi = -1e9f, vLo = 1e9f, vHi = -1e9f;
    for (std::size_t i = 0; i < box.positions.size(); ++i) {
        // Only vertices whose normal points straight up belong to the top face; the sides have
        // their own coordinates.
        if (box.normals[i].y < 0.99f) continue;
        uLo = std::min(uLo, box.uvs[i].x), uHi = std::max(uHi, box.uvs[i].x);
        vLo = std::min(vLo, box.uvs[i].y), vHi = std::max(vHi, box.uvs[i].y);
    }
    // Taking the smaller and the larger span leaves open which of u and v runs along the 2 m side.
    EXPECT_NEAR(std::min(uHi - uLo, vHi - vLo), 2.0f, 1e-4f);
    EXPECT_NEAR(std::max(uHi - uLo, vHi - vLo), 3.0f, 1e-4f);
    // A track's outer v runs once round the loop: 2 straight runs and a full turn of the outer radius.
    const Mesh track = MeshKit::Track(2.0f, 0.5f, 0.6f, 0.1f, 0, 64);
    float vMax = 0.0f;
    for (const Vector2& uv : track.uvs) vMax = std::max(vMax, uv.y);
    // Two runs of 2 m and a full circle of radius 0.6 make 4 + 3.77 = 7.77 m. With 64 segments the
    // polygon's length stays within a centimetre of the circle's.
    EXPECT_NEAR(vMax, 4.0f + 2.0f * Mathf::PI * 0.6f, 0.01f);
}

TEST(MeshKitTest, TriangulatesNonConvexOutlinesAndFindsCrossings) {
    // A base of 5 by 1 with three teeth of 1 by 2 covers 11 square units. The gaps between the
    // teeth are where a method meant for convex outlines would lay triangles outside the shape.
    const std::vector<Vector2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                       {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<std::uint32_t> triangles = MeshKit::Triangulate(comb);
    // An outline of n corners splits into n - 2 triangles: 12 corners give 10, or 30 indices.
    ASSERT_EQ(triangles.size(), (comb.size() - 2) * 3);
    float area = 0.0f;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const Vector2 a = comb[triangles[t]], b = comb[triangles[t + 1]], c = comb[triangles[t + 2]];
        // The cross product of two sides is twice the signed area, positive when the corners run
        // counter-clockwise.
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0f) << "counter-clockwise";
        area += twice * 0.5f;
    }
    // SignedArea2 returns twice the area, 22 for the comb, so it is halved to 11 before comparing.
    EXPECT_NEAR(area, MeshKit::SignedArea2(comb) * 0.5f, 1e-4f) << "covers the outline exactly";

    EXPECT_FALSE(MeshKit::SelfIntersects(comb));
    // The sides from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross at (0.5, 0.5), between their
    // ends.
    EXPECT_TRUE(MeshKit::SelfIntersects(std::vector<Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}})) << "a bow tie";
    // The corner (1, 0) lies in the middle of the side from (0, 0) to (2, 0). Touching counts as
    // crossing even though no two sides pass through each other there.
    EXPECT_TRUE(MeshKit::SelfIntersects(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}))
        << "a corner on another edge";
}

}  // namespace
}  // namespace gw::test
