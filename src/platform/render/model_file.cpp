/*
 * Turns a model's JSON into a ModelDescription and reports what is wrong with it to the
 * Diagnostics, under the path of the offending key. Read checks the name, loads the JSON and hands
 * it to Parse, which runs one Reader over the tree: materials first, then parts depth first, with
 * each mesh checked key by key and then as a whole. An error in one key or part does not stop the
 * reading of its neighbours, so one pass can report several. Parse returns whatever it gathered,
 * so a returned description does not by itself mean the file had no errors.
 */
#include "platform/render/model_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/io/scene_file.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/register_render_types.h"
#include "platform/render/texture_names.h"

namespace gw {

namespace {

// The cap on one outline or profile. ReadPoints accepts exactly 1024 points and refuses the whole
// list at 1025.
constexpr std::size_t kMaxPoints = 1024;
/// The largest size, radius or point coordinate a mesh may have, in metres: anything beyond is a
/// slip of the keyboard, and the mesh maths (welding corners on a grid, rings of segments) stays
/// well inside float and integer ranges below it.
constexpr double kMaxExtent = 10000.0;

// One row of the mesh grammar: the name a file uses, and the keys that type must and may have. A
// key in neither list is an error for that type, even when MeshShape has a member for it: "height"
// on a sphere is refused.
struct MeshTypeInfo {
    const char* name;
    MeshType type;
    std::vector<std::string_view> required;
    std::vector<std::string_view> optional;
};

// Built on the first call and shared from then on. ReadMesh uses the table three ways: to find the
// type, to check its keys, and to list the known names when the type is unknown. A new numeric key
// needs an entry here and a row in kNumbers as well; with only this one it would be accepted and
// then ignored.
const std::vector<MeshTypeInfo>& MeshTypes() {
    static const std::vector<MeshTypeInfo> types = {
        {"box", MeshType::Box, {"size"}, {"bevel"}},
        {"cylinder", MeshType::Cylinder, {"radius", "height"}, {"caps", "innerRadius", "segments"}},
        {"cone", MeshType::Cone, {"radiusBottom", "height"}, {"radiusTop", "caps", "segments"}},
        {"sphere", MeshType::Sphere, {"radius"}, {"segments", "rings"}},
        {"capsule", MeshType::Capsule, {"radius", "height"}, {"segments"}},
        {"wedge", MeshType::Wedge, {"size"}, {}},
        {"extrude", MeshType::Extrude, {"outline", "depth"}, {"bevel"}},
        {"lathe", MeshType::Lathe, {"profile"}, {"segments"}},
        {"track", MeshType::Track, {"length", "radius", "width", "thickness"}, {"links", "segments"}},
        {"plane", MeshType::Plane, {"size"}, {}},
    };
    return types;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "%g" keeps six significant digits and drops trailing zeros, so 0.1f reads "0.1" and 10000 reads
// "10000" in a message, where std::to_string would give "0.100000" and "10000.000000".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string TooLarge(const Json& json) {
    return "larger than " + Number(static_cast<float>(kMaxExtent)) + " m, got " + ValueReader::Shown(json);
}

}  // namespace

// A linear search by exact name. It returns the first match in file order, so of two parts with
// the same name (reported while reading) the earlier one is found; -1 means no part has that name.
int ModelDescription::FindPart(std::string_view part) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == part) return static_cast<int>(i);
    }
    return -1;
}

// The state of one parse. It holds references to the assets directory and the description being
// filled, so it must not outlive the Parse call that makes it. Parse fills it as an aggregate, in
// the order the members are declared here: reordering them means changing that list too.
struct ModelFile::Reader {
    ValueReader values;
    const std::filesystem::path& assetsDir;
    ModelDescription& out;
    std::map<std::string, std::string, std::less<>> partPaths;  // name -> where it was first given
    bool tooManyParts = false;

    void Error(const std::string& path, std::string message) const { values.Error(path, std::move(message)); }

