/*
 * Turns JSON into PendingValue trees, steered by registered field types, and reports misfits with
 * file and JSON pointer. Read switches on the type's kind, recurses into arrays and records, and
 * passes references, bindings, colours, enums and layer masks to their own readers. A value
 * without references ends up whole in plain; a reference inside makes the containers around it
 * keep their parts in items, because its target is not looked up here. Container readers go on
 * after a bad element, so one pass shows the errors of its siblings too. On false the output may
 * be half filled and must be dropped.
 */
#include "platform/io/value_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

// Fills the gap in "takes ... argument" in ReadBinding's message, which is why None gives "no" and
// the others carry their article.
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
    }
    return "?";
}

}  // namespace

// Short form of a value for messages. Containers are only summarised, and a long scalar is cut to
// 37 characters plus "...", so the text never exceeds 40: a dump of 41 is shortened, one of 40
// stays whole.
std::string ValueReader::Shown(const Json& json) {
    if (json.is_array()) return "an array of " + std::to_string(json.size());
    if (json.is_object()) return "an object";
    std::string text = json.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

namespace {

// Decides whether a container can be collapsed into one finished Value. True for an empty list, so
// an empty array or record collapses too.
bool AllPlain(const std::vector<PendingValue>& items) {
    for (const PendingValue& item : items) {
        if (item.shape != PendingValue::Shape::Plain) return false;
    }
    return true;
}

// Gives 0..15 for a digit of either case, and -1 for anything else, which ReadColor tests before
// combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ValueReader::Error(const std::string& jsonPath, std::string message) const {
    m_diagnostics.Add(*m_file, jsonPath, std::move(message));
}

// Appends one JSON Pointer step, escaping '~' as "~0" and '/' as "~1" so a key can't be mistaken
// for two steps: "a/b" under "/x" gives "/x/a~1b". Going character by character keeps the '~' of a
// fresh escape from being escaped again.
std::string ValueReader::Child(const std::string& path, std::string_view key) {
    std::string out = path;
    out.reserve(path.size() + key.size() + 1);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string ValueReader::Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// Both integer representations share one name, while 2.0 is a "number", matching ToInt, which
// refuses it.
const char* ValueReader::KindOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        // Reached by the JSON library's remaining kinds, binary and discarded.
        default: return "value";
    }
}

