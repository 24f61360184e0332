/*
 * Turns the text a script uses to name an object into a GameObject, in two steps. Parse checks the
 * form alone and needs no engine, so a malformed path can be refused early; Resolve searches the
 * engine's current objects anew on each call and keeps no result. Slash paths go whole to
 * Engine::FindByPath, while @ paths take a type lookup, a depth-first walk and, when a field is
 * named, one hop through a ref. Failures come back as false or null with the reason in `error`.
 */
#include "platform/automation/object_path.h"

#include <cctype>
#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

bool IsNameChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Reads a name at `i`; empty when none is there.
std::string_view ReadName(std::string_view text, std::size_t& i) {
    std::size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return text.substr(start, i - start);
}

/// Reads a non-negative whole number at `i`.
bool ReadIndex(std::string_view text, std::size_t& i, int& out) {
    // Scanning for digits first keeps a sign out, since from_chars would take a minus for an int;
    // @Door#-1 stops here with no digits.
    std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return false;
    auto result = std::from_chars(text.data() + start, text.data() + i, out);
    // More digits than an int can hold give result_out_of_range, so @Door#99999999999 is refused
    // instead of wrapping.
    return result.ec == std::errc();
}

void Collect(GameObject* object, const TypeInfo& type, std::vector<GameObject*>& out) {
    // An object that is not alive hides its whole subtree. A parent is added before its children,
    // and once however many matching components it has, which fixes what N counts in @Type#N.
    if (!object->IsAlive()) return;
    if (object->GetComponent(type)) out.push_back(object);
    for (Transform* child : object->transform()->children()) Collect(child->gameObject(), type, out);
}

}  // namespace

bool ObjectPath::Parse(std::string_view text, ObjectPath& out, std::string& error) {
    // Starts from the defaults so a reused `out` keeps nothing: index 0 means the first object,
    // element -1 that none was asked for. After a failure it may be partly filled.
    out = ObjectPath{};
    out.m_text = std::string(text);
    if (text.empty()) {
        error = "an empty object path";
        return false;
    }
    if (text.front() == '/') {
        if (text.size() == 1 || text.back() == '/' || text.find("//") != std::string_view::npos) {
            error = "\"" + std::string(text) + "\" is not an object path (\"/Root/Child\")";
            return false;
        }
        return true;
    }
    if (text.front() != '@') {
        error = "\"" + std::string(text) + "\" is not an object path: it starts with / or @";
        return false;
    }
    out.m_byType = true;
    auto bad = [&](std::string_view why) {
        error = "\"" + std::string(text) + "\" is not an object path: " + std::string(why) +
                " (forms: @Type, @Type#N, @Type.field, @Type#N.field[K])";
        return false;
    };
    // For @Door#2.links[1] the steps below set type Door, index 2, field links and element 1, each
    // moving `i` past what it read. Whatever remains is refused at the end, such as the .b in
    // @Door.a.b.
    std::size_t i = 1;
    out.m_type = std::string(ReadName(text, i));
    if (out.m_type.empty()) return bad("a type name must follow @");
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (!ReadIndex(text, i, out.m_index)) return bad("a number must follow #");
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        out.m_field = std::string(ReadName(text, i));
        if (out.m_field.empty()) return bad("a field name must follow the dot");
        if (i < text.size() && text[i] == '[') {
            ++i;
            if (!ReadIndex(text, i, out.m_element) || i >= text.size() || text[i] != ']') {
                return bad("an element is written [K] with a number K");
            }
            ++i;
        }
    }
    if (i != text.size()) return bad("unexpected \"" + std::string(text.substr(i)) + "\"");
    return true;
}

GameObject* ObjectPath::Find(const Engine& engine, std::string_view text, std::string& error) {
    ObjectPath path;
    if (!Parse(text, path, error)) return nullptr;
    return path.Resolve(engine, error);
}

std::vector<GameObject*> ObjectPath::ObjectsWith(const Engine& engine, const TypeInfo& type) {
    std::vector<GameObject*> out;
    for (GameObject* root : engine.SearchRoots()) Collect(root, type, out);
    return out;
}

GameObject* ObjectPath::Resolve(const Engine& engine, std::string& error) const {
    if (!m_byType) {
        GameObject* found = engine.FindByPath(m_text);
        if (!found) error = "no object at " + m_text;
        return found;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(m_type);
    if (!type) {
        error = m_text + ": no component type \"" + m_type + "\" is registered";
        return nullptr;
    }
    std::vector<GameObject*> carriers = ObjectsWith(engine, *type);
    // Without #N the index is 0, so an empty list fails here too and the access below stays in
    // range.
    if (static_cast<std::size_t>(m_index) >= carriers.size()) {
        if (carriers.empty())
            error = m_text + ": no object carries a " + m_type;
        else
            error = m_text + ": only " + std::to_string(carriers.size()) + " object(s) carry a " + m_type;
        return nullptr;
    }
    GameObject* object = carriers[static_cast<std::size_t>(m_index)];
    if (m_field.empty()) return object;

    const FieldInfo* field = type->FindField(m_field);
    if (!field) {
        error = m_text + ": " + m_type + " has no field \"" + m_field + "\"";
        return nullptr;
    }
    Value value = field->get(object->GetComponent(*type));
    std::string where = object->Path() + " " + m_type + "." + m_field;
    if (const ValueArray* items = value.As<ValueArray>()) {
        if (m_element < 0) {
            error =
                m_text + ": " + where + " is an array; name an element, " + m_type + "." + m_field + "[K]";
            return nullptr;
        }
        if (static_cast<std::size_t>(m_element) >= items->size()) {
            error = m_text + ": " + where + " has " + std::to_string(items->size()) + " element(s), no [" +
                    std::to_string(m_element) + "]";
            return nullptr;
        }
        // `items` points into `value`, so the element is copied out before `value` is overwritten;
        // assigning it directly would read from storage being replaced.
        Value element = (*items)[static_cast<std::size_t>(m_element)];
        value = std::move(element);
        where += "[" + std::to_string(m_element) + "]";
    } else if (m_element >= 0) {
        error = m_text + ": " + where + " is not an array";
        return nullptr;
    }
    const ObjectRef* ref = value.As<ObjectRef>();
    if (!ref) {
        error = m_text + ": " + where + " is not a ref";
        return nullptr;
    }
    Object* target = ref->object;
    GameObject* result = nullptr;
    // A ref to an object that is no longer alive counts as null. A ref to a component leads to the
    // object that carries it.
    if (target && target->IsAlive()) {
        if (auto* go = dynamic_cast<GameObject*>(target))
            result = go;
        else if (auto* component = dynamic_cast<Component*>(target))
            result = component->gameObject();
    }
    if (!result) error = m_text + ": " + where + " is null";
    return result;
}

}  // namespace gw