    // Reads the root object; its own errors carry an empty path.
    void ReadTop(const Json& json) {
        if (!json.is_object()) {
            Error("", std::string("expected {\"materials\": {...}, \"parts\": [...]}, got ") +
                          ValueReader::KindOf(json));
            return;
        }
        // Only remembered in the loop and read after it. ReadPart looks material names up in
        // out.materialNames, which must be complete by then, whatever order the two keys come in.
        const Json* parts = nullptr;
        for (const auto& [key, value] : json.items()) {
            if (key == "materials")
                ReadMaterials(value, "/materials");
            else if (key == "parts")
                parts = &value;
            else if (key != "comment")
                Error(ValueReader::Child("", key), "unknown key " + Quoted(key));
        }
        if (!parts) {
            Error("", "missing \"parts\"");
            return;
        }
        ReadParts(*parts, "/parts", -1, 0);
    }

    // Fills out.materialNames and out.materials side by side. With too many materials none is
    // read, so parts that name one will report it as unknown as well.
    void ReadMaterials(const Json& json, const std::string& path) {
        if (!json.is_object()) {
            Error(path,
                  std::string("expected an object of named materials, got ") + ValueReader::KindOf(json));
            return;
        }
        if (json.size() > static_cast<std::size_t>(kMaxMaterials)) {
            Error(path, "more than " + std::to_string(kMaxMaterials) + " materials");
            return;
        }
        const FieldType type = FieldTraits<Material>::Type();
        for (const auto& [name, value] : json.items()) {
            const std::string at = ValueReader::Child(path, name);
            // A copy, because the tree is const and the note has to come off: "comment" is allowed
            // in a material but is no field of it, so the field reader must not see it.
            Json body = value;
            if (body.is_object()) body.erase("comment");
            PendingValue pending;
            Material material;
            // Set runs only when Read succeeded; otherwise the material keeps its default values.
            if (values.Read(body, type, at, pending) && !FieldTraits<Material>::Set(material, pending.plain))
                Error(at, "Material refused the value");
            // Only that the texture exists: a file that does not decode is drawn white (and logged)
            // rather than losing the whole model; the scene check reads its header.
            if (!IsTextureAvailable(material.texture, assetsDir))
                Error(ValueReader::Child(at, "texture"), UnknownTextureMessage(material.texture));
            // Added even after an error. The two lists must stay the same length, since a part
            // stores the position of the name and uses it as the index of the material. It also
            // spares every part that uses a faulty material a second error about an unknown name.
            out.materialNames.push_back(name);
            out.materials.push_back(std::move(material));
        }
    }

    // Reads one list of siblings. `parent` is the index of the part that holds them in out.parts,
    // or -1 at the top; `depth` is 0 at the top and grows by one per "children".
    void ReadParts(const Json& json, const std::string& path, int parent, int depth) {
        if (!json.is_array()) {
            Error(path, std::string("expected an array of parts, got ") + ValueReader::KindOf(json));
            return;
        }
        for (std::size_t i = 0; i < json.size(); ++i)
            ReadPart(json[i], ValueReader::Child(path, i), parent, depth);
    }