// Accepts only numbers stored as integers that fit an int; `out` is untouched on false. Callers
// that want a separate out-of-range message test is_number_integer() afterwards.
bool ValueReader::ToInt(const Json& json, int& out) {
    // The unsigned case has to come first, because is_number_integer() is also true for unsigned
    // values. Read as int64, 18446744073709551615 would wrap to -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

// The size must match exactly, and integers are accepted as elements. Elements are written as they
// are read, so `out` may be partly overwritten on false.
bool ValueReader::ToFloats(const Json& json, std::size_t count, float* out) {
    if (!json.is_array() || json.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

// An array of ActionBinding records is read by ReadBindings rather than as a plain array of
// structs, since its entries need checks against the component's registered methods. The element
// pointer is tested first because an array type may lack one.
bool ValueReader::IsBindingList(const FieldType& type) {
    return type.kind == ValueKind::Array && type.element && type.element->kind == ValueKind::Struct &&
           type.element->structType == std::type_index(typeid(ActionBinding));
}

std::string ValueReader::TargetName(const FieldType& type) {
    return TypeRegistry::Get().NameOf(type.refType);
}

// Always returns false, so callers can report and fail in one expression, either as `return
// Mismatch(...)` or as `ok = Mismatch(...)`.
bool ValueReader::Mismatch(const Json& json, const std::string& expected, const std::string& jsonPath) const {
    Error(jsonPath, "expected " + expected + ", got " + Shown(json));
    return false;
}

bool ValueReader::Read(const Json& json, const FieldType& type, const std::string& jsonPath,
                       PendingValue& out) const {
    // Clears what a reused `out` still holds. The cases below rely on it: they append to names and
    // items, and leave the shape alone when the value is plain.
    out = PendingValue{};
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) return Mismatch(json, "bool", jsonPath);
            out.plain = json.get<bool>();
            return true;
        case ValueKind::Int: {
            int v = 0;
            if (!ToInt(json, v)) {
                // An integer that ToInt refused has the right type but the wrong size, so it gets
                // its own message: 3000000000 is "out of range", whereas 2.5 is "expected int".
                if (json.is_number_integer()) {
                    Error(jsonPath, "integer " + json.dump() + " is out of range");
                    return false;
                }
                return Mismatch(json, "int", jsonPath);
            }
            out.plain = v;
            return true;
        }
        case ValueKind::Float:
            if (!json.is_number()) return Mismatch(json, "float", jsonPath);
            out.plain = json.get<float>();
            return true;
        case ValueKind::String:
            if (!json.is_string()) return Mismatch(json, "string", jsonPath);
            out.plain = json.get<std::string>();
            return true;
        case ValueKind::Vector2: {
            float v[2];
            if (!ToFloats(json, 2, v)) return Mismatch(json, "Vector2 [x, y]", jsonPath);
            out.plain = Vector2{v[0], v[1]};
            return true;
        }
        case ValueKind::Vector3: {
            float v[3];
            if (!ToFloats(json, 3, v)) return Mismatch(json, "Vector3 [x, y, z]", jsonPath);
            out.plain = Vector3{v[0], v[1], v[2]};
            return true;
        }
        case ValueKind::Color: {
            Color c;
            if (!ReadColor(json, jsonPath, c)) return false;
            out.plain = c;
            return true;
        }
        case ValueKind::Enum: {
            int v = 0;
            if (!ReadEnum(json, type, jsonPath, v)) return false;
            out.plain = v;
            return true;
        }
        case ValueKind::LayerMask: {
            int v = 0;
            if (!ReadLayerMask(json, jsonPath, v)) return false;
            out.plain = v;
            return true;
        }
        case ValueKind::Ref: return ReadRef(json, type, jsonPath, out);
        case ValueKind::Array: {
            if (IsBindingList(type)) return ReadBindings(json, jsonPath, out);
            if (!json.is_array()) return Mismatch(json, "an array", jsonPath);
            if (!type.element) {
                Error(jsonPath, "array field without an element type");
                return false;
            }
            bool ok = true;
            // Sized once before the loop, so the references to its elements handed to Read stay
            // valid.
            out.items.resize(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                // Read stands left of && so that it runs even after an earlier element failed;
                // swapped, the loop would stop reporting at the first error.
                ok = Read(json[i], *type.element, Child(jsonPath, i), out.items[i]) && ok;
            }
            if (!ok) return false;
            // Without references the elements are moved into one ValueArray. A single pending
            // element, however deep it sits, keeps the whole array in items, because a ValueArray
            // can't hold an unresolved path.
            if (AllPlain(out.items)) {
                ValueArray values;
                values.reserve(out.items.size());
                for (PendingValue& item : out.items) values.push_back(std::move(item.plain));
                out.items.clear();
                out.plain = std::move(values);
            } else {
                out.shape = PendingValue::Shape::Array;
            }
            return true;
        }
        case ValueKind::Struct: {
            const StructInfo* info = TypeRegistry::Get().FindStruct(type.structType);
            if (!info) {
                Error(jsonPath, "field of an unregistered record type");
                return false;
            }
            if (!json.is_object()) return Mismatch(json, "a " + info->name + " record (object)", jsonPath);
            bool ok = true;
            // Only the fields present are recorded, so those left out are absent from the result.
            // Unlike the top level of a settings file, a nested record makes no exception for
            // "comment": it is an unknown field unless registered.
            for (const auto& [key, value] : json.items()) {
                const FieldInfo* field = info->FindField(key);
                std::string path = Child(jsonPath, key);
                if (!field) {
                    Error(path, "unknown field \"" + key + "\" on " + info->name);
                    ok = false;
                    continue;
                }
                PendingValue item;
                if (!Read(value, field->type, path, item)) {
                    ok = false;
                    continue;
                }
                // names and items grow together, and only for fields that were read well, so equal
                // indices always belong to the same field.
                out.names.push_back(key);
                out.items.push_back(std::move(item));
            }
            if (!ok) return false;
            // Same collapse as for arrays: a ValueRecord of name and value pairs when nothing is
            // pending, otherwise names and items stay side by side.
            if (AllPlain(out.items)) {
                ValueRecord record;
                record.reserve(out.items.size());
                for (std::size_t i = 0; i < out.items.size(); ++i) {
                    record.emplace_back(std::move(out.names[i]), std::move(out.items[i].plain));
                }
                out.items.clear();
                out.names.clear();
                out.plain = std::move(record);
            } else {
                out.shape = PendingValue::Shape::Record;
            }
            return true;
        }
        case ValueKind::Any: {
            // Null is valid here and leaves plain as the reset made it.
            if (json.is_null()) return true;
            if (json.is_boolean()) {
                out.plain = json.get<bool>();
                return true;
            }
            // Must precede is_number(), which is true for integers as well; otherwise 3 would
            // become 3.0f. An integer too large for int is an error and does not fall back to
            // float.
            if (json.is_number_integer()) {
                int v = 0;
                if (!ToInt(json, v)) {
                    Error(jsonPath, "integer " + json.dump() + " is out of range");
                    return false;
                }
                out.plain = v;
                return true;
            }
            if (json.is_number()) {
                out.plain = json.get<float>();
                return true;
            }
            if (json.is_string()) {
                out.plain = json.get<std::string>();
                return true;
            }
            return Mismatch(json, "a bool, number, string or null", jsonPath);
        }
    }
    Error(jsonPath, "field of an unsupported kind");
    return false;
}

// Both notations fill four channels whose alpha starts opaque, so three-channel colours need no
// extra case.
bool ValueReader::ReadColor(const Json& json, const std::string& jsonPath, Color& out) const {
    static const char* expected = "Color [r, g, b], [r, g, b, a] or \"#RRGGBB\"/\"#RRGGBBAA\"";
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // Only '#' plus 6 or 8 digits passes, which keeps the index arithmetic below inside the
        // string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return Mismatch(json, expected, jsonPath);
        int bytes[4] = {0, 0, 0, 255};
        // Pair i sits at positions 1+2i and 2+2i. For "#FF8000", i = 1 reads '8' and '0', giving
        // 8*16+0 = 128; the loop ends after i = 2 and alpha stays 255.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int hi = HexDigit(text[1 + i * 2]);
            int lo = HexDigit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return Mismatch(json, expected, jsonPath);
            bytes[i] = hi * 16 + lo;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    // Any size other than 4 is tried as 3, so arrays of 2 or 5 fail ToFloats' exact size check.
    if (!json.is_array() || !ToFloats(json, json.size() == 4 ? 4 : 3, v))
        return Mismatch(json, expected, jsonPath);
    for (float channel : v) {
        // Written as a negated range test so that NaN is refused too. Byte-style channels such as
        // 255 end here as well.
        if (!(channel >= 0.0f && channel <= 1.0f)) {
            Error(jsonPath, "colour channels must lie in 0..1, got " + json.dump());
            return false;
        }
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

// Hands the message back instead of reporting it, so the caller can attach its own JSON path.
// `out` is meaningful only on true: a refused 40 or an unknown name still overwrites it.
bool ValueReader::ReadLayer(const Json& json, int& out, std::string& error) {
    if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        out = LayerMask::NameToLayer(name);
        if (out >= 0) return true;
        std::string known;
        for (int i = 0; i < LayerMask::kLayerCount; ++i) {
            const std::string n = LayerMask::LayerToName(i);
            // Layers without a name are skipped, so the list offers only names that can be
            // written.
            if (!n.empty()) known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
        }
        error = "unknown layer \"" + name + "\" (use 0..31 or one of " + known + ")";
        return false;
    }
    if (ToInt(json, out) && out >= 0 && out < LayerMask::kLayerCount) return true;
    error = "expected a layer 0..31 or a layer name, got " + Shown(json);
    return false;
}

// A bare integer is the bit mask itself, while numbers in a list are layer indices: 5 is binary
// 101 and selects layers 0 and 2, but [5] selects layer 5 alone, mask 32. An empty list gives mask
// 0.
bool ValueReader::ReadLayerMask(const Json& json, const std::string& jsonPath, int& out) const {
    if (ToInt(json, out)) return true;
    if (!json.is_array()) {
        return Mismatch(json, "a layer mask (an int bit mask, or a list of layer names and numbers)",
                        jsonPath);
    }
    // Unsigned, so that shifting into bit 31 is well defined. Since bits are OR-ed in, naming a
    // layer twice changes nothing.
    unsigned mask = 0;
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        int layer = 0;
        std::string error;
        if (!ReadLayer(json[i], layer, error)) {
            Error(Child(jsonPath, i), error);
            ok = false;
            continue;
        }
        mask |= 1u << layer;
    }
    out = static_cast<int>(mask);
    return ok;
}

// A name's position in enumNames is the value stored, so the registered names must follow the
// enum's numbering from 0. Names are compared exactly, including case.
bool ValueReader::ReadEnum(const Json& json, const FieldType& type, const std::string& jsonPath,
                           int& out) const {
    auto names = [&type] {
        std::string list;
        for (const std::string& n : type.enumNames) list += (list.empty() ? "" : ", ") + n;
        return list;
    };
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        for (std::size_t i = 0; i < type.enumNames.size(); ++i) {
            if (type.enumNames[i] == text) {
                out = static_cast<int>(i);
                return true;
            }
        }
        if (type.enumNames.empty())
            Error(jsonPath, "this enum has no value names; write its number");
        else
            Error(jsonPath, "unknown value \"" + text + "\" (one of: " + names() + ")");
        return false;
    }
    if (!ToInt(json, out)) return Mismatch(json, "an enum name or integer", jsonPath);
    // With names registered, a number must index one of them: three names allow 0..2. Without
    // names any int passes, and the test for empty also keeps size() - 1 below from wrapping.
    if (!type.enumNames.empty() && (out < 0 || out >= static_cast<int>(type.enumNames.size()))) {
        Error(jsonPath, "enum value " + std::to_string(out) + " out of range (0.." +
                            std::to_string(type.enumNames.size() - 1) + ": " + names() + ")");
        return false;
    }
    return true;
}

