/*
 * Turns scene and prefab JSON into a flat SceneDescription in three passes: parse into a tree,
 * flatten the tree, then resolve references. ParseObject recurses through children and hands
 * prefab instances to LoadPrefab, which parses each prefab into m_prefabs; the instance then works
 * on its own copy of that tree and lays its keys and overrides over it. Flatten must run before
 * Resolve, because resolved references are indices into the flat object list. Bad values are
 * reported and parsing goes on, with unusable objects kept in the tree and marked broken so that
 * later passes can recognise them. m_prefabStack holds the prefabs being parsed at the moment and
 * is what a cycle message is built from.
 */
#include "platform/io/scene_file.h"

#include <fstream>
#include <functional>
#include <system_error>
#include <unordered_map>

#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

/// Deeper object trees are refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 256;

/// Splits "A/B/C" into its steps (empty steps kept, so that "A//B" can be refused).
std::vector<std::string_view> Steps(std::string_view path) {
    // The result has at least one step: "" gives a single empty step, and "A/" gives "A" and "".
    // The steps are views into `path`, so its characters must outlive them.
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        steps.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return steps;
}

/// The descendant of `root` at a downward path ("" = root itself), found as object paths are: the
/// first match in tree order, trying each same-named child in turn. Null when there is none or
/// the path is not a plain downward path. `steps` receives its depth below root.
ObjectDesc* FindDescendant(ObjectDesc& root, std::string_view path, int& steps) {
    // A refused path leaves `steps` at 0, but a well-formed path that matches nothing still sets
    // it to the number of names. Use it only when the result is not null.
    steps = 0;
    if (path.empty()) return &root;
    const std::vector<std::string_view> names = Steps(path);
    for (std::string_view step : names) {
        if (step.empty() || step == "." || step == "..") return nullptr;
    }
    // Matching backtracks. If the root has two children named "A" and only the second holds a "B",
    // "A/B" fails under the first, returns here and succeeds under the second.
    auto find = [&names](auto& self, ObjectDesc& node, std::size_t index) -> ObjectDesc* {
        if (index == names.size()) return &node;
        for (ObjectDesc& child : node.children) {
            if (child.name != names[index]) continue;
            if (ObjectDesc* found = self(self, child, index + 1)) return found;
        }
        return nullptr;
    };
    steps = static_cast<int>(names.size());
    return find(find, root, 0);
}

// Consumes `entry`. The fields are matched one by one, but a matched field's value is replaced
// whole: an array in the entry takes the place of the old array and is not joined to it.
void MergeComponent(ObjectDesc& target, ComponentDesc&& entry) {
    for (ComponentDesc& existing : target.components) {
        // Compares TypeInfo pointers, so a component of a derived type does not match. The first
        // match ends the search, and a second component of the same type stays as it was.
        if (existing.type != entry.type) continue;
        if (entry.enabled) existing.enabled = entry.enabled;
        for (FieldDesc& field : entry.fields) {
            bool replaced = false;
            for (FieldDesc& old : existing.fields) {
                if (old.field == field.field) {
                    // The whole FieldDesc moves, including its file and JSON path, so an error
                    // found later in Resolve names the place that wrote the override and not the
                    // prefab's original field.
                    old = std::move(field);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) existing.fields.push_back(std::move(field));
        }
        return;
    }
    target.components.push_back(std::move(entry));
}

// Writes the tree in pre-order, so a parent gets a lower index than its descendants. A root A with
// children B and D, where B holds C, becomes A=0, B=1, C=2, D=3 with parents -1, 0, 1, 0.
void FlattenInto(ObjectDesc& node, int parent, SceneDescription& out) {
    // The children are taken out before the node itself is moved into the list. They could not be
    // reached through the list element during the recursion, because push_back may reallocate it;
    // for the same reason the parent is passed on as an index.
    std::vector<ObjectDesc> children = std::move(node.children);
    node.children.clear();
    int index = static_cast<int>(out.objects.size());
    out.objects.push_back(std::move(node));
    out.parents.push_back(parent);
    for (ObjectDesc& child : children) FlattenInto(child, index, out);
}

}  // namespace

// What the parse methods need to know about the file being read. The file name is shared by the
// descriptions made from it, so objects copied out of a prefab still name the prefab's file in
// errors.
struct SceneFile::Context {
    std::shared_ptr<const std::string> file;
    bool prefab = false;

