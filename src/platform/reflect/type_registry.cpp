/*
 * Stores descriptions of component and record types and converts between C++ members and the
 * generic Value. Registration creates or resets an entry, which the builders then fill with fields
 * and methods; later lookups go by name or by C++ type to that same entry. Writing a field goes
 * through the FieldTraits setters, which are strict about kinds, while calling a method by name
 * goes through ToArg, which converts more freely. All of this shares the single registry returned
 * by Get(). RegisterPlatformTypes must run before any behaviour type is registered, because
 * derived types copy Behaviour's fields at that moment.
 */
#include "platform/reflect/type_registry.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"

namespace gw {

// ---------------------------------------------------------------- types

std::string FieldType::Describe() const {
    // Nested types are described recursively, so a vector of int gives "array of int". Record and
    // ref names are looked up on each call, so a type registered after the field was declared
    // still shows its name.
    switch (kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vector2: return "Vector2";
        case ValueKind::Vector3: return "Vector3";
        case ValueKind::Color: return "Color";
        case ValueKind::Enum: return "enum";
        case ValueKind::Ref: return "Ref<" + TypeRegistry::Get().NameOf(refType) + ">";
        case ValueKind::Array: return "array of " + (element ? element->Describe() : std::string("?"));
        case ValueKind::Struct: {
            const StructInfo* info = TypeRegistry::Get().FindStruct(structType);
            return info ? info->name : std::string("record");
        }
        case ValueKind::Any: return "bool, number or string";
        case ValueKind::LayerMask: return "LayerMask";
    }
    return "?";
}

// Recurses through array elements and record fields. A record type that is not registered counts
// as holding no refs, since its fields are unknown.
bool FieldType::ContainsRefs() const {
    switch (kind) {
        case ValueKind::Ref: return true;
        case ValueKind::Array: return element && element->ContainsRefs();
        case ValueKind::Struct: {
            const StructInfo* info = TypeRegistry::Get().FindStruct(structType);
            if (!info) return false;
            for (const FieldInfo& f : info->fields) {
                if (f.type.ContainsRefs()) return true;
            }
            return false;
        }
        default: return false;
    }
}

const FieldInfo* StructInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

// The map compares with std::less<>, so the string_view is looked up without building a string.
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

// Walks the base chain from this type itself, so a type is its own kind. Comparing addresses is
// enough because each entry keeps its address when its name is registered again.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

// ---------------------------------------------------------------- registry

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// Keyed by name. A new entry is also appended to m_order, while a repeated name keeps its earlier
// position there.
TypeInfo& TypeRegistry::AddType(std::string name, std::type_index type) {
    auto it = m_byName.find(name);
    if (it != m_byName.end()) {
        // Registering again replaces the entry in place (pointers to it stay valid).
        TypeInfo& info = *it->second;
        // Must come before the reset below, which clears info.type and with it the key of the old
        // mapping.
        m_byType.erase(info.type);
        info = TypeInfo{};
        info.name = std::move(name);
        info.type = type;
        m_byType[type] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    // Copied rather than moved, because the name is still needed as the map key below.
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    m_byName.emplace(std::move(name), std::move(info));
    m_byType[type] = raw;
    m_order.push_back(raw);
    return *raw;
}

// Keyed by C++ type, unlike AddType. The StructInfo object is reused and emptied, so pointers to
// it stay valid and the builder starts with no fields.
StructInfo& TypeRegistry::AddStruct(std::string name, std::type_index type) {
    auto& slot = m_structs[type];
    if (!slot) slot = std::make_unique<StructInfo>();
    *slot = StructInfo{};
    slot->name = name;
    slot->type = type;
    m_structsByName[std::move(name)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const StructInfo* TypeRegistry::FindStruct(std::type_index type) const {
    auto it = m_structs.find(type);
    return it == m_structs.end() ? nullptr : it->second.get();
}

const StructInfo* TypeRegistry::FindStruct(std::string_view name) const {
    auto it = m_structsByName.find(std::string(name));
    return it == m_structsByName.end() ? nullptr : it->second;
}

// GameObject is not a component, so it is answered before the registry is asked. An unregistered
// type falls back to the general "Component".
std::string TypeRegistry::NameOf(std::type_index type) const {
    if (type == typeid(GameObject)) return "GameObject";
    if (const TypeInfo* info = Find(type)) return info->name;
    return "Component";
}

// ---------------------------------------------------------------- conversions

namespace reflect_detail {

// Tries the object itself first, then moves to its GameObject and takes the first live component
// that matches. A ref to one component can therefore be filled from the object or from a sibling
// component. A dead object resolves to null.
Object* ResolveRefTarget(Object* object, std::type_index wanted,
                         const std::function<bool(Object*)>& isWanted) {
    if (!object || !object->IsAlive()) return nullptr;
    if (isWanted(object)) return object;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return nullptr;
    if (wanted == typeid(GameObject)) return go;
    for (const auto& c : go->components()) {
        if (c->IsAlive() && isWanted(c.get())) return c.get();
    }
    return nullptr;
}

// Used by methods called by name, with the kind taken from their parameter. None converts only to
// no argument or to an empty string; for bool, int and float it fails.
bool ToArg(const Value& in, ArgKind kind, Value& out) {
    double number = 0.0;
    bool isNumber = in.ToNumber(number);
    const std::string* text = in.As<std::string>();
    switch (kind) {
        case ArgKind::None: out = Value{}; return true;
        case ArgKind::Bool:
            // Any non-zero number is true, so 2 and 0.5 both pass as true. Text must be exactly
            // "true" or "false".
            if (isNumber)
                out = number != 0.0;
            else if (text && (*text == "true" || *text == "false"))
                out = *text == "true";
            else
                return false;
            return true;
        case ArgKind::Int:
            if (text) {
                char* end = nullptr;
                long v = std::strtol(text->c_str(), &end, 10);
                // The whole text must be consumed: "12" gives 12 and "12a" fails. Empty text needs
                // its own test, because there the end pointer already stands on the terminator.
                if (text->empty() || *end != '\0') return false;
                out = static_cast<int>(v);
                return true;
            }
            // Only whole numbers pass: 3.0 becomes 3 and 2.5 is refused. A bool counts as 1 or 0.
            if (!isNumber || std::floor(number) != number) return false;
            out = static_cast<int>(number);
            return true;
        case ArgKind::Float:
            if (text) {
                char* end = nullptr;
                float v = std::strtof(text->c_str(), &end);
                if (text->empty() || *end != '\0') return false;
                out = v;
                return true;
            }
            if (!isNumber) return false;
            out = static_cast<float>(number);
            return true;
        case ArgKind::String:
            // Text is copied directly because ToString would put quotes around it.
            if (text)
                out = *text;
            else if (in.IsNone())
                out = std::string();
            else if (const int* i = in.As<int>())
                out = std::to_string(*i);
            else if (isNumber) {
                // Reached by bools and floats, which give texts such as "true" or "2.5".
                std::string s = in.ToString();
                out = s;
            } else
                return false;
            return true;
    }
    return false;
}

// Routines run on a Behaviour; for any other component the routine is not started and nothing is
// reported.
void StartRoutineByName(Component* owner, Routine&& routine) {
    if (auto* b = dynamic_cast<Behaviour*>(owner)) {
        b->StartRoutine(std::move(routine));
    }
}

}  // namespace reflect_detail

// Stricter than ToArg: of the ints only 0 and 1 are accepted, and floats are refused.
bool FieldTraits<bool>::Set(bool& m, const Value& v) {
    if (const bool* b = v.As<bool>())
        m = *b;
    else if (const int* i = v.As<int>(); i && (*i == 0 || *i == 1))
        m = *i == 1;
    else
        return false;
    return true;
}

// Accepts a float only when it is whole, so 3.0 becomes 3 and 3.5 fails. The 2.1e9 limit keeps the
// cast within int range (maximum 2147483647), and NaN fails the floor comparison. Enum and
// LayerMask fields are set through here too.
bool FieldTraits<int>::Set(int& m, const Value& v) {
    if (const int* i = v.As<int>())
        m = *i;
    else if (const float* f = v.As<float>(); f && std::floor(*f) == *f && std::fabs(*f) < 2.1e9f)
        m = static_cast<int>(*f);
    else
        return false;
    return true;
}

// Ints are accepted so that a whole number can fill a float field. Above 16777216 the conversion
// may round.
bool FieldTraits<float>::Set(float& m, const Value& v) {
    if (const float* f = v.As<float>())
        m = *f;
    else if (const int* i = v.As<int>())
        m = static_cast<float>(*i);
    else
        return false;
    return true;
}

bool FieldTraits<std::string>::Set(std::string& m, const Value& v) {
    const std::string* s = v.As<std::string>();
    if (!s) return false;
    m = *s;
    return true;
}

bool FieldTraits<Vector2>::Set(Vector2& m, const Value& v) {
    const Vector2* p = v.As<Vector2>();
    if (!p) return false;
    m = *p;
    return true;
}

bool FieldTraits<Vector3>::Set(Vector3& m, const Value& v) {
    const Vector3* p = v.As<Vector3>();
    if (!p) return false;
    m = *p;
    return true;
}

bool FieldTraits<Color>::Set(Color& m, const Value& v) {
    const Color* p = v.As<Color>();
    if (!p) return false;
    m = *p;
    return true;
}

// Keeps the field scalar: vectors, colours, refs, arrays and records are refused and m is left as
// it was.
bool FieldTraits<Value>::Set(Value& m, const Value& v) {
    if (!(v.IsNone() || v.Is<bool>() || v.Is<int>() || v.Is<float>() || v.Is<std::string>())) return false;
    m = v;
    return true;
}

FieldType FieldTraits<ActionList>::Type() {
    FieldType t{ValueKind::Array};
    t.element = std::make_shared<FieldType>(FieldTraits<ActionBinding>::Type());
    return t;
}

// Only the bindings are exposed; listeners added in code do not appear in the value.
Value FieldTraits<ActionList>::Get(const ActionList& list) {
    return FieldTraits<std::vector<ActionBinding>>::Get(list.bindings);
}

// Replaces all bindings at once. If one entry does not fit, the old bindings stay, because the
// vector setter fills a separate result first. Listeners are untouched either way.
bool FieldTraits<ActionList>::Set(ActionList& m, const Value& v) {
    return FieldTraits<std::vector<ActionBinding>>::Set(m.bindings, v);
}

void RegisterPlatformTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // Transform marks that this has already run. Going on would reset the entries, which other
    // types may already point to as their base.
    if (r.Find<Transform>()) return;
    r.Struct<ActionBinding>("ActionBinding")
        .Field("target", &ActionBinding::target)
        .Field("component", &ActionBinding::component)
        .Field("method", &ActionBinding::method)
        .Field("arg", &ActionBinding::arg);
    // Rotations kept as fields (rest poses, shake origins) show as their four components.
    r.Struct<Quaternion>("Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
    r.Component<Transform>("Transform");
    // Registered here so that later behaviour types inherit "enabled". It is a property, so
    // writing it goes through SetEnabled rather than straight to a member.
    r.Component<Behaviour>("Behaviour")
        .Property<bool>(
            "enabled", [](const Behaviour& b) { return b.enabled(); },
            [](Behaviour& b, bool e) { b.SetEnabled(e); });
}

}  // namespace gw