// The one place where path references are made, so the RefPolicy holds for plain references and
// binding targets alike. It checks only the form of the path; whether the target exists is left
// open.
bool ValueReader::MakeRef(std::string path, const std::string& jsonPath, RefDesc& out) const {
    if (m_refs == RefPolicy::Forbidden) {
        Error(jsonPath, "object references are not allowed here");
        return false;
    }
    if (path.empty()) {
        Error(jsonPath, "empty object path");
        return false;
    }
    if (path[0] == '/' && m_refs == RefPolicy::RelativeOnly) {
        Error(jsonPath, "absolute path \"" + path +
                            "\" in a prefab; write it relative to the object that carries the component");
        return false;
    }
    out = RefDesc{};
    out.path = std::move(path);
    // The climbing limit, file and JSON path travel with the reference, so whoever resolves it
    // later can apply the limit and report errors at the place where it was written.
    out.maxUp = m_maxUp;
    out.file = m_file;
    out.jsonPath = jsonPath;
    return true;
}

bool ValueReader::ReadRef(const Json& json, const FieldType& type, const std::string& jsonPath,
                          PendingValue& out) const {
    if (json.is_null()) {
        // Null needs no lookup, so it is a finished empty reference and does not stop the
        // containers around it from collapsing. It is accepted under every RefPolicy, since
        // MakeRef is not involved.
        out.plain = ObjectRef{};
        return true;
    }
    TypeRegistry& registry = TypeRegistry::Get();
    const TypeInfo* wanted = nullptr;
    // GameObject and Transform fields leave `wanted` null, so their target isn't required to carry
    // any particular component.
    if (type.refType != std::type_index(typeid(GameObject)) &&
        type.refType != std::type_index(typeid(Transform))) {
        wanted = registry.Find(type.refType);
    }
    std::string path;
    const TypeInfo* component = nullptr;
    if (json.is_string()) {
        path = json.get<std::string>();
    } else if (json.is_object()) {
        bool ok = true;
        bool hasRef = false;
        for (const auto& [key, value] : json.items()) {
            std::string keyPath = Child(jsonPath, key);
            if (key == "ref") {
                hasRef = true;
                if (!value.is_string())
                    ok = Mismatch(value, "an object path", keyPath);
                else
                    path = value.get<std::string>();
            } else if (key == "component") {
                if (!value.is_string()) {
                    ok = Mismatch(value, "a component type name", keyPath);
                    continue;
                }
                component = registry.Find(value.get<std::string>());
                if (!component) {
                    Error(keyPath, "unknown component type \"" + value.get<std::string>() + "\"");
                    ok = false;
                } else if (wanted && !component->IsA(*wanted)) {
                    Error(keyPath, component->name + " is not a " + wanted->name + " (the field is " +
                                       type.Describe() + ")");
                    ok = false;
                }
            } else {
                Error(keyPath, "unknown key \"" + key + "\" in a reference (use \"ref\" and \"component\")");
                ok = false;
            }
        }
        // Tested after the loop because keys may come in any order; errors in the other keys have
        // been reported by then.
        if (!hasRef) {
            Error(jsonPath, "reference without \"ref\"");
            return false;
        }
        if (!ok) return false;
    } else {
        return Mismatch(json, "an object path, {\"ref\": path, \"component\": type} or null", jsonPath);
    }
    if (!MakeRef(std::move(path), jsonPath, out.ref)) return false;
    if (component) {
        out.ref.requiredComponent = component;
        // For a component field the reference means the named component itself. For a GameObject
        // or Transform field the component is only a condition on the target, so this is false.
        out.ref.pointsToComponent = wanted != nullptr;
    } else {
        out.ref.requiredComponent = wanted;
    }
    out.shape = PendingValue::Shape::Ref;
    return true;
}