    // `depth` is the number of levels from the carrying object up to the top object of its file.
    // In a prefab that is as far as a reference may climb; -1, used for scenes, sets no limit.
    ValueReader Reader(Diagnostics& diagnostics, int depth) const {
        return ValueReader(diagnostics, file, prefab ? RefPolicy::RelativeOnly : RefPolicy::Any,
                           prefab ? depth : -1);
    }
};

SceneFile::SceneFile(std::filesystem::path assetsDir, Diagnostics& diagnostics)
    : m_assetsDir(std::move(assetsDir)), m_diagnostics(diagnostics) {}

bool SceneFile::IsValidName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails too. A NUL is refused because system
    // calls would end the file name there, and a different file from the one named in errors could
    // be opened.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string SceneFile::DisplayName(const std::filesystem::path& assetsDir, std::string_view folder,
                                   std::string_view name) {
    // A path with a trailing separator, such as "game/assets/", has an empty filename(), so the
    // parent's is used. An empty path or a bare root has no name either way and falls back to
    // "assets".
    std::filesystem::path dir = assetsDir.lexically_normal();
    std::string base = dir.filename().string();
    if (base.empty()) base = dir.parent_path().filename().string();
    if (base.empty()) base = "assets";
    std::string out = base;
    out += '/';
    out += folder;
    out += '/';
    out += name;
    out += ".json";
    return out;
}

namespace {

/// "line L, column C" of the byte at `offset` (0-based) of `text`.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// The first byte of `text` the JSON reader must not be given: a NUL (the reader would take it
/// for the end of the text and ignore whatever follows), or the bracket that opens one level of
/// nesting more than SceneFile::kMaxJsonDepth (the tree built from it is walked by recursion).
/// Brackets inside strings do not count. Empty when there is none; `why` says what it is.
std::optional<std::size_t> FirstRefusedByte(const std::string& text, std::string& why) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the string state, so a NUL inside a quoted string is refused as well.
        if (c == '\0') {
            why = "a NUL byte in the text";
            return i;
        }
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a bracket behind it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 256th open bracket is accepted and the 257th is refused.
            if (++depth > SceneFile::kMaxJsonDepth) {
                why = "nested deeper than " + std::to_string(SceneFile::kMaxJsonDepth) + " levels";
                return i;
            }
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not matched, and surplus closers take the depth below zero.
            // Neither needs handling here, since the parser rejects such text at the first bracket
            // that does not fit.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

bool SceneFile::ReadJson(const std::filesystem::path& file, const std::string& display,
                         Diagnostics& diagnostics, Json& out) {
    // Binary mode keeps newline translation out, so the size from tellg and the offsets in error
    // messages refer to the bytes in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diagnostics.Add(display, "", "cannot read the file");
        return false;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // Checked before the buffer is sized, so an oversized file costs no memory. If tellg fails it
    // gives -1, which passes this test and the next one; the text stays empty and the parser
    // reports it.
    if (size > static_cast<std::streamoff>(kMaxJsonBytes)) {
        diagnostics.Add(display, "",
                        "the file is " + std::to_string(size) + " bytes, more than the " +
                            std::to_string(kMaxJsonBytes) + " a data file may have");
        return false;
    }
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Trims to what was really read, in case the read came up short; otherwise the zero bytes
        // left by resize would be reported as NULs in the file.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    std::string why;
    if (const std::optional<std::size_t> refused = FirstRefusedByte(text, why)) {
        diagnostics.Add(display, "", LineAndColumn(text, *refused) + ": malformed JSON: " + why);
        return false;
    }
    // parse_error derives from Json::exception, so its handler has to come first or the position
    // would be lost. When parsing throws, `out` is left unassigned.
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        // e.byte is the 1-based offset of the last character read.
        std::size_t last = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte, text.size() + 1) - 1;
        // The library's message starts with its own "parse error at line L, column C: ". That part
        // is cut, since LineAndColumn supplies the position; a message without it is kept whole.
        std::string detail = e.what();
        std::size_t at = detail.find("column ");
        if (at != std::string::npos) at = detail.find(": ", at);
        if (at != std::string::npos) detail = detail.substr(at + 2);
        diagnostics.Add(display, "", LineAndColumn(text, last) + ": malformed JSON: " + detail);
    } catch (const Json::exception& e) {
        diagnostics.Add(display, "", std::string("malformed JSON: ") + e.what());
    }
    return false;
}

