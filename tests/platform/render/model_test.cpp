/*
 * Checks models from JSON text to drawn meshes. Parsing comes first: a faulty model must give one
 * error at an exact JSON pointer, a good one a flat list of parts. A library over the fixture
 * folder then turns the Rig model into pieces, one merged mesh per material, and their triangles
 * and bounds are compared with meshes built straight from the part descriptions, at several levels
 * of detail. Renderer components and the scene check follow, with the messages they give for what
 * they cannot show. Many expected values come from the fixture files, so editing the Rig model or
 * adding a faulty asset changes results here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/io/scene_check.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_file.h"
#include "platform/render/model_library.h"
#include "platform/render/register_render_types.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The root for the parser, the library, the renderers and the scene check alike, so they all
// resolve model and texture names against the same fixture folder.
const std::filesystem::path kAssets = std::filesystem::path(GW_TEST_FIXTURES_DIR) / "render" / "assets";

/// The errors of a model given as JSON text.
std::vector<FileError> ModelErrors(const std::string& text) {
    // Parse does not hand its errors back; it collects them here, and the model it returns is
    // ignored because these callers want the errors alone.
    Diagnostics diagnostics;
    // The text must be well-formed JSON, as it is parsed before ModelFile sees it. The last
    // argument is the name that errors carry, and the cases below compare against it.
    ModelFile(kAssets, diagnostics).Parse(Json::parse(text), "Test", "models/Test.json");
    return diagnostics.errors();
}

/// A model of one part with this mesh and material.
std::string OnePart(const std::string& mesh, const std::string& extra = R"("material": "paint")") {
    // The extra text is spliced in as further members of the part, so it must be one or more
    // complete "key": value pairs. Passing it replaces the default material, which is how a case
    // makes a part without one. "paint" is defined here, so a faulty mesh stays the single mistake
    // in the model.
    return R"({"materials": {"paint": {"color": [1, 1, 0]}}, "parts": [{"name": "Body", "mesh": )" + mesh +
           ", " + extra + "}]}";
}

// Each case holds exactly one mistake, and the parser must answer with exactly one error: a fault
// may not set off follow-up errors elsewhere in the model.
TEST(ModelFileTest, ReportsEachMistakeAtItsJsonPointer) {
    struct Case {
        const char* what;
        std::string json;
        // Compared exactly. Array elements appear by index, and an empty pointer means the top of
        // the document, as when "parts" is missing there.
        const char* pointer;
        // A fragment that must occur somewhere in the error text, so wording around it may change
        // without breaking the case.
        const char* message;
    };
    // A key with a bad value is reported at that key, while a missing key is reported at the
    // object that lacks it: a cylinder without height gives /parts/0/mesh, not
    // /parts/0/mesh/height. Several limits are strict and are tested at equality: with a smallest
    // side of 0.4 the bevel must stay below 0.2, so 0.2 itself is refused, and an inner radius of
    // 1 is refused for a radius of 1.
    const Case cases[] = {
        {"unknown top key", R"({"parts": [], "part": []})", "/part", "unknown key \"part\""},
        {"no parts", R"({"materials": {}})", "", "missing \"parts\""},
        {"unknown mesh type", OnePart(R"({"type": "torus", "radius": 1})"), "/parts/0/mesh/type",
         "unknown mesh type \"torus\" (one of box, cylinder, cone"},
        {"negative radius", OnePart(R"({"type": "sphere", "radius": -1})"), "/parts/0/mesh/radius",
         "expected a number > 0, got -1"},
        {"zero size", OnePart(R"({"type": "box", "size": [1, 0, 1]})"), "/parts/0/mesh/size",
         "expected [x, y, z] with every size > 0, got an array of 3"},
        // Numbers far out of any model's range are refused before any mesh maths sees them.
        {"profile point at 2^31", OnePart(R"({"type": "lathe", "profile": [[2147483648, 0], [1, 1]]})"),
         "/parts/0/mesh/profile/0", "expected [x, y] within ±10000, got an array of 2"},
        {"huge radius", OnePart(R"({"type": "sphere", "radius": 1e30})"), "/parts/0/mesh/radius",
         "larger than 10000 m, got 1e+30"},
        {"huge size", OnePart(R"({"type": "box", "size": [1, 3e9, 1]})"), "/parts/0/mesh/size",
         "larger than 10000 m, got an array of 3"},
        {"bevel too large", OnePart(R"({"type": "box", "size": [1, 0.4, 1], "bevel": 0.2})"),
         "/parts/0/mesh/bevel", "bevel 0.2 must be less than half the smallest side (0.2)"},
        {"key of another type", OnePart(R"({"type": "box", "size": [1, 1, 1], "radius": 1})"),
         "/parts/0/mesh/radius", "unknown key \"radius\" for a box"},
        {"missing size", OnePart(R"({"type": "cylinder", "radius": 1})"), "/parts/0/mesh",
         "missing \"height\" for a cylinder"},
        {"absurd segments", OnePart(R"({"type": "sphere", "radius": 1, "segments": 100000})"),
         "/parts/0/mesh/segments", "expected a whole number 3..256, got 100000"},
        {"inner radius too big",
         OnePart(R"({"type": "cylinder", "radius": 1, "height": 1, "innerRadius": 1})"),
         "/parts/0/mesh/innerRadius", "innerRadius 1 must be less than the radius (1)"},
        {"short capsule", OnePart(R"({"type": "capsule", "radius": 1, "height": 1})"), "/parts/0/mesh/height",
         "height 1 must be at least twice the radius (2)"},
        {"crossing outline",
         OnePart(R"({"type": "extrude", "outline": [[0,0],[1,1],[1,0],[0,1]], "depth": 1})"),
         "/parts/0/mesh/outline", "the outline crosses or touches itself"},
        {"bevel eats the outline",
         OnePart(
             R"({"type": "extrude", "outline": [[0,0],[1,0],[1,0.1],[0,0.1]], "depth": 1, "bevel": 0.2})"),
         "/parts/0/mesh/bevel", "bevel 0.2 is too large for the outline"},
        {"bad caps", OnePart(R"({"type": "cone", "radiusBottom": 1, "height": 1, "caps": "lid"})"),
         "/parts/0/mesh/caps", "expected \"both\", \"top\", \"bottom\" or \"none\", got \"lid\""},
        {"profile inside out", OnePart(R"({"type": "lathe", "profile": [[1, 0], [-1, 1]]})"),
         "/parts/0/mesh/profile/1", "a profile radius must be ≥ 0, got -1"},
        {"mesh without material", OnePart(R"({"type": "sphere", "radius": 1})", R"("joint": true)"),
         "/parts/0", "a part with a mesh needs a \"material\""},
        {"unknown material", OnePart(R"({"type": "sphere", "radius": 1})", R"("material": "steel")"),
         "/parts/0/material", "unknown material \"steel\""},
        {"unknown part key",
         OnePart(R"({"type": "sphere", "radius": 1})", R"("material": "paint", "pivot": 1)"),
         "/parts/0/pivot", "unknown key \"pivot\" on a part"},
        {"duplicate name",
         R"({"parts": [{"name": "Body", "children": [{"name": "Arm"}, {"name": "Body"}]}]})",
         "/parts/0/children/1/name", "duplicate part name \"Body\" (first at /parts/0)"},
        {"nameless part", R"({"parts": [{"joint": true}]})", "/parts/0", "part without \"name\""},
        {"unknown texture", R"({"materials": {"paint": {"texture": "chrome"}}, "parts": []})",
         "/materials/paint/texture", "unknown texture \"chrome\": neither generated nor textures/chrome.png"},
        {"texture outside the folder",
         R"({"materials": {"paint": {"texture": "../models/decal"}}, "parts": []})",
         "/materials/paint/texture", "unknown texture \"../models/decal\""},
        {"unknown material field", R"({"materials": {"paint": {"shine": 1}}, "parts": []})",
         "/materials/paint/shine", "unknown field \"shine\" on Material"},
        {"flat scale", R"({"parts": [{"name": "Body", "scale": [1, 0, 1]}]})", "/parts/0/scale",
         "a scale of 0 flattens the part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FileError> errors = ModelErrors(c.json);
        // Stops the whole test, since the lines below read errors[0]. The printed text tests for
        // an empty list first for the same reason; otherwise it shows the first and last error,
        // which is usually enough to see what came on top of the expected one.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty()
                                             ? ""
                                             : errors[0].ToString() + "\n" + errors.back().ToString());
        EXPECT_EQ(errors[0].file, "models/Test.json");
        EXPECT_EQ(errors[0].jsonPath, c.pointer);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

// The counterpart of the error table: one part for each of the ten mesh types, with "comment" keys
// at the top level and in a material, a part and a mesh, must parse without a single error.
TEST(ModelFileTest, AcceptsEveryMeshTypeCommentsAndBothKindsOfTexture) {
    const std::string text = R"({
      "comment": "all types",
      "materials": {"paint": {"texture": "paint", "comment": "generated"}, "decal": {"texture": "decal"}},
      "parts": [{"name": "Root", "comment": "a group", "children": [
        {"name": "A", "material": "paint", "mesh": {"type": "box", "size": [1, 1, 1], "bevel": 0.1, "comment": "x"}},
        {"name": "B", "material": "paint", "mesh": {"type": "cylinder", "radius": 1, "height": 1, "caps": "top", "innerRadius": 0.5, "segments": 8}},
        {"name": "C", "material": "paint", "mesh": {"type": "cone", "radiusBottom": 1, "radiusTop": 0.2, "height": 1}},
        {"name": "D", "material": "paint", "mesh": {"type": "sphere", "radius": 1, "rings": 6}},
        {"name": "E", "material": "paint", "mesh": {"type": "capsule", "radius": 0.5, "height": 1}},
        {"name": "F", "material": "decal", "mesh": {"type": "wedge", "size": [1, 1, 1]}},
        {"name": "G", "material": "paint", "mesh": {"type": "extrude", "outline": [[0,0],[1,0],[0,1]], "depth": 1, "bevel": 0.05}},
        {"name": "H", "material": "paint", "mesh": {"type": "lathe", "profile": [[0,0],[1,0.5],[0,1]]}},
        {"name": "I", "material": "paint", "mesh": {"type": "track", "length": 2, "radius": 0.4, "width": 0.5, "thickness": 0.1, "links": 30}},
        {"name": "J", "material": "paint", "mesh": {"type": "plane", "size": [3, 4]}}
      ]}]})";
    Diagnostics diagnostics;
    // Parse returns a model whether or not it found mistakes, so the diagnostics have to be looked
    // at before the result means anything.
    const ModelDescription model =
        ModelFile(kAssets, diagnostics).Parse(Json::parse(text), "All", "All.json");
    EXPECT_EQ(diagnostics.Joined(), "");
    // Root plus its ten children A to J. The nested JSON becomes one flat list.
    ASSERT_EQ(model.parts.size(), 11u);
    // J is the last child and so has index 10. A plane gives two numbers, [3, 4], and the second,
    // its z extent, is stored in size.y.
    EXPECT_EQ(model.parts[10].mesh->size.y, 4.0f) << "a plane's [x, z]";
    // The parent is an index into the same list: Root comes before its children and has index 0.
    EXPECT_EQ(model.parts[10].parent, 0);
}

// Gives each test its own library over the fixture assets, and helpers that count triangles in two
// independent ways: in the pieces the library hands out, and in meshes built afresh from the part
// descriptions. Comparing the two shows whether merging lost, repeated or added a part.
class ModelLibraryTest : public ::testing::Test {
protected:
    // The library member is already constructed when this body runs, so the types are registered
    // after that but before a test makes its first lookup.
    ModelLibraryTest() { RegisterRenderTypes(); }
    ModelLibrary library{kAssets};

    // The reference points at a model the library holds, so it is good for as long as the
    // fixture's library. EXPECT is used because the ASSERT macros cannot return from a function
    // that has a value to return.
    const Model& Rig() {
        const Model* model = library.Find("Rig");
        EXPECT_NE(model, nullptr);
        return *model;
    }
    static std::size_t Triangles(const std::vector<RenderPiece>& pieces) {
        std::size_t n = 0;
        for (const RenderPiece& piece : pieces) n += piece.mesh->triangleCount();
        return n;
    }
    /// Triangles of the named parts' own meshes.
    std::size_t OwnTriangles(const std::vector<std::string>& parts) {
        // Builds from the description, past the library's merged meshes, so the sum is an
        // independent expectation. Each name must belong to a part with a mesh of its own: the
        // index is used unchecked and the mesh is dereferenced. A joint such as Boom is therefore
        // not a valid entry.
        std::size_t n = 0;
        for (const std::string& name : parts) {
            const ModelPart& p =
                Rig().description().parts[static_cast<std::size_t>(Rig().description().FindPart(name))];
            n += MeshKit::Build(*p.mesh).triangleCount();
        }
        return n;
    }
};

// A joint moves by itself and has its own renderer, so the part above it must not draw it too.
// Asking for a part collects its subtree and stops at joints further down.
TEST_F(ModelLibraryTest, APartDrawsItselfAndItsDescendantsButNotDescendantJoints) {
    struct Case {
        const char* part;
        std::vector<std::string> drawn;
        std::size_t materials;
    };
    // Upper gives UpperShell alone although Boom lies beneath it, because Boom is a joint; Arm and
    // Bucket turn up when Boom itself is asked for. The empty name stands for the whole model and
    // does reach through joints, hence all six meshes.
    const Case cases[] = {
        {"Chassis", {"Chassis", "Cab", "Wheel"}, 3},
        {"Upper", {"UpperShell"}, 1},
        {"Boom", {"Arm", "Bucket"}, 1},
        {"Cab", {"Cab"}, 1},
        {"", {"Chassis", "Cab", "Wheel", "UpperShell", "Arm", "Bucket"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const std::vector<RenderPiece>* pieces = library.Pieces("Rig", c.part);
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(pieces->size(), c.materials) << "one merged mesh per material";
        // Boom shows what is compared: Arm and Bucket share one material, so there is one piece,
        // and its triangles must equal those of both parts added up.
        EXPECT_EQ(Triangles(*pieces), OwnTriangles(c.drawn));
        // Pieces are expected to point into the model's own material array, so their addresses are
        // compared with its start.
        for (const RenderPiece& piece : *pieces) EXPECT_GE(piece.material, Rig().materials().data());
    }
    // Both an unknown part and an unknown model give a null pointer rather than an empty list, so
    // callers can tell a wrong name from a part with nothing to draw.
    EXPECT_EQ(library.Pieces("Rig", "Bonnet"), nullptr);
    EXPECT_EQ(library.Pieces("Nothing", ""), nullptr);
}

// Triangle counts cannot show a part merged in the wrong place, so this test compares positions by
// way of the bounds.
TEST_F(ModelLibraryTest, MergingKeepsWhatThePartsDrawPlacedSeparately) {
    // The whole model's merged bounds equal the union of every part's mesh placed at its rest pose.
    const ModelDescription& d = Rig().description();
    // An inverted box: the first vertex is below every lo and above every hi, so it replaces both,
    // and no made-up starting point stays in the result.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const ModelPart& p : d.parts) {
        // Joints and groups have no vertices of their own; their effect is already contained in
        // the poses of the parts below them.
        if (!p.mesh) continue;
        // With no ancestor named, the pose is relative to the model as a whole, the space in which
        // the pieces of the empty part name lie.
        const std::optional<PartPose> pose = Rig().PoseOf(p.name);
        ASSERT_TRUE(pose);
        const Mesh own = MeshKit::Build(*p.mesh);
        for (const Vector3& v : own.positions) {
            // Scale first, then rotate, then move. Scaling works along the part's own axes, so
            // with unequal factors such as (1, 1, 1.5) rotating first would stretch the mesh in
            // the wrong direction.
            const Vector3 w = pose->position + pose->rotation * Vector3::Scale(pose->scale, v);
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], w[a]), hi[a] = std::max(hi[a], w[a]);
        }
    }
    // Starts from a real piece so that no other box gets into the union. The loop meets this piece
    // again, which changes nothing.
    Bounds merged = library.Pieces("Rig", "")->front().mesh->bounds;
    for (const RenderPiece& piece : *library.Pieces("Rig", "")) {
        // For an axis-aligned box the two opposite corners are enough to take in all of it.
        merged.Encapsulate(piece.mesh->bounds.min());
        merged.Encapsulate(piece.mesh->bounds.max());
    }
    for (int a = 0; a < 3; ++a) {
        // Merging and this test may do the same sums in a different order, so the edges are
        // compared with a small allowance for float rounding.
        EXPECT_NEAR(merged.min()[a], lo[a], 1e-4f);
        EXPECT_NEAR(merged.max()[a], hi[a], 1e-4f);
    }
    // A part's pieces are in its own space: the chassis box is centred on the origin.
    const Bounds chassis = library.Pieces("Rig", "Chassis")->at(0).mesh->bounds;
    EXPECT_NEAR(chassis.center.y, 0.0f, 1e-4f) << "the paint piece of Chassis holds the chassis alone";
}

// Low detail may change how finely a shape is cut and nothing else: the number and order of the
// pieces, their materials and, closely, their size have to stay, or a model would visibly change
// when the detail switches.
TEST_F(ModelLibraryTest, LowDetailDrawsTheSamePartsCoarserWithTheSameMaterialsAndBounds) {
    const struct {
        const char* part;
        std::vector<std::string> drawn;
    } cases[] = {{"", {"Chassis", "Cab", "Wheel", "UpperShell", "Arm", "Bucket"}},
                 {"Boom", {"Arm", "Bucket"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        const std::vector<RenderPiece>* full = library.Pieces("Rig", c.part);
        const std::vector<RenderPiece>* low = library.Pieces("Rig", c.part, MeshDetail::Low);
        ASSERT_TRUE(full && low);
        ASSERT_EQ(low->size(), full->size());
        std::size_t own = 0;
        for (const std::string& name : c.drawn) {
            const ModelDescription& d = Rig().description();
            const MeshShape& shape = *d.parts[static_cast<std::size_t>(d.FindPart(name))].mesh;
            // AtDetail coarsens the description of the shape and Build then makes the mesh, so the
            // expected count comes from cutting each part by itself.
            own += MeshKit::Build(MeshKit::AtDetail(shape, MeshDetail::Low)).triangleCount();
        }
        EXPECT_EQ(Triangles(*low), own) << "the same parts, each cut coarser";
        // Strictly fewer, so each case needs at least one part that gets coarser. Plain boxes
        // would not do: the row of blocks further down still has 12 triangles a box at Tiny.
        EXPECT_LT(Triangles(*low), Triangles(*full));
        for (std::size_t i = 0; i < low->size(); ++i) {
            // Pieces are paired by index, which relies on both details listing materials in the
            // same order. The meshes must be separate objects while the material is the very same
            // one.
            EXPECT_NE((*low)[i].mesh, (*full)[i].mesh);
            EXPECT_EQ((*low)[i].material, (*full)[i].material) << "the model's shared materials";
            for (int a = 0; a < 3; ++a) {  // round shapes cut coarser lose a little at most
                EXPECT_NEAR((*low)[i].mesh->bounds.min()[a], (*full)[i].mesh->bounds.min()[a], 0.05f);
                EXPECT_NEAR((*low)[i].mesh->bounds.max()[a], (*full)[i].mesh->bounds.max()[a], 0.05f);
            }
        }
    }
    // A wrong part name gives null at the lower details too, not an empty list.
    EXPECT_EQ(library.Pieces("Rig", "Bonnet", MeshDetail::Low), nullptr);
}

// Far and Tiny drop parts by their size relative to everything the same renderer draws. The size
// is therefore judged per requested part: Pin is negligible in the whole model but is all there is
// under Pivot.
TEST(ModelDetailTest, FarAndTinyLeaveOutPartsBelowAShareOfTheWholeButNeverARenderersLargest) {
    // A 4 m body with a 0.2 m bolt (a twentieth of it) and a 0.3 m lamp of its own material, a
    // 0.1 m pin under a joint, which its own renderer draws alone; and a model of a row of four
    // 0.3 m blocks 3 m long, none a quarter of it.
    const std::string text = R"({"materials": {"paint": {}, "lamp": {"emissive": [1, 0.8, 0.3]}}, "parts": [
      {"name": "Body", "material": "paint", "mesh": {"type": "box", "size": [4, 1, 2]}, "children": [
        {"name": "Bolt", "material": "paint", "mesh": {"type": "cylinder", "radius": 0.05, "height": 0.2},
         "position": [1, 0.6, 0]},
        {"name": "Lamp", "material": "lamp", "mesh": {"type": "sphere", "radius": 0.15}, "position": [-1, 0.6, 0]},
        {"name": "Pivot", "joint": true, "children": [
          {"name": "Pin", "material": "paint", "mesh": {"type": "cylinder", "radius": 0.02, "height": 0.1}}]}]}]})";
    Diagnostics diagnostics;
    // The model is built straight from the parsed description without a library, so its sizes can
    // be chosen here instead of in a fixture file.
    const Model model(ModelFile(kAssets, diagnostics).Parse(Json::parse(text), "Detail", "Detail.json"));
    ASSERT_EQ(diagnostics.Joined(), "");
    // What one part contributes when cut at the given detail; the part must have a mesh. Expected
    // sums below are put together from these counts.
    auto own = [&model](const char* part, MeshDetail detail) {
        const ModelDescription& d = model.description();
        const MeshShape& shape = *d.parts[static_cast<std::size_t>(d.FindPart(part))].mesh;
        return MeshKit::Build(MeshKit::AtDetail(shape, detail)).triangleCount();
    };
    // What the model really draws for a part at a detail, added up over its pieces. The part must
    // exist, as the result of Pieces is dereferenced.
    auto triangles = [&model](const char* part, MeshDetail detail) {
        std::size_t n = 0;
        for (const RenderPiece& piece : *model.Pieces(part, detail)) n += piece.mesh->triangleCount();
        return n;
    };
    EXPECT_EQ(model.Pieces("", MeshDetail::Far)->size(), 2u) << "the lamp keeps its material's piece";
    // By longest side, Bolt is 0.2 / 4 = 0.05 of the body and Pin 0.1 / 4 = 0.025, and both are
    // gone. Lamp, at 0.3 / 4 = 0.075, stays.
    EXPECT_EQ(triangles("", MeshDetail::Far), own("Body", MeshDetail::Far) + own("Lamp", MeshDetail::Far));
    // Low leaves nothing out: all four meshes count, Pin included, because the empty name also
    // covers what is under joints.
    EXPECT_EQ(triangles("", MeshDetail::Low), own("Body", MeshDetail::Low) + own("Bolt", MeshDetail::Low) +
                                                  own("Lamp", MeshDetail::Low) + own("Pin", MeshDetail::Low));
    // Pin is the largest part its own renderer has, so it survives here and at Tiny, cut to the
    // detail asked for.
    EXPECT_EQ(triangles("Pivot", MeshDetail::Far), own("Pin", MeshDetail::Far));
    // Tiny keeps a quarter of the whole and more: the body alone.
    EXPECT_EQ(model.Pieces("", MeshDetail::Tiny)->size(), 1u);
    // A quarter of 4 m is 1 m, which Lamp with its 0.3 m misses, so its material has no piece
    // left.
    EXPECT_EQ(triangles("", MeshDetail::Tiny), own("Body", MeshDetail::Tiny));
    EXPECT_EQ(triangles("Pivot", MeshDetail::Tiny), own("Pin", MeshDetail::Tiny));
    // The blocks reach from -0.15 to 2.85, 3 m in all, so a quarter is 0.75 m and each 0.3 m block
    // falls short of it. By size alone nothing would remain.
    const Model row(ModelFile(kAssets, diagnostics)
                        .Parse(Json::parse(R"({"materials": {"paint": {}}, "parts": [
      {"name": "A", "material": "paint", "mesh": {"type": "box", "size": [0.3, 0.3, 0.3]}},
      {"name": "B", "material": "paint", "mesh": {"type": "box", "size": [0.3, 0.3, 0.3]}, "position": [1, 0, 0]},
      {"name": "C", "material": "paint", "mesh": {"type": "box", "size": [0.3, 0.3, 0.3]}, "position": [2, 0, 0]},
      {"name": "D", "material": "paint", "mesh": {"type": "box", "size": [0.3, 0.3, 0.3]}, "position": [2.7, 0, 0]}]})"),
                               "Row", "Row.json"));
    ASSERT_EQ(diagnostics.Joined(), "");
    ASSERT_EQ(row.Pieces("", MeshDetail::Tiny)->size(), 1u) << "the row vanished";
    // All four blocks are equally large, so each counts as the largest and is kept: 4 boxes of 6
    // faces with 2 triangles each, 48 in all.
    EXPECT_EQ(row.Pieces("", MeshDetail::Tiny)->front().mesh->triangleCount(), 4u * 12u);
}

// A pose is measured from the nearest joint above the part, or from the model when there is none.
// Parts in between that are not joints are folded into it, since no object of their own would
// carry their offset.
TEST_F(ModelLibraryTest, JointPosesAreRelativeToTheParentJoint) {
    // Boom sits in Upper; Bucket's own pose is relative to Boom; Cab has no joint above it.
    const PartPose boom = *library.JointPose("Rig", "Boom");
    // One distance covers all three axes at once.
    EXPECT_NEAR(Vector3::Distance(boom.position, {0, 0.3f, 0.6f}), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(boom.rotation, Quaternion::Euler(-20, 0, 0)), 0.0f, 1e-2f);
    EXPECT_EQ(boom.scale, Vector3(1, 1, 1.5f));

    const PartPose upper = *library.JointPose("Rig", "Upper");
    // Chassis lies above Upper but is skipped as a reference, so this position is measured from
    // the model.
    EXPECT_NEAR(Vector3::Distance(upper.position, {0, 1.3f, 0.5f}), 0.0f, 1e-5f) << "Chassis is no joint";

    const PartPose cab = *library.JointPose("Rig", "Cab");
    EXPECT_NEAR(Vector3::Distance(cab.position, {0.4f, 1.6f, -0.5f}), 0.0f, 1e-5f);
    EXPECT_FALSE(library.JointPose("Rig", "Bonnet"));
    // PoseOf takes the ancestor to measure from as its second argument and gives no pose if that
    // part is not above the first.
    EXPECT_FALSE(Rig().PoseOf("Cab", "Upper")) << "Upper is not above Cab";
}

// Points the application at the fixture folder, because renderers are given a model name and no
// library, and puts the former folder back afterwards so that later tests are not affected.
class MeshRendererModelTest : public ::testing::Test {
protected:
    MeshRendererModelTest() {
        RegisterRenderTypes();
        Application::SetDataPath(kAssets);
        // Runs after the members are built, so a test that reads the captured log finds no lines
        // from earlier tests or from setting up the world.
        Log::ClearCaptured();
    }
    ~MeshRendererModelTest() override { Application::SetDataPath(previous); }
    // Model and part are set after the component has been added, so the renderer has to pick up
    // later changes to these fields.
    MeshRenderer* Make(const char* name, const char* model, const char* part) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->model = model;
        r->part = part;
        return r;
    }
    // Has to be read before the constructor body changes the data path; as a member initializer it
    // is.
    std::filesystem::path previous = Application::dataPath();
    TestWorld world;
};

TEST_F(MeshRendererModelTest, RenderersOfOneModelShareMeshesAndMaterials) {
    MeshRenderer* a = Make("RockA", "Rig", "Chassis");
    MeshRenderer* b = Make("RockB", "Rig", "Chassis");
    // These spans are used again after Low is asked for below, so fetching one detail must leave
    // the pieces of the other in place.
    const std::span<const RenderPiece> pa = a->Pieces(), pb = b->Pieces();
    ASSERT_EQ(pa.size(), 3u);
    ASSERT_EQ(pb.size(), pa.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // Compares addresses, not contents: two renderers of the same part must use one mesh and
        // one material between them.
        EXPECT_EQ(pa[i].mesh, pb[i].mesh);
        EXPECT_EQ(pa[i].material, pb[i].material);
    }
    EXPECT_EQ(a->Pieces(MeshDetail::Low).size(), pa.size());
    EXPECT_NE(a->Pieces(MeshDetail::Low)[0].mesh, pa[0].mesh) << "Low draws the coarser meshes";
    // Changing the part follows at once, at either detail.
    b->part = "Upper";
    // Chassis had three pieces and Upper has one, so a stale result would show in the count.
    EXPECT_EQ(b->Pieces().size(), 1u);
    EXPECT_EQ(b->Pieces(MeshDetail::Low).size(), 1u);
    // Without a model: the shared primitive mesh with the renderer's own first material.
    MeshRenderer* plain = Make("Plain", "", "");
    plain->primitive = PrimitiveType::Sphere;
    ASSERT_EQ(plain->Pieces().size(), 1u);
    // The mesh is the one shared primitive, compared by address, while the material belongs to
    // this renderer, which must have at least one.
    EXPECT_EQ(plain->Pieces()[0].mesh, &MeshKit::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(plain->Pieces()[0].material, &plain->materials[0]);
}

TEST_F(MeshRendererModelTest, AnUnknownModelOrPartShowsNothingAndIsLoggedOnce) {
    MeshRenderer* part = Make("Digger", "Rig", "Bonnet");
    MeshRenderer* model = Make("Ghost", "Ghost", "");
    MeshRenderer* broken = Make("Wreck", "Broken", "");
    // Three rounds at two details ask each renderer six times, eighteen requests in all, yet five
    // error lines are expected: one for Digger and two each for Ghost and Wreck.
    for (int frame = 0; frame < 3; ++frame) {
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
            EXPECT_TRUE(part->Pieces(detail).empty());
            EXPECT_TRUE(model->Pieces(detail).empty());
            EXPECT_TRUE(broken->Pieces(detail).empty());
        }
    }
    std::vector<std::string> errors;
    for (const LogLine& line : Log::Captured()) {
        // Other levels are left out, so unrelated notes in the log do not disturb the exact
        // comparison.
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    // The order is that of the first round. For a model that cannot be loaded, the file's own
    // error comes before the renderer's line; Rig loads, so Digger has the renderer's line alone.
    const std::vector<std::string> expected = {
        "MeshRenderer on /Digger: model \"Rig\" has no part \"Bonnet\"; it shows nothing",
        "assets/models/Ghost.json: cannot read the file",
        "MeshRenderer on /Ghost: unknown model \"Ghost\"; it shows nothing",
        "assets/models/Broken.json: /parts/0/mesh/radius: expected a number > 0, got 0",
        "MeshRenderer on /Wreck: unknown model \"Broken\"; it shows nothing",
    };
    EXPECT_EQ(errors, expected);
}

// Runs the check over the whole fixture folder and so covers models, prefabs and scenes together,
// including parts named in prefab overrides.
TEST(ModelCheckTest, CheckScenesReportsBadModelsUnknownModelsOrPartsAndMissingTextures) {
    RegisterRenderTypes();
    std::ostringstream out;
    const int errors = CheckScenes(kAssets, out);
    const std::string text = out.str();
    // Fragments looked for anywhere in the output, so their order does not matter. The double
    // slash in the overrides pointer is an empty key, which JSON Pointer allows.
    const char* expected[] = {
        "assets/models/Broken.json: /parts/0/mesh/radius: expected a number > 0, got 0",
        "assets/prefabs/Loader.json: /children/0/components/0/part: model \"Rig\" has no part \"Uper\"",
        "assets/scenes/Lot.json: /objects/1/overrides//components/0/part: model \"Rig\" has no part "
        "\"Bonnet\"",
        "assets/scenes/Lot.json: /objects/2/components/0/model: unknown model \"Ghost\" (no "
        "models/Ghost.json)",
        "assets/scenes/Lot.json: /objects/3/components/0/part: part \"Lid\" without a model",
        "assets/scenes/Lot.json: /objects/4/components/0/materials/2/texture: unknown texture \"chrome\"",
        // A Radiance HDR saved under a .png name is refused by its signature.
        "assets/scenes/Lot.json: /objects/4/components/0/materials/3/texture: texture \"sky\" (textures/sky.png): "
        "neither a PNG nor a JPEG (a Radiance HDR picture, 61 bytes)",
        "assets/models/Hoarding.json: /materials/board/texture: texture \"sky\" (textures/sky.png): neither a PNG "
        "nor a JPEG",
    };
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Equal to the number of fragments above, so an extra complaint fails the test as well. Each
    // new faulty fixture needs its line there and a higher count here.
    EXPECT_EQ(errors, 8) << text;
}

}  // namespace
}  // namespace gw::test
