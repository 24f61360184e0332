#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;
class GameObject;
struct TypeInfo;

/// How automation scripts name an object.
///
/// - "/A/B": by path from a root of the current scene, or of the surviving (DontDestroyOnLoad)
///   objects; inactive objects included.
/// - "@Type": the first object, depth-first in scene order (the current scene's roots, then the
///   surviving ones), that carries a component of the registered type Type (derived types count);
///   "@Type#N" the N-th such object, from 0.
/// - "@Type.field" / "@Type#N.field": the object a ref field of that object's Type component
///   points to; "@Type.field[K]" the object of element K of an array of refs.
class ObjectPath {
public:
    /// Reads a path. False with a message when it is not one of the forms above.
    static bool Parse(std::string_view text, ObjectPath& out, std::string& error);
    /// Parses and resolves in one go.
    static GameObject* Find(const Engine& engine, std::string_view text, std::string& error);
    /// Every object carrying a component of `type`, in the order "@Type#N" counts them.
    static std::vector<GameObject*> ObjectsWith(const Engine& engine, const TypeInfo& type);

    /// The object now named by this path, or null with a message saying what is missing.
    GameObject* Resolve(const Engine& engine, std::string& error) const;

    const std::string& text() const { return m_text; }
    bool byType() const { return m_byType; }
    /// For "@" paths: the type name, the object index N, the ref field (may be empty) and the
    /// array element K (-1 for none).
    const std::string& typeName() const { return m_type; }
    int index() const { return m_index; }
    const std::string& field() const { return m_field; }
    int element() const { return m_element; }

private:
    std::string m_text;
    bool m_byType = false;
    std::string m_type;
    int m_index = 0;
    std::string m_field;
    int m_element = -1;
};

}  // namespace gw