void SceneFile::Error(const Context& context, const std::string& path, std::string message) {
    m_diagnostics.Add(*context.file, path, std::move(message));
}

// The result is null only when the name is invalid or the file is absent or does not parse. JSON
// of the wrong shape still gives a description, possibly with no objects, so a caller has to look
// at the diagnostics too. `progress` reaches 1 only when a description is returned.
std::optional<SceneDescription> SceneFile::ReadScene(std::string_view name, std::atomic<float>* progress) {
    const std::string display = DisplayName(m_assetsDir, "scenes", name);
    if (!IsValidName(name)) {
        m_diagnostics.Add(display, "", "invalid scene name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path path = m_assetsDir / "scenes" / (std::string(name) + ".json");
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(path, ec)) {
        m_diagnostics.Add(display, "", "no such scene file");
        return std::nullopt;
    }
    Json json;
    if (!ReadJson(path, display, m_diagnostics, json)) return std::nullopt;
    if (progress) progress->store(0.1f);

    Context context{std::make_shared<const std::string>(display), false};
    std::vector<ObjectDesc> roots;
    if (!json.is_object()) {
        Error(context, "", std::string("expected {\"objects\": [...]}, got ") + ValueReader::KindOf(json));
    } else {
        const Json* objects = nullptr;
        // Unknown keys are reported without stopping the read. `objects` points into `json`, not
        // at the loop variable, so it stays valid after the loop.
        for (const auto& [key, value] : json.items()) {
            if (key == "objects")
                objects = &value;
            else if (key != "comment")
                Error(context, ValueReader::Child("", key), "unknown key \"" + key + "\"");
        }
        if (!objects) {
            Error(context, "", "missing \"objects\"");
        } else if (!objects->is_array()) {
            Error(context, "/objects",
                  std::string("expected an array of objects, got ") + ValueReader::KindOf(*objects));
        } else {
            roots.reserve(objects->size());
            for (std::size_t i = 0; i < objects->size(); ++i) {
                roots.push_back(ParseObject((*objects)[i], ValueReader::Child("/objects", i), context, 0));
                // Reading the text accounts for the first 0.1 and parsing the roots for the next
                // 0.8. With four roots, finishing the second stores 0.1 + 0.8 * 2 / 4 = 0.5. An
                // empty array never gets here, so there is no division by zero.
                if (progress)
                    progress->store(0.1f +
                                    0.8f * static_cast<float>(i + 1) / static_cast<float>(objects->size()));
            }
        }
    }
    SceneDescription description = Flatten(std::move(roots), std::string(name));
    Resolve(description);
    if (progress) progress->store(1.0f);
    return description;
}

std::optional<SceneDescription> SceneFile::ReadPrefab(std::string_view name) {
    const std::string display = DisplayName(m_assetsDir, "prefabs", name);
    if (!IsValidName(name)) {
        m_diagnostics.Add(display, "", "invalid prefab name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // The empty `usedAt` tells LoadPrefab that no instance asked for the prefab, so a missing file
    // is reported under the prefab's own name.
    const ObjectDesc* root = LoadPrefab(std::string(name), display, "");
    if (!root) return std::nullopt;
    // Copied because Flatten moves the tree apart, while the cached one must stay whole for later
    // uses.
    std::vector<ObjectDesc> roots{*root};
    SceneDescription description = Flatten(std::move(roots), std::string(name));
    Resolve(description);
    return description;
}

const ObjectDesc* SceneFile::LoadPrefab(const std::string& name, const std::string& usedIn,
                                        const std::string& usedAt) {
    // An entry is in one of four states: loading, missing, parsed (has a root), or unreadable
    // (none of these). An unreadable prefab returns null without a message, because ReadJson
    // reported it on first use.
    if (auto it = m_prefabs.find(name); it != m_prefabs.end()) {
        if (it->second.loading) {
            // Prefabs that merely lead to the cycle are left out. With the stack at P, A, B and a
            // request for A, the chain reads "A -> B -> A".
            std::string chain;
            bool inCycle = false;
            for (const std::string& step : m_prefabStack) {
                inCycle = inCycle || step == name;
                if (inCycle) chain += step + " -> ";
            }
            m_diagnostics.Add(usedIn, usedAt, "prefab cycle: " + chain + name);
            return nullptr;
        }
        if (it->second.missing) {
            // Each place that uses a missing prefab hears about it.
            if (usedAt.empty())
                m_diagnostics.Add(usedIn, "", "no such prefab file");
            else
                m_diagnostics.Add(usedIn, usedAt, "unknown prefab \"" + name + "\"");
        }
        return it->second.root ? &*it->second.root : nullptr;
    }
    // Invalid names are never entered in m_prefabs, so each place that uses one gets its own
    // error.
    if (!IsValidName(name)) {
        m_diagnostics.Add(usedIn, usedAt, "invalid prefab name \"" + name + "\"");
        return nullptr;
    }
    const std::string display = DisplayName(m_assetsDir, "prefabs", name);
    const std::filesystem::path path = m_assetsDir / "prefabs" / (name + ".json");
    // The entry is created before the file is looked for, so that a missing or unreadable prefab
    // is remembered and not tried again.
    Prefab& entry = m_prefabs[name];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        entry.missing = true;
        if (usedAt.empty())
            m_diagnostics.Add(display, "", "no such prefab file");
        else
            m_diagnostics.Add(usedIn, usedAt, "unknown prefab \"" + name + "\"");
        return nullptr;
    }
    Json json;
    if (ReadJson(path, display, m_diagnostics, json)) {
        // ParseObject comes back into LoadPrefab for nested instances, so the flag and the stack
        // must be set before the call. Without them a prefab containing itself would be taken for
        // an unreadable one, and no cycle would be reported.
        entry.loading = true;
        m_prefabStack.push_back(name);
        Context context{std::make_shared<const std::string>(display), true};
        entry.root = ParseObject(json, "", context, 0);  // map entries stay put while others are added
        m_prefabStack.pop_back();
        entry.loading = false;
    }
    // A root that could not be parsed is still stored, marked broken, so this is not null in that
    // case and each instance copies the broken mark.
    return entry.root ? &*entry.root : nullptr;
}

// Returns whether the key is one of the shared ones, not whether its value was good. A bad value
// is reported here and still returns true, so callers do not report the key again as unknown.
// `out` then keeps what it had: the default on a plain object, the prefab's value on an instance
// or override.
bool SceneFile::ParseCommonKey(const std::string& key, const Json& value, const std::string& path,
                               const Context& context, ObjectDesc& out) {
    if (key == "comment") return true;
    if (key == "tag") {
        if (value.is_string())
            out.tag = value.get<std::string>();
        else
            Error(context, path, "expected a string, got " + ValueReader::Shown(value));
        return true;
    }
    if (key == "active") {
        if (value.is_boolean())
            out.active = value.get<bool>();
        else
            Error(context, path, "expected a bool, got " + ValueReader::Shown(value));
        return true;
    }
    if (key == "layer") {
        int layer = -1;
        std::string error;
        if (!ValueReader::ReadLayer(value, layer, error)) {
            Error(context, path, error);
            return true;
        }
        out.layer = layer;
        return true;
    }
    if (key == "transform") {
        ParseTransform(value, path, context, out);
        return true;
    }
    return false;
}

void SceneFile::ParseTransform(const Json& json, const std::string& path, const Context& context,
                               ObjectDesc& out) {
    if (!json.is_object()) {
        Error(context, path,
              std::string("expected {\"position\", \"rotation\", \"scale\"}, got ") +
                  ValueReader::KindOf(json));
        return;
    }
    // Only the keys present are written. An instance that gives just "position" keeps the prefab's
    // rotation and scale.
    for (const auto& [key, value] : json.items()) {
        const std::string keyPath = ValueReader::Child(path, key);
        Vector3* target = nullptr;
        if (key == "position")
            target = &out.position;
        else if (key == "rotation")
            target = &out.eulerAngles;
        else if (key == "scale")
            target = &out.scale;
        else if (key == "comment")
            continue;
        else {
            Error(context, keyPath, "unknown key \"" + key + "\" in a transform");
            continue;
        }
        // Read into a temporary, so a value that fails part way leaves the target vector as it
        // was.
        float v[3];
        if (!ValueReader::ToFloats(value, 3, v)) {
            Error(context, keyPath, "expected [x, y, z], got " + ValueReader::Shown(value));
            continue;
        }
        *target = Vector3{v[0], v[1], v[2]};
    }
}

// Always returns an object. Input that cannot be used comes back as a broken placeholder with its
// file and path filled in.
ObjectDesc SceneFile::ParseObject(const Json& json, const std::string& path, const Context& context,
                                  int depth) {
    ObjectDesc out;
    out.file = context.file;
    out.jsonPath = path;
    if (!json.is_object()) {
        Error(context, path, std::string("expected an object, got ") + ValueReader::KindOf(json));
        out.broken = true;
        return out;
    }
    // Depth starts again at 0 in each prefab file. A child level costs two JSON brackets, so plain
    // nesting in one file meets kMaxJsonDepth first; this limit can be reached when an override
    // appends children far down an instance, because `depth` then includes the steps to the
    // target.
    if (depth > kMaxDepth) {
        Error(context, path, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
        out.broken = true;
        return out;
    }
    // The mere presence of "prefab" decides, whatever its value, and the whole object is parsed by
    // other rules: "components" or "children" directly on an instance are unknown keys.
    if (json.contains("prefab")) return ParsePrefabInstance(json, path, context, depth);

    // Set even when the value is not a string, so a name of the wrong type gives one error and not
    // a second about a missing name.
    bool named = false;
    for (const auto& [key, value] : json.items()) {
        const std::string keyPath = ValueReader::Child(path, key);
        if (key == "name") {
            named = true;
            if (value.is_string())
                out.name = value.get<std::string>();
            else
                Error(context, keyPath, "expected a string, got " + ValueReader::Shown(value));
        } else if (ParseCommonKey(key, value, keyPath, context, out)) {
        } else if (key == "components") {
            ParseComponents(value, keyPath, context, depth, out, false);
        } else if (key == "children") {
            ParseChildren(value, keyPath, context, depth, out);
        } else {
            Error(context, keyPath, "unknown key \"" + key + "\" on an object");
        }
    }
    if (!named) Error(context, path, "object without \"name\"");
    return out;
}

// Relies on ParseObject having found the "prefab" key, since operator[] on a const Json requires
// the key to exist.
ObjectDesc SceneFile::ParsePrefabInstance(const Json& json, const std::string& path, const Context& context,
                                          int depth) {
    const Json& prefabName = json["prefab"];
    const std::string prefabPath = ValueReader::Child(path, "prefab");
    const ObjectDesc* root = nullptr;
    if (!prefabName.is_string()) {
        Error(context, prefabPath, "expected a prefab name, got " + ValueReader::Shown(prefabName));
    } else {
        root = LoadPrefab(prefabName.get<std::string>(), *context.file, prefabPath);
    }
    ObjectDesc out;
    if (root) {
        out = *root;
    } else {
        out.broken = true;
        // The placeholder takes the prefab's name until "name" replaces it, so reference paths
        // through it can still match. Resolve then sees the broken mark and adds no errors of its
        // own.
        if (prefabName.is_string()) out.name = prefabName.get<std::string>();
    }
    // Set after the copy, which brought the prefab's own values along. Only the root is
    // relabelled; its descendants and components keep pointing at the prefab file that defined
    // them.
    out.file = context.file;
    out.jsonPath = path;

    // Overrides wait until the instance's own keys are done, so the result does not depend on key
    // order. With "tag": "A" on the instance and "tag": "B" in the override for "", the root ends
    // up with "B".
    const Json* overrides = nullptr;
    for (const auto& [key, value] : json.items()) {
        const std::string keyPath = ValueReader::Child(path, key);
        if (key == "prefab") continue;
        if (key == "name") {
            if (value.is_string())
                out.name = value.get<std::string>();
            else
                Error(context, keyPath, "expected a string, got " + ValueReader::Shown(value));
        } else if (ParseCommonKey(key, value, keyPath, context, out)) {
        } else if (key == "overrides") {
            overrides = &value;
        } else {
            Error(context, keyPath,
                  "unknown key \"" + key +
                      "\" on a prefab instance (change its contents through \"overrides\")");
        }
    }
    if (!overrides) return out;
    const std::string overridesPath = ValueReader::Child(path, "overrides");
    if (!overrides->is_object()) {
        Error(
            context, overridesPath,
            std::string("expected an object of paths in the prefab, got ") + ValueReader::KindOf(*overrides));
        return out;
    }
    if (out.broken) return out;  // the missing prefab is reported; its insides cannot be checked
    for (const auto& [key, value] : overrides->items()) {
        const std::string keyPath = ValueReader::Child(overridesPath, key);
        int steps = 0;
        // Looked up afresh for each entry in the instance's changed copy, so an entry can reach
        // children appended by an earlier one. The pointer must not be kept across entries, as
        // appending children may move objects.
        ObjectDesc* target = FindDescendant(out, key, steps);
        if (!target) {
            Error(context, keyPath,
                  "no object \"" + key + "\" in prefab \"" + prefabName.get<std::string>() + "\"");
            continue;
        }
        // An instance at depth 2 with an override for "Arm/Bucket" gives depth 4. In a prefab
        // file, references written in that override may therefore climb four levels, up to the
        // root of the file that contains the instance.
        ApplyOverride(value, keyPath, context, depth + steps, *target);
    }
    return out;
}

// "name" is not accepted here, so an override cannot rename the object it is looked up by.
void SceneFile::ApplyOverride(const Json& json, const std::string& path, const Context& context, int depth,
                              ObjectDesc& target) {
    if (!json.is_object()) {
        Error(context, path, std::string("expected an override object, got ") + ValueReader::KindOf(json));
        return;
    }
    for (const auto& [key, value] : json.items()) {
        const std::string keyPath = ValueReader::Child(path, key);
        if (ParseCommonKey(key, value, keyPath, context, target)) {
        } else if (key == "components") {
            ParseComponents(value, keyPath, context, depth, target, true);
        } else if (key == "children") {
            ParseChildren(value, keyPath, context, depth, target);
        } else {
            Error(context, keyPath, "unknown key \"" + key + "\" in an override");
        }
    }
}

// Rejected entries are dropped, so positions in out.components can differ from those in the JSON
// array; error paths use the JSON index. Without `merge`, two entries of one type make two
// components, while with it both go into the first component of that type.
void SceneFile::ParseComponents(const Json& json, const std::string& path, const Context& context, int depth,
                                ObjectDesc& out, bool merge) {
    if (!json.is_array()) {
        Error(context, path,
              std::string("expected an array of components, got ") + ValueReader::KindOf(json));
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::optional<ComponentDesc> component =
            ParseComponent(json[i], ValueReader::Child(path, i), context, depth);
        if (!component) continue;
        if (merge)
            MergeComponent(out, std::move(*component));
        else
            out.components.push_back(std::move(*component));
    }
}

void SceneFile::ParseChildren(const Json& json, const std::string& path, const Context& context, int depth,
                              ObjectDesc& out) {
    if (!json.is_array()) {
        Error(context, path, std::string("expected an array of objects, got ") + ValueReader::KindOf(json));
        return;
    }
    out.children.reserve(out.children.size() + json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // A bad entry still adds a broken child, so the order and number of children follow the
        // JSON array.
        out.children.push_back(ParseObject(json[i], ValueReader::Child(path, i), context, depth + 1));
    }
}

// A problem with the entry or its type drops the whole component, while a problem with a field
// drops just that field. The type is looked up before the other keys are read, wherever it stands,
// because it decides which fields exist.
std::optional<ComponentDesc> SceneFile::ParseComponent(const Json& json, const std::string& path,
                                                       const Context& context, int depth) {
    if (!json.is_object()) {
        Error(context, path, std::string("expected a component object, got ") + ValueReader::KindOf(json));
        return std::nullopt;
    }
    auto typeKey = json.find("type");
    if (typeKey == json.end()) {
        Error(context, path, "component without \"type\"");
        return std::nullopt;
    }
    const std::string typePath = ValueReader::Child(path, "type");
    if (!typeKey->is_string()) {
        Error(context, typePath, "expected a type name, got " + ValueReader::Shown(*typeKey));
        return std::nullopt;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) {
        Error(context, typePath, "unknown component type \"" + typeName + "\"");
        return std::nullopt;
    }
    if (type->type == std::type_index(typeid(Transform))) {
        Error(context, typePath,
              "the Transform comes with every object; set it through the object's \"transform\"");
        return std::nullopt;
    }
    if (!type->add) {
        Error(context, typePath, type->name + " is abstract and cannot be added");
        return std::nullopt;
    }

    ComponentDesc out;
    out.type = type;
    out.file = context.file;
    out.jsonPath = path;
    const ValueReader reader = context.Reader(m_diagnostics, depth);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        // Registered fields are looked up before the built-in keys, so a type that has its own
        // "enabled" field receives the value there and not as the component flag.
        const FieldInfo* field = type->FindField(key);
        if (!field && key == "comment") continue;  // a field of that name wins
        const std::string keyPath = ValueReader::Child(path, key);
        if (!field && key == "enabled") {
            if (value.is_boolean())
                out.enabled = value.get<bool>();
            else
                Error(context, keyPath, "expected a bool, got " + ValueReader::Shown(value));
            continue;
        }
        if (!field) {
            Error(context, keyPath, "unknown field \"" + key + "\" on " + type->name);
            continue;
        }
        FieldDesc desc;
        desc.field = field;
        desc.file = context.file;
        desc.jsonPath = keyPath;
        // A field whose value cannot be read is left out, so in a merge the prefab's value for it
        // survives.
        if (reader.Read(value, field->type, keyPath, desc.value)) out.fields.push_back(std::move(desc));
    }
    return out;
}

SceneDescription SceneFile::Flatten(std::vector<ObjectDesc>&& roots, std::string name) {
    SceneDescription out;
    out.name = std::move(name);
    for (ObjectDesc& root : roots) FlattenInto(root, -1, out);
    return out;
}

// Fills in target and component indices in place. The object list must not grow, shrink or be
// reordered here or afterwards, or the indices would point at the wrong objects.
void SceneFile::Resolve(SceneDescription& description) {
    std::vector<ObjectDesc>& objects = description.objects;
    const std::vector<int>& parents = description.parents;
    const int count = static_cast<int>(objects.size());
    // Children by (parent, name), in order: path steps are looked up without scanning siblings.
    struct Key {
        int parent;
        std::string_view name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string_view>()(k.name) * 31u + static_cast<std::size_t>(k.parent + 1);
        }
    };
    // The keys hold views of the object names, so names must not change and objects must not move
    // while this map is in use.
    std::unordered_map<Key, std::vector<int>, KeyHash> byName;
    byName.reserve(objects.size());
    // Indices are added in ascending order. As the list is in pre-order, same-named siblings are
    // therefore tried in the order they have in the tree.
    for (int i = 0; i < count; ++i) byName[Key{parents[i], objects[i].name}].push_back(i);
    // Declared outside the lambda because `named` returns a reference, which must not refer to a
    // local of its own.
    const std::vector<int> none;
    auto named = [&](int parent, std::string_view name) -> const std::vector<int>& {
        auto it = byName.find(Key{parent, name});
        return it == byName.end() ? none : it->second;
    };
    auto pathOf = [&](int node) {
        std::string path;
        for (; node >= 0; node = parents[node]) path = "/" + objects[node].name + path;
        return path;
    };
    auto fail = [&](const RefDesc& ref, std::string message) {
        m_diagnostics.Add(*ref.file, ref.jsonPath, std::move(message));
    };
    // Follows the steps from `node` (-1: above the roots) as object paths are looked up: the first
    // match in tree order, trying each same-named child in turn. `level` counts the net steps
    // down from the carrying object, so that climbing out of a prefab can be refused.
    enum Outcome { Found, NotFound, LeavesPrefab, AboveTop, UnderBroken };
    // State shared by one search. `steps` is a reference, so the caller's vector must outlive it;
    // a negative maxUp means no climbing limit; `found` has a meaning only when the outcome is
    // Found.
    struct Walk {
        const std::vector<std::string_view>& steps;
        int maxUp;
        int found = -1;
    };
    auto follow = [&](auto& self, Walk& walk, int node, std::size_t index, int level) -> Outcome {
        if (index == walk.steps.size()) {
            walk.found = node;
            return Found;
        }
        std::string_view step = walk.steps[index];
        if (step == "." || step.empty()) return self(self, walk, node, index + 1, level);
        if (step == "..") {
            // Climbing from a root leads to -1, the level above the roots, which is allowed:
            // "../Other" on a root finds the root named "Other". One more ".." from there is an
            // error.
            if (node < 0) return AboveTop;
            // Checked at each climb, so a path that leaves the prefab and comes back in is refused
            // too. With maxUp 1, the first step of "../.." brings the level to -1 and passes; the
            // second would make it -2 and fails.
            if (walk.maxUp >= 0 && level - 1 < -walk.maxUp) return LeavesPrefab;
            return self(self, walk, parents[node], index + 1, level - 1);
        }
        // A failure other than NotFound outlasts a plain miss. If the first "A" is broken and the
        // second is intact but has no "B", "A/B" ends as UnderBroken and adds no second error; a
        // later child that matches still wins.
        Outcome outcome = node >= 0 && objects[node].broken ? UnderBroken : NotFound;
        for (int child : named(node, step)) {
            Outcome inner = self(self, walk, child, index + 1, level + 1);
            if (inner == Found) return Found;
            if (inner != NotFound) outcome = inner;
        }
        return outcome;
    };
    auto resolve = [&](RefDesc& ref, int base) {
        std::string_view rest = ref.path;
        // front() needs at least one character, so ref.path must not be empty. A lone "/" leaves
        // one empty step and is reported below.
        const bool absolute = rest.front() == '/';
        if (absolute) rest.remove_prefix(1);
        const std::vector<std::string_view> steps = Steps(rest);
        for (std::string_view step : steps) {
            if (step.empty()) return fail(ref, "empty step in path \"" + ref.path + "\"");
        }
        Walk walk{steps, ref.maxUp};
        switch (follow(follow, walk, absolute ? -1 : base, 0, 0)) {
            case Found: break;
            case UnderBroken: return;  // reported with the broken prefab instance
            case LeavesPrefab: return fail(ref, "path \"" + ref.path + "\" leaves the prefab");
            case AboveTop: return fail(ref, "path \"" + ref.path + "\" climbs above the top of the scene");
            case NotFound: {
                std::string message = "no object at \"" + ref.path + "\"";
                if (!absolute && ref.maxUp < 0) message += " (relative to \"" + pathOf(base) + "\")";
                return fail(ref, message);
            }
        }
        const int target = walk.found;
        // Reached by a path such as ".." on a root, which ends above the roots without naming an
        // object.
        if (target < 0) return fail(ref, "path \"" + ref.path + "\" names no object");
        int component = -1;
        const TypeInfo* required = ref.requiredComponent;
        // ParseComponent keeps the Transform out of the component lists, so searching for it would
        // fail on every object. The requirement counts as met and the index stays -1.
        if (required && required->type != std::type_index(typeid(Transform))) {
            const std::vector<ComponentDesc>& list = objects[target].components;
            for (std::size_t j = 0; j < list.size(); ++j) {
                // Derived types count, and the first match in list order is taken.
                if (list[j].type->IsA(*required)) {
                    component = static_cast<int>(j);
                    break;
                }
            }
            if (component < 0) {
                // The missing component may belong to the part that failed to load, and that
                // failure has its own error already.
                if (objects[target].broken) return;
                return fail(ref, "object \"" + ref.path + "\" has no " + required->name + " component");
            }
        }
        // Written only after the checks above have passed, so a failed reference keeps the values
        // it came with.
        ref.target = target;
        // When the reference is to the object itself, the search above served only as a check and
        // its index is dropped.
        ref.component = ref.pointsToComponent ? component : -1;
    };
    // Arrays and records can nest, so this recurses. `base` stays the same throughout: a path
    // inside a record is relative to the object carrying the component.
    auto walk = [&](auto& self, PendingValue& value, int base) -> void {
        switch (value.shape) {
            case PendingValue::Shape::Plain: return;
            case PendingValue::Shape::Ref: resolve(value.ref, base); return;
            case PendingValue::Shape::Array:
            case PendingValue::Shape::Record:
                for (PendingValue& item : value.items) self(self, item, base);
                return;
        }
    };
    // Runs on the expanded copies, each with its own index as the base. Two instances of one
    // prefab thus resolve the same relative path to different objects, each inside its own
    // instance.
    for (int i = 0; i < count; ++i) {
        for (ComponentDesc& component : objects[i].components) {
            for (FieldDesc& field : component.fields) walk(walk, field.value, i);
        }
    }
}

}  // namespace gw
