#pragma once

// Scene and prefab files.
//
// assets/scenes/NAME.json is {"objects": [OBJECT...]}. assets/prefabs/NAME.json is one OBJECT, the
// prefab's root; it may itself be a prefab instance (a variant of another prefab). A "comment" key
// (any value) is allowed at the top and in every object, component, transform and override, unless
// a field of that name exists there.
//
// OBJECT:
//   "name"        string, required
//   "tag"         string, default "Untagged"
//   "layer"       0..31, or "Default" (0), "Ignore Raycast" (2), "UI" (5); default 0
//   "active"      bool, default true
//   "transform"   {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]},
//                 local to the parent; each key optional
//   "components"  [{"type": "TypeName", "enabled": bool, FIELD: VALUE, ...}] in order; "enabled" is
//                 the behaviour's flag; the Transform comes with every object and is never listed
//   "children"    [OBJECT...]
// or a prefab instance:
//   {"prefab": "Excavator", "name", "tag", "layer", "active", "transform", "overrides"}
//   name, tag, layer, active and the given transform keys replace the prefab root's. "overrides"
//   maps a path inside the instance ("" = its root, "Arm/Bucket" = a descendant) to
//   {"active", "tag", "layer", "transform", "components", "children"}: each component entry is
//   merged into the first component of exactly that type on that object (its fields replace the
//   prefab's, the others stay; a type the object lacks is added), children are appended. Prefabs
//   may contain prefab instances; a prefab that contains itself, directly or not, is an error.
//
// VALUE, by the field's registered type:
//   bool, string           JSON bool, string
//   int                    integral JSON number (2.0 is not an int)
//   float                  any JSON number
//   Vector2, Vector3       [x, y], [x, y, z]
//   Color                  [r, g, b] or [r, g, b, a] with channels in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   enum                   a value name, or its number
//   record                 an object of the record's fields (fields left out keep their defaults)
//   array                  a JSON array of element values
//   free scalar            null, bool, number or string
//   reference              null, an object path, or {"ref": path, "component": "Type"} (the value is
//                          that component of the target rather than the first one the field's type
//                          accepts)
//   event bindings         [{"target": path, "component": "Type", "method": "Name", "arg": value}]:
//                          the target must carry a Type, Type must register Name, and "arg" must
//                          fit the method's argument (absent or null when it takes none)
//
// Object paths: "/A/B" is absolute, from the roots of the same file. Anything else is relative to
// the object that carries the component: "Arm/Bucket" a descendant, "." that object, ".." its
// parent ("../Wheel" a sibling). Prefab files allow only relative paths that stay inside the prefab;
// paths written in a scene (also in its overrides) may be absolute. Where several objects share a
// name, the path names the first object in tree order that matches it as a whole, as the engine's
// path lookup does; that is not an error. References are resolved once every object of the file
// exists, so they may point forward, up the tree and into prefab instances. A reference to a
// component type needs a target that carries one (derived types count).
//
// Every error names the file and the JSON pointer of the value, e.g.
//   assets/scenes/MainMenu.json: /objects/2/components/1/onClick/0/method: unknown method "Foo" on X
// and malformed JSON gives the line and column where reading stopped. All errors of a file are
// reported, not only the first.

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/diagnostics.h"
#include "platform/io/scene_description.h"
#include "platform/io/value_reader.h"

namespace gw {

/// Reads and checks scene and prefab files into descriptions ready to build. One instance serves
/// one load or one check: it keeps each prefab it reads, so a prefab used many times is read and
/// reported once. Touches no engine state (safe on a worker thread); reads the type registry.
class SceneFile {
public:
    /// Scenes come from `assetsDir`/scenes, prefabs from `assetsDir`/prefabs. Errors go to `diagnostics`.
    SceneFile(std::filesystem::path assetsDir, Diagnostics& diagnostics);

    /// Reads scenes/NAME.json with its prefabs, and resolves its references. Null when the file
    /// cannot be read at all; otherwise the description of whatever was valid. The file is good
    /// when no error was added.
    std::optional<SceneDescription> ReadScene(std::string_view name, std::atomic<float>* progress = nullptr);
    /// Reads prefabs/NAME.json as a description with one root, references resolved.
    std::optional<SceneDescription> ReadPrefab(std::string_view name);

    /// A scene, prefab or settings name that stays inside its folder: not empty, no '/', '\\', "..".
    static bool IsValidName(std::string_view name);
    /// "assets/scenes/NAME.json": the assets folder's own name, then the folder and the file.
    static std::string DisplayName(const std::filesystem::path& assetsDir, std::string_view folder,
                                   std::string_view name);
    /// The deepest nesting of arrays and objects a data file may have (the game's own go to 18).
    static constexpr int kMaxJsonDepth = 256;
    /// The largest data file read (the largest scene is about 300 KB).
    static constexpr std::size_t kMaxJsonBytes = 64u * 1024u * 1024u;
    /// Reads and parses a JSON file. False (error reported, with line and column for bad JSON)
    /// when it is missing, malformed, larger than kMaxJsonBytes, nested deeper than kMaxJsonDepth
    /// or holds a NUL byte.
    static bool ReadJson(const std::filesystem::path& file, const std::string& display,
                         Diagnostics& diagnostics, Json& out);

private:
    struct Context;
    struct Prefab {
        bool loading = false;
        bool missing = false;  ///< no such file
        std::optional<ObjectDesc> root;
    };

    ObjectDesc ParseObject(const Json& json, const std::string& path, const Context& context, int depth);
    ObjectDesc ParsePrefabInstance(const Json& json, const std::string& path, const Context& context,
                                   int depth);
    bool ParseCommonKey(const std::string& key, const Json& value, const std::string& path,
                        const Context& context, ObjectDesc& out);
    void ParseTransform(const Json& json, const std::string& path, const Context& context, ObjectDesc& out);
    std::optional<ComponentDesc> ParseComponent(const Json& json, const std::string& path,
                                                const Context& context, int depth);
    void ParseComponents(const Json& json, const std::string& path, const Context& context, int depth,
                         ObjectDesc& out, bool merge);
    void ParseChildren(const Json& json, const std::string& path, const Context& context, int depth,
                       ObjectDesc& out);
    void ApplyOverride(const Json& json, const std::string& path, const Context& context, int depth,
                       ObjectDesc& target);
    /// The prefab's expanded tree, read on first use; null when unknown, unreadable or cyclic.
    /// `usedIn` and `usedAt` name the file and JSON path of the instance (empty path: the prefab
    /// is read for itself).
    const ObjectDesc* LoadPrefab(const std::string& name, const std::string& usedIn,
                                 const std::string& usedAt);
    void Error(const Context& context, const std::string& path, std::string message);
    static SceneDescription Flatten(std::vector<ObjectDesc>&& roots, std::string name);
    void Resolve(SceneDescription& description);

    std::filesystem::path m_assetsDir;
    Diagnostics& m_diagnostics;
    std::map<std::string, Prefab, std::less<>> m_prefabs;
    std::vector<std::string> m_prefabStack;
};

}  // namespace gw
