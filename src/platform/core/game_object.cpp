/*
 * Carries out the parts of a game object that need the running engine or the type registry.
 * Creation and activation are passed to the engine, while attaching stores the component here
 * first and then reports it. Messages are looked up by registered method name, and a broadcast
 * collects the subtree before sending to each object in turn. The static searches start from the
 * engine's search roots and return only objects active in the hierarchy.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"

namespace gw {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    Engine::Get().SetActive(this, active);
}

// The owner, type and ownership are set before the engine is told, because on an active object
// Awake runs during OnAttached and may already call gameObject() or GetComponent().
void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, std::uint32_t callbacks) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    raw->m_type = TypeRegistry::Get().Find(type);
    // The first Transform attached stays the object's transform; a later one is only stored as a
    // component.
    if (!m_transform) m_transform = dynamic_cast<Transform*>(raw);
    m_components.push_back(std::move(component));
    Engine::Get().OnAttached(raw, type, callbacks);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : m_components) {
        if (c->IsAlive() && type.isInstance(c.get())) return c.get();
    }
    return nullptr;
}

int GameObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    int calls = 0;
    // Index loop: a receiver may add components while it runs.
    for (std::size_t i = 0, n = m_components.size(); i < n; ++i) {
        // The bound was read before the first call, so components added by a receiver are not
        // called in this round.
        Component* c = m_components[i].get();
        if (!c->IsAlive() || !dynamic_cast<Behaviour*>(c) || !c->typeInfo()) continue;
        const MethodInfo* m = c->typeInfo()->FindMethod(method);
        if (!m) continue;
        // Counted before the call, so a receiver that rejects the argument logs that error and not
        // also the missing receiver.
        ++calls;
        if (!m->invoke(c, arg)) {
            Log::Error(Path() + ": message " + std::string(method) + " cannot take the argument " +
                       arg.ToString());
        }
    }
    if (calls == 0 && requireReceiver) {
        Log::Error(Path() + ": message " + std::string(method) + " has no receiver");
    }
    return calls;
}

int GameObject::BroadcastMessage(std::string_view method, const Value& arg, bool includeInactive) const {
    // Checked handles: a receiver may destroy objects further down the list.
    std::vector<Ref<GameObject>> receivers;
    VisitSubtree(includeInactive, [&receivers](const GameObject& go) {
        receivers.emplace_back(const_cast<GameObject*>(&go));
        return true;
    });
    int calls = 0;
    for (const Ref<GameObject>& go : receivers) {
        if (go) calls += go->SendMessage(method, arg);
    }
    return calls;
}

std::string GameObject::Path() const {
    std::string path;
    // Climbs to the root, putting each name in front: for B under A the text is first "/B", then
    // "/A/B".
    for (const Transform* t = m_transform; t; t = t->parent()) path.insert(0, "/" + t->gameObject()->name);
    return path;
}

namespace {

// Pre-order search, so a parent wins over its children. An inactive object ends its whole branch,
// even when its own name matches.
GameObject* FindActiveByName(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name == name) return go;
    for (Transform* child : t->children()) {
        if (GameObject* found = FindActiveByName(child, name)) return found;
    }
    return nullptr;
}

template <class F>
void VisitActive(Transform* t, F& visit) {
    if (!t->gameObject()->activeInHierarchy()) return;
    visit(t->gameObject());
    for (Transform* child : t->children()) VisitActive(child, visit);
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& engine = Engine::Get();
    // A slash makes the text a path, so "A/B" is looked up as "/A/B". That lookup also finds
    // inactive objects, hence the check on its result.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string path(nameOrPath);
        if (path.front() != '/') path.insert(0, "/");
        GameObject* go = engine.FindByPath(path);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    for (GameObject* root : engine.SearchRoots()) {
        if (GameObject* found = FindActiveByName(root->transform(), nameOrPath)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* result = nullptr;
    auto visit = [&](GameObject* go) {
        // VisitActive has no early stop, so later matches are ignored to keep the first.
        if (!result && go->tag == tag) result = go;
    };
    for (GameObject* root : Engine::Get().SearchRoots()) VisitActive(root->transform(), visit);
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto visit = [&](GameObject* go) {
        if (go->tag == tag) out.push_back(go);
    };
    for (GameObject* root : Engine::Get().SearchRoots()) VisitActive(root->transform(), visit);
    return out;
}

}  // namespace gw