    // Reads one part and then, by way of ReadParts, everything below it. Faulty keys are reported
    // and passed over, and the part is still stored, so that its children have a parent to point
    // to and get checked too.
    void ReadPart(const Json& json, const std::string& path, int parent, int depth) {
        if (!json.is_object()) {
            Error(path, std::string("expected a part object, got ") + ValueReader::KindOf(json));
            return;
        }
        // Depth counts from 0, so exactly kMaxDepth levels are accepted. The test also bounds the
        // recursion between ReadPart and ReadParts.
        if (depth >= kMaxDepth) {
            Error(path, "parts nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return;
        }
        if (out.parts.size() >= static_cast<std::size_t>(kMaxParts)) {
            // The flag keeps this to one message: every further part still arrives here and
            // returns, and would otherwise repeat it.
            if (!tooManyParts) Error(path, "more than " + std::to_string(kMaxParts) + " parts");
            tooManyParts = true;
            return;
        }
        // Parts are numbered in the order they are met, a parent before its children. A part A
        // with children B and C, followed by a part D, gives the indices 0, 1, 2, 3 and the
        // parents -1, 0, 0, -1. So a part's parent index is always lower than its own.
        const int index = static_cast<int>(out.parts.size());
        out.parts.emplace_back();
        ModelPart part;
        part.parent = parent;
        part.jsonPath = path;
        const Json* children = nullptr;
        const Json* material = nullptr;
        bool named = false, meshGiven = false;
        for (const auto& [key, value] : json.items()) {
            const std::string at = ValueReader::Child(path, key);
            if (key == "name") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    Error(at, "expected a part name, got " + ValueReader::Shown(value));
                    continue;
                }
                named = true;
                part.name = value.get<std::string>();
                // emplace leaves an existing entry alone, so a third part of the same name is also
                // reported against the first one's path.
                const auto [it, fresh] = partPaths.emplace(part.name, path);
                if (!fresh)
                    Error(at, "duplicate part name " + Quoted(part.name) + " (first at " + it->second + ")");
            } else if (key == "mesh") {
                // Set whatever ReadMesh returns: a part whose mesh was refused is still told that
                // its material is missing.
                meshGiven = true;
                part.mesh = ReadMesh(value, at);
            } else if (key == "material") {
                material = &value;
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vector3 v;
                // Writes three floats starting at v.x, which relies on x, y and z lying one after
                // the other in Vector3.
                if (!ValueReader::ToFloats(value, 3, &v.x)) {
                    Error(at, "expected [x, y, z], got " + ValueReader::Shown(value));
                    continue;
                }
                if (key == "position") part.position = v;
                if (key == "rotation") part.eulerAngles = v;
                if (key == "scale") {
                    if (v.x == 0.0f || v.y == 0.0f || v.z == 0.0f)
                        Error(at, "a scale of 0 flattens the part");
                    part.scale = v;
                }
            } else if (key == "joint") {
                if (!value.is_boolean())
                    Error(at, "expected a bool, got " + ValueReader::Shown(value));
                else
                    part.joint = value.get<bool>();
            } else if (key == "children") {
                children = &value;
            } else if (key != "comment") {
                Error(at, "unknown key " + Quoted(key) + " on a part");
            }
        }
        if (!named) Error(path, "part without \"name\"");
        // Looked up after the loop, once it is known whether the part has a mesh. A part with
        // neither is fine: it only groups or places its children. A material without a mesh is
        // checked as well.
        if (material) {
            const std::string at = ValueReader::Child(path, "material");
            if (!material->is_string()) {
                Error(at, "expected a material name, got " + ValueReader::Shown(*material));
            } else {
                const std::string name = material->get<std::string>();
                const auto found = std::find(out.materialNames.begin(), out.materialNames.end(), name);
                if (found == out.materialNames.end())
                    Error(at, "unknown material " + Quoted(name));
                else
                    part.material = static_cast<int>(found - out.materialNames.begin());
            }
        } else if (meshGiven) {
            Error(path, "a part with a mesh needs a \"material\"");
        }
        if (part.material < 0) part.mesh.reset();  // nothing to draw it with
        // Stored by index and before the children are read, because reading them appends to
        // out.parts and may move its elements; a reference to this slot would not survive that.
        out.parts[static_cast<std::size_t>(index)] = std::move(part);
        if (children) ReadParts(*children, ValueReader::Child(path, "children"), index, depth + 1);
    }

    // Reads a size in metres: above 0 when `positive`, otherwise 0 or more, and at most kMaxExtent
    // (exactly 10000 passes). The range is tested on the double, before it is narrowed to float.
    // On failure `v` is left as it was.
    bool ReadNumber(const Json& json, const std::string& at, bool positive, float& v) const {
        if (!json.is_number() || !std::isfinite(json.get<double>()) ||
            (positive ? json.get<double>() <= 0.0 : json.get<double>() < 0.0)) {
            Error(at, std::string(positive ? "expected a number > 0" : "expected a number ≥ 0") + ", got " +
                          ValueReader::Shown(json));
            return false;
        }
        if (json.get<double>() > kMaxExtent) {
            Error(at, TooLarge(json));
            return false;
        }
        v = json.get<float>();
        return true;
    }

    // Reads a whole number from `lo` to `hi`, both included. After a failure `v` may already hold
    // the refused number, so the caller has to drop the shape, as ReadMesh does.
    bool ReadCount(const Json& json, const std::string& at, int lo, int hi, int& v) const {
        if (!ValueReader::ToInt(json, v) || v < lo || v > hi) {
            Error(at, "expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi) + ", got " +
                          ValueReader::Shown(json));
            return false;
        }
        return true;
    }

    // Appends the good points and reports each bad one at its own index. After a bad point the
    // list has a gap closed up, so it is of use only when the result is true.
    bool ReadPoints(const Json& json, const std::string& at, std::vector<Vector2>& points) const {
        if (!json.is_array() || json.size() > kMaxPoints) {
            Error(at, "expected an array of up to " + std::to_string(kMaxPoints) + " [x, y] points, got " +
                          ValueReader::Shown(json));
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            Vector2 p;
            if (!ValueReader::ToFloats(json[i], 2, &p.x) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
                std::fabs(p.x) > kMaxExtent || std::fabs(p.y) > kMaxExtent) {
                // The limit is quoted only when both coordinates are finite.
                Error(ValueReader::Child(at, i), "expected [x, y]" +
                                                     (std::isfinite(p.x) && std::isfinite(p.y)
                                                          ? " within ±" + Number(static_cast<float>(kMaxExtent))
                                                          : std::string()) +
                                                     ", got " + ValueReader::Shown(json[i]));
                ok = false;
                continue;
            }
            points.push_back(p);
        }
        return ok;
    }

    // Returns a shape only when every key was good and the joint checks passed. The type is
    // settled first, because it decides which keys are allowed, how many numbers "size" takes and
    // the default number of segments.
    std::optional<MeshShape> ReadMesh(const Json& json, const std::string& path) const {
        if (!json.is_object()) {
            Error(path, std::string("expected a mesh object, got ") + ValueReader::KindOf(json));
            return std::nullopt;
        }
        const auto typeKey = json.find("type");
        if (typeKey == json.end()) {
            Error(path, "mesh without \"type\"");
            return std::nullopt;
        }
        const MeshTypeInfo* info = nullptr;
        for (const MeshTypeInfo& t : MeshTypes()) {
            // No break is needed as the names differ. A "type" that is not a string matches
            // nothing and ends in the unknown type message below.
            if (typeKey->is_string() && typeKey->get<std::string>() == t.name) info = &t;
        }
        if (!info) {
            std::string names;
            for (const MeshTypeInfo& t : MeshTypes())
                names += std::string(names.empty() ? "" : ", ") + t.name;
            Error(ValueReader::Child(path, "type"),
                  "unknown mesh type " + ValueReader::Shown(*typeKey) + " (one of " + names + ")");
            return std::nullopt;
        }
        MeshShape shape;
        shape.type = info->type;
        // A track counts segments per wheel half-turn, not around the whole circle, hence half the
        // usual 24. It is set before the keys are read so that a "segments" in the file replaces
        // it.
        if (shape.type == MeshType::Track) shape.segments = 12;
        bool ok = true;
        auto listed = [](const std::vector<std::string_view>& keys, std::string_view key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        for (std::string_view key : info->required) {
            if (!json.contains(key)) {
                Error(path, "missing " + Quoted(key) + " for a " + info->name);
                ok = false;
            }
        }
        for (const auto& [key, value] : json.items()) {
            if (key == "type" || key == "comment") continue;
            const std::string at = ValueReader::Child(path, key);
            if (!listed(info->required, key) && !listed(info->optional, key)) {
                Error(at, "unknown key " + Quoted(key) + " for a " + info->name);
                ok = false;
                continue;
            }
            if (key == "size") {
                // A plane gives two numbers, which land in x and y although they mean x and z. The
                // third stays at 1, so the tests for all three sides still hold: [4, 6] becomes
                // (4, 6, 1).
                const std::size_t count = shape.type == MeshType::Plane ? 2 : 3;
                Vector3 size{1.0f, 1.0f, 1.0f};
                // The finite test is needed beside the comparisons because NaN <= 0 is false. One
                // sum covers all three sides: it is not finite if any of them is not.
                if (!ValueReader::ToFloats(value, count, &size.x) || size.x <= 0.0f || size.y <= 0.0f ||
                    size.z <= 0.0f || !std::isfinite(size.x + size.y + size.z)) {
                    Error(at, std::string(count == 2 ? "expected [x, z]" : "expected [x, y, z]") +
                                  " with every size > 0, got " + ValueReader::Shown(value));
                    ok = false;
                } else if (std::max({size.x, size.y, size.z}) > kMaxExtent) {
                    Error(at, TooLarge(value));
                    ok = false;
                }
                shape.size = size;
            } else if (key == "caps") {
                static const std::pair<const char*, Caps> kCaps[] = {
                    {"both", Caps::Both}, {"top", Caps::Top}, {"bottom", Caps::Bottom}, {"none", Caps::None}};
                bool found = false;
                for (const auto& [name, caps] : kCaps) {
                    if (value.is_string() && value.get<std::string>() == name)
                        shape.caps = caps, found = true;
                }
                if (!found) {
                    Error(at, "expected \"both\", \"top\", \"bottom\" or \"none\", got " +
                                  ValueReader::Shown(value));
                    ok = false;
                }
            } else if (key == "segments") {
                // `ok &=` evaluates its right side even when ok is already false, so this key is
                // still read and its errors reported. With `ok = ok && ...` the first error would
                // hide the later ones.
                ok &= ReadCount(value, at, 3, 256, shape.segments);
            } else if (key == "rings") {
                ok &= ReadCount(value, at, 2, 256, shape.rings);
            } else if (key == "links") {
                ok &= ReadCount(value, at, 0, 1000, shape.links);
            } else if (key == "outline" || key == "profile") {
                ok &= ReadPoints(value, at, shape.points);
            } else {
                struct NumberKey {
                    const char* name;
                    float MeshShape::*member;
                    bool positive;
                };
                // The plain numeric keys, each with the member it sets and whether 0 is refused.
                // Zero has a meaning for three of them: no bevel, a solid cylinder and a pointed
                // cone.
                static const NumberKey kNumbers[] = {
                    {"bevel", &MeshShape::bevel, false},
                    {"radius", &MeshShape::radius, true},
                    {"height", &MeshShape::height, true},
                    {"innerRadius", &MeshShape::innerRadius, false},
                    {"radiusBottom", &MeshShape::radiusBottom, true},
                    {"radiusTop", &MeshShape::radiusTop, false},
                    {"depth", &MeshShape::depth, true},
                    {"length", &MeshShape::length, true},
                    {"width", &MeshShape::width, true},
                    {"thickness", &MeshShape::thickness, true},
                };
                for (const NumberKey& n : kNumbers) {
                    if (key == n.name) ok &= ReadNumber(value, at, n.positive, shape.*(n.member));
                }
            }
        }
        // The joint checks need every value to be the file's own or a wanted default. With a
        // missing "radius" left at 0.5, an innerRadius of 0.6 would draw a second, misleading
        // error.
        if (!ok) return std::nullopt;
        return CheckShape(shape, path) ? std::optional<MeshShape>(std::move(shape)) : std::nullopt;
    }

    /// The checks that join several keys.
    bool CheckShape(const MeshShape& s, const std::string& path) const {
        const std::string bevelAt = ValueReader::Child(path, "bevel");
        switch (s.type) {
            case MeshType::Box: {
                const float half = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f;
                // A bevel of exactly half is refused, since nothing would be left of the smallest
                // side: for [2, 1, 0.5] the limit is 0.25, so 0.25 fails and 0.2 passes.
                if (s.bevel >= half) {
                    Error(bevelAt, "bevel " + Number(s.bevel) +
                                       " must be less than half the smallest side (" + Number(half) + ")");
                    return false;
                }
                return true;
            }
            case MeshType::Cylinder:
                // Equal radii are refused too, as the tube would have no wall. The default
                // innerRadius of 0 passes, because the radius is above 0 by now.
                if (s.innerRadius >= s.radius) {
                    Error(ValueReader::Child(path, "innerRadius"), "innerRadius " + Number(s.innerRadius) +
                                                                       " must be less than the radius (" +
                                                                       Number(s.radius) + ")");
                    return false;
                }
                return true;
            case MeshType::Capsule:
                // Equality is allowed: with a radius of 0.5 a height of 1 leaves two half spheres
                // and no straight middle, while 0.9 is refused.
                if (s.height < 2.0f * s.radius) {
                    Error(ValueReader::Child(path, "height"), "height " + Number(s.height) +
                                                                  " must be at least twice the radius (" +
                                                                  Number(2.0f * s.radius) + ")");
                    return false;
                }
                return true;
            case MeshType::Extrude: return CheckOutline(s, path);
            case MeshType::Lathe: {
                const std::string at = ValueReader::Child(path, "profile");
                if (s.points.size() < 2) {
                    Error(at, "a profile needs at least 2 points");
                    return false;
                }
                // Points on the axis are fine as long as one lies off it: [0, 0], [0.5, 1], [0, 2]
                // passes, while [0, 0], [0, 1] would sweep no surface.
                bool offAxis = false;
                for (std::size_t i = 0; i < s.points.size(); ++i) {
                    if (s.points[i].x < 0.0f) {
                        Error(ValueReader::Child(at, i),
                              "a profile radius must be ≥ 0, got " + Number(s.points[i].x));
                        return false;
                    }
                    offAxis = offAxis || s.points[i].x > 0.0f;
                }
                if (!offAxis) Error(at, "every profile point lies on the axis: nothing to turn");
                return offAxis;
            }
            default: return true;
        }
    }

    // Checks run from the outline itself to its bevel. InsetOutline is reached only with an
    // outline of at least three corners that does not cross itself and encloses an area.
    bool CheckOutline(const MeshShape& s, const std::string& path) const {
        const std::string at = ValueReader::Child(path, "outline");
        if (s.points.size() < 3) {
            Error(at, "an outline needs at least 3 corners");
            return false;
        }
        if (MeshKit::SelfIntersects(s.points)) {
            Error(at, "the outline crosses or touches itself");
            return false;
        }
        // The absolute value lets either winding through. SignedArea2 is twice the area, so a 1 m
        // square gives 2 or -2.
        if (std::fabs(MeshKit::SignedArea2(s.points)) < 1e-8f) {
            Error(at, "the outline encloses no area");
            return false;
        }
        if (s.bevel <= 0.0f) return true;
        // The front and back bevels each take their share of the depth, and some straight side
        // must remain: at a depth of 1, 0.5 is refused.
        if (s.bevel * 2.0f >= s.depth) {
            Error(ValueReader::Child(path, "bevel"), "bevel " + Number(s.bevel) +
                                                         " must be less than half the depth (" +
                                                         Number(s.depth * 0.5f) + ")");
            return false;
        }
        const std::vector<Vector2> inset = MeshKit::InsetOutline(s.points, s.bevel);
        // No absolute value here: InsetOutline returns its corners counter-clockwise whichever way
        // the outline ran, so a usable inset has a positive area. A 1 m square with a bevel of 0.1
        // shrinks to 0.8 m, which gives 1.28.
        if (MeshKit::SignedArea2(inset) <= 0.0f || MeshKit::SelfIntersects(inset)) {
            Error(ValueReader::Child(path, "bevel"),
                  "bevel " + Number(s.bevel) + " is too large for the outline");
            return false;
        }
        return true;
    }
};

