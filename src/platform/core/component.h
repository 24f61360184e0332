#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace gw {

class GameObject;
class Transform;
struct TypeInfo;

/// Base of everything attached to a game object. The object owns its components.
class Component : public Object {
public:
    /// The object this component is attached to (never null while alive).
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    /// The registered type of this component, or null for an unregistered type.
    const TypeInfo* typeInfo() const { return m_type; }
    /// The registered type name, or "Component".
    std::string TypeName() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_pendingDestroy = false;
};

}  // namespace gw
