#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

/// The mesh types a model part may use (model files name them in lower case).
enum class MeshType { Box, Cylinder, Cone, Sphere, Capsule, Wedge, Extrude, Lathe, Track, Plane };

/// Which ends of a cylinder or cone are closed.
enum class Caps { Both, Top, Bottom, None };

/// Every parameter of every mesh type; each type reads the ones it names (see MeshKit). Sizes in
/// metres.
struct MeshShape {
    MeshType type = MeshType::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};  ///< box, wedge [x, y, z]; plane [x, z] in x and y
    float bevel = 0.0f;              ///< box, extrude
    float radius = 0.5f;             ///< cylinder, sphere, capsule, track (the wheels)
    float height = 1.0f;             ///< cylinder, cone, capsule
    float innerRadius = 0.0f;        ///< cylinder: > 0 makes a tube
    float radiusBottom = 0.5f;       ///< cone
    float radiusTop = 0.0f;          ///< cone: 0 = pointed
    Caps caps = Caps::Both;          ///< cylinder, cone
    float depth = 1.0f;              ///< extrude
    float length = 2.0f;             ///< track: between the wheel centres
    float width = 0.5f;              ///< track
    float thickness = 0.1f;          ///< track
    int links = 0;                   ///< track: raised shoes around the loop
    int segments = 24;               ///< round types: steps around (track: per wheel half-turn)
    int rings = 12;                  ///< sphere
    std::vector<Vector2> points;     ///< extrude outline [x, y]; lathe profile [radius, y]
};

/// Generates meshes for models and primitives. Every mesh is centred on its origin (unless the type
/// says otherwise), has texture coordinates in metres along its surface, smooth normals on curved
/// surfaces and hard ones at edges and bevels, and follows the winding rule of Mesh. Closed types
/// (all but the plane, open lathes and cylinders or cones without caps) are watertight.
class MeshKit {
public:
    /// A box of `size`, its edges and corners cut off by `bevel` (0: sharp; < half the smallest side).
    static Mesh Box(const Vector3& size, float bevel = 0.0f);
    /// A cylinder along y; `innerRadius` > 0 makes a tube with an inner wall (caps become rings).
    static Mesh Cylinder(float radius, float height, Caps caps = Caps::Both, float innerRadius = 0.0f,
                         int segments = 24);
    /// A cone along y pointing up (`radiusTop` 0) or a frustum.
    static Mesh Cone(float radiusBottom, float radiusTop, float height, Caps caps = Caps::Both,
                     int segments = 24);
    static Mesh Sphere(float radius, int segments = 24, int rings = 12);
    /// A capsule along y, `height` overall (≥ 2 × radius).
    static Mesh Capsule(float radius, float height, int segments = 24);
    /// A prism whose y-z cross-section is a right triangle: full height at the back (z = -size.z/2),
    /// sloping to nothing at the front.
    static Mesh Wedge(const Vector3& size);
    /// A simple polygon in the x-y plane (either winding; convex or not) extruded along z by `depth`
    /// (centred), its front and back edges cut off by `bevel`.
    static Mesh Extrude(std::span<const Vector2> outline, float depth, float bevel = 0.0f);
    /// A profile of [radius, y] points, bottom to top (a profile given top to bottom is turned
    /// round), turned about y; ends off the axis are closed by flat caps. Smooth around and along
    /// the profile, hard at its corners sharper than 30°.
    static Mesh Lathe(std::span<const Vector2> profile, int segments = 24);
    /// A closed track loop in the y-z plane around two wheels of `radius` whose centres are `length`
    /// apart along z, `width` along x and `thickness` thick, with `links` raised shoes. v runs along
    /// the loop in metres: forward along the bottom run, up round the front wheel, back along the top.
    static Mesh Track(float length, float radius, float width, float thickness, int links, int segments = 12);
    /// A flat rectangle on y = 0 facing up, [size.x, size.y] along x and z.
    static Mesh Plane(const Vector2& size);

    /// The mesh a shape describes (its parameters already checked, see ModelFile).
    static Mesh Build(const MeshShape& shape);
    /// The shape as a detail level cuts it: Full as given; Low with half the segments (at least 6,
    /// or 3 per track wheel half-turn) and rings (at least 4); Far with a quarter (at least 4, 2 and
    /// 3); both without bevels. Counts already below a floor stay.
    static MeshShape AtDetail(const MeshShape& shape, MeshDetail detail);
    /// The shared mesh of a primitive (sizes as MeshRenderer describes them); lives for the process.
    static const Mesh& Primitive(PrimitiveType type);
    /// Ear-clipping triangulation of a simple polygon given counter-clockwise: index triples into
    /// `polygon`, each counter-clockwise. Empty when the polygon has fewer than 3 corners.
    static std::vector<std::uint32_t> Triangulate(std::span<const Vector2> polygon);
    /// True when two edges of the closed polygon cross or touch (other than neighbours at their
    /// shared corner).
    static bool SelfIntersects(std::span<const Vector2> polygon);
    /// The outline (either winding) moved inwards by `distance`, counter-clockwise: the caps of a
    /// bevelled extrusion.
    static std::vector<Vector2> InsetOutline(std::span<const Vector2> outline, float distance);
    /// Twice the signed area of a polygon: > 0 when counter-clockwise.
    static float SignedArea2(std::span<const Vector2> polygon);
};

}  // namespace gw