ModelFile::ModelFile(std::filesystem::path assetsDir, Diagnostics& diagnostics)
    : m_assetsDir(std::move(assetsDir)), m_diagnostics(diagnostics) {}

std::string ModelFile::DisplayName(const std::filesystem::path& assetsDir, std::string_view name) {
    return SceneFile::DisplayName(assetsDir, "models", name);
}

// Null only for an invalid name or when ReadJson fails. Errors in the content go to the
// diagnostics and still leave a description to return.
std::optional<ModelDescription> ModelFile::Read(std::string_view name) {
    const std::string display = DisplayName(m_assetsDir, name);
    // Comes before the name is made part of a file path below.
    if (!SceneFile::IsValidName(name)) {
        m_diagnostics.Add(display, "", "invalid model name");
        return std::nullopt;
    }
    Json json;
    if (!SceneFile::ReadJson(m_assetsDir / "models" / (std::string(name) + ".json"), display, m_diagnostics,
                             json))
        return std::nullopt;
    return Parse(json, std::string(name), display);
}

ModelDescription ModelFile::Parse(const Json& json, std::string name, const std::string& display) {
    // Comes before ReadMaterials asks for the field type of Material. It runs on every Parse, so
    // it has to bear repeated calls.
    RegisterRenderTypes();
    ModelDescription out;
    out.name = std::move(name);
    out.file = display;
    Reader reader{
        ValueReader(m_diagnostics, std::make_shared<const std::string>(display), RefPolicy::Forbidden, -1),
        m_assetsDir,
        out,
        {},
        false};
    reader.ReadTop(json);
    return out;
}

}  // namespace gw
