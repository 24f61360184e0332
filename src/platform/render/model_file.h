#pragma once

// Model files.
//
// assets/models/NAME.json is {"materials": {NAME: MATERIAL, ...}, "parts": [PART, ...]}, a tree of
// parts built from generated meshes. A "comment" key (any value) is allowed at the top and in every
// material, part and mesh.
//
// MATERIAL: a Material record as in scene files: "color", "texture" (a generated texture's name
//   or the stem of a PNG under assets/textures/), "tiling" (repeats per metre), "emissive",
//   "floats" ([{"name": "_Glossiness", "value": 0.45}, ...]).
//
// PART:
//   "name"      string, required, unique in the model
//   "mesh"      MESH, optional (a part without one is a group or a pivot)
//   "material"  a name from "materials", required with a mesh
//   "position"  [x, y, z], "rotation" [x, y, z] (Euler degrees), "scale" [x, y, z]: local to the
//               parent part
//   "joint"     bool, default false: the part moves on its own (a boom, a bucket, a tipping body)
//   "children"  [PART, ...]
//
// MESH: {"type": T, ...} with T and its keys (metres; centred on the part's origin; every size
// > 0; "segments" 3..256 where a type is round):
//   "box"       "size" [x, y, z]; "bevel" (0 ≤ bevel < half the smallest side)
//   "cylinder"  "radius", "height" (along y); "caps" ("both", "top", "bottom", "none");
//               "innerRadius" (0 ≤ r < radius; > 0 a tube); "segments" (24)
//   "cone"      "radiusBottom", "height"; "radiusTop" (0 pointed, else a frustum); "caps"; "segments"
//   "sphere"    "radius"; "segments" (24); "rings" (2..256, default 12)
//   "capsule"   "radius", "height" (overall, ≥ 2 × radius); "segments"
//   "wedge"     "size" [x, y, z]: full height at the back (z = -size.z/2), sloping to 0 at the front
//   "extrude"   "outline" [[x, y], ...] (3..1024 corners, a simple polygon), "depth" (along z);
//               "bevel" (< half the depth, small enough to keep the outline simple)
//   "lathe"     "profile" [[radius, y], ...] bottom to top (2..1024 points, radius ≥ 0); "segments"
//   "track"     "length" (between the wheel centres, along z), "radius" (the wheels'), "width"
//               (along x), "thickness"; "links" (0..1000 raised shoes); "segments" (per half
//               turn, default 12)
//   "plane"     "size" [x, z], facing up
// Keys in parentheses are optional, with the default shown; the others are required.
//
// What a renderer draws (see ModelLibrary): a part and its descendants, except the subtrees of
// descendant joints, merged into one mesh per material in the part's own space.
//
// Every error names the file and the JSON pointer of the value, as in scene files:
//   assets/models/Excavator.json: /parts/0/children/1/mesh/radius: expected a number > 0, got -1
// All errors of a file are reported, not only the first.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/diagnostics.h"
#include "platform/io/value_reader.h"
#include "platform/render/material.h"
#include "platform/render/mesh_kit.h"

namespace gw {

/// One part of a model as read from its file.
struct ModelPart {
    std::string name;
    std::optional<MeshShape> mesh;
    int material = -1;  ///< index into ModelDescription::materials; -1 without a mesh
    Vector3 position{};
    Vector3 eulerAngles{};  ///< degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    bool joint = false;
    int parent = -1;  ///< index of the parent part; -1 at the top
    std::string jsonPath;
};

/// A checked model file: its materials by name and its parts in pre-order (parents first).
struct ModelDescription {
    std::string name;
    std::string file;  ///< as shown in messages: "assets/models/NAME.json"
    std::vector<std::string> materialNames;
    std::vector<Material> materials;
    std::vector<ModelPart> parts;

    /// Index of the part of that name, or -1.
    int FindPart(std::string_view part) const;
};

/// Reads and checks model files. Touches no engine state; reads the type registry (the render
/// types are registered on first use).
class ModelFile {
public:
    static constexpr int kMaxParts = 10000;
    static constexpr int kMaxMaterials = 256;
    static constexpr int kMaxDepth = 64;

    /// Models come from `assetsDir`/models; material textures are looked up in `assetsDir`/textures.
    ModelFile(std::filesystem::path assetsDir, Diagnostics& diagnostics);

    /// Reads models/NAME.json. Null when the name is invalid or the file cannot be read or parsed;
    /// otherwise what was valid. The model is good when no error was added.
    std::optional<ModelDescription> Read(std::string_view name);
    /// Checks JSON already read; `display` names the file in messages.
    ModelDescription Parse(const Json& json, std::string name, const std::string& display);

    /// "assets/models/NAME.json"
    static std::string DisplayName(const std::filesystem::path& assetsDir, std::string_view name);

private:
    struct Reader;

    std::filesystem::path m_assetsDir;
    Diagnostics& m_diagnostics;
};

}  // namespace gw