// Reads the entries like the general array case, but through ReadBinding, and likewise goes on
// after a bad entry so that each one gets reported.
bool ValueReader::ReadBindings(const Json& json, const std::string& jsonPath, PendingValue& out) const {
    if (!json.is_array()) {
        return Mismatch(json, "an array of {\"target\", \"component\", \"method\", \"arg\"} bindings",
                        jsonPath);
    }
    bool ok = true;
    out.items.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        ok = ReadBinding(json[i], Child(jsonPath, i), out.items[i]) && ok;
    }
    if (!ok) return false;
    if (AllPlain(out.items)) {  // only an empty list gets here: every binding has a target
        out.items.clear();
        out.plain = ValueArray{};
    } else {
        out.shape = PendingValue::Shape::Array;
    }
    return true;
}

// Checks in three stages: keys and their kinds, then component, method and argument against the
// registry, then the target path. The result is a record with the target pending and the other
// three fields plain.
bool ValueReader::ReadBinding(const Json& json, const std::string& jsonPath, PendingValue& out) const {
    if (!json.is_object()) {
        return Mismatch(json, "a binding {\"target\", \"component\", \"method\", \"arg\"}", jsonPath);
    }
    bool ok = true;
    // These point into `json`, which outlives the call, so nothing is copied while the keys are
    // gathered in whatever order they come.
    const Json* target = nullptr;
    const Json* component = nullptr;
    const Json* method = nullptr;
    const Json* arg = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "target")
            target = &value;
        else if (key == "component")
            component = &value;
        else if (key == "method")
            method = &value;
        else if (key == "arg")
            arg = &value;
        else {
            Error(Child(jsonPath, key), "unknown key \"" + key + "\" in a binding");
            ok = false;
        }
    }
    using Required = std::pair<const Json*, const char*>;
    for (auto [value, key] :
         std::initializer_list<Required>{{target, "target"}, {component, "component"}, {method, "method"}}) {
        if (!value) {
            Error(jsonPath, std::string("binding without \"") + key + "\"");
            ok = false;
        } else if (!value->is_string()) {
            ok = Mismatch(*value, "a string", Child(jsonPath, key));
        }
    }
    // From here on target, component and method are non-null strings, which the get_ref calls
    // below depend on.
    if (!ok) return false;

    const std::string& typeName = component->get_ref<const std::string&>();
    const std::string& methodName = method->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    Value argValue;
    if (!type) {
        Error(Child(jsonPath, "component"), "unknown component type \"" + typeName + "\"");
        ok = false;
    } else if (const MethodInfo* info = type->FindMethod(methodName); !info) {
        Error(Child(jsonPath, "method"), "unknown method \"" + methodName + "\" on " + type->name);
        ok = false;
    } else {
        const std::string argPath = Child(jsonPath, "arg");
        const std::string what = "method \"" + methodName + "\" of " + type->name + " takes " +
                                 ArgKindName(info->arg) + " argument";
        // An explicit null counts as no argument: fine for None, an error for the other kinds.
        bool hasArg = arg && !arg->is_null();
        int i = 0;
        switch (info->arg) {
            case ArgKind::None:
                if (hasArg) ok = false;
                break;
            case ArgKind::Bool:
                if (hasArg && arg->is_boolean())
                    argValue = arg->get<bool>();
                else
                    ok = false;
                break;
            case ArgKind::Int:
                if (hasArg && ToInt(*arg, i))
                    argValue = i;
                else
                    ok = false;
                break;
            case ArgKind::Float:
                // Any number fits a float argument, so 3 is accepted here, while 3.0 is refused
                // for an int argument by ToInt.
                if (hasArg && arg->is_number())
                    argValue = arg->get<float>();
                else
                    ok = false;
                break;
            case ArgKind::String:
                if (hasArg && arg->is_string())
                    argValue = arg->get<std::string>();
                else
                    ok = false;
                break;
        }
        // A wrong argument is reported at its own path; a missing or null one at the binding, with
        // "none given".
        if (!ok)
            Error(hasArg ? argPath : jsonPath, what + (hasArg ? ", got " + Shown(*arg) : ", none given"));
    }
    // names and items are matched by index, so this order must agree with items[0] to items[3]
    // below. "arg" is stored even when the method takes none, which gives each binding the same
    // four fields.
    out.names = {"target", "component", "method", "arg"};
    out.items.resize(4);
    // MakeRef stands before the test of ok so that a bad target path is reported along with a bad
    // component, method or argument.
    if (!MakeRef(target->get<std::string>(), Child(jsonPath, "target"), out.items[0].ref) || !ok)
        return false;
    // `type` is non-null here, since an unknown component type cleared ok. The target must
    // therefore carry the component whose method was checked.
    out.items[0].ref.requiredComponent = type;
    out.items[0].shape = PendingValue::Shape::Ref;
    out.shape = PendingValue::Shape::Record;
    out.items[1].plain = typeName;
    out.items[2].plain = methodName;
    out.items[3].plain = std::move(argValue);
    return true;
}

}  // namespace gw
