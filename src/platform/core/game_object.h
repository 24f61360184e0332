#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/reflect/value.h"

namespace gw {

class Scene;

/// An object in a scene: a name, a tag, a layer, an active flag, one Transform and its components.
class GameObject : public Object {
public:
    /// Creates an active object in the active scene (or under `parent`). Needs a running Engine.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Changes the own active flag; the subtree gets Awake / OnEnable / OnDisable as its
    /// active-in-hierarchy state changes.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), typeid(T), CallbackMaskOf<T>());
        return raw;
    }

    /// First live component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
        return out;
    }
    /// Depth-first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&out](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object or the nearest ancestor with a T.
    template <class T>
    T* GetComponentInParent() const;

    /// Components by registered type (derived types count).
    Component* GetComponent(const TypeInfo& type) const;
    /// Every component, in order of addition; includes ones destroyed this frame.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Calls the method registered under `method` on every behaviour of this object that has one.
    /// With no receiver nothing happens (logged when `requireReceiver`). Returns the call count.
    int SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false) const;
    /// SendMessage to this object and every object under it, parents before children; objects
    /// that are inactive in the hierarchy only with `includeInactive`. The receivers are gathered
    /// first, so one that switches objects on or off while it runs changes nobody's turn.
    /// Returns the call count.
    int BroadcastMessage(std::string_view method, const Value& arg = {}, bool includeInactive = false) const;

    /// The object's path from its scene root: "/Canvas/PauseScreen".
    std::string Path() const;

    /// An active object by name, or by path when the text contains '/' (the current scene and
    /// the surviving objects). Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    /// First active object with that tag.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    GameObject();
    void Attach(std::unique_ptr<Component> component, std::type_index type, std::uint32_t callbacks);
    /// Pre-order walk; `visit` returns false to stop. Children of inactive objects are skipped
    /// unless includeInactive.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const;

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    /// False while the object is being built (scene load, Instantiate): no lifecycle calls yet.
    bool m_live = false;
    bool m_pendingDestroy = false;
    bool m_destroying = false;
    bool m_hasDeadComponents = false;
    std::size_t m_index = 0;  ///< position in the engine's object list
};

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (int i = 0; i < m_transform->childCount(); ++i) {
        const GameObject* child = m_transform->GetChild(i)->gameObject();
        if (!child->VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace gw
