#pragma once

#include <string>
#include <vector>

namespace gw {

class GameObject;
class Transform;

/// A loaded scene: its name and its root objects in order. Objects belong to the engine; the scene
/// only orders its roots.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    /// Root transforms, in scene order.
    const std::vector<Transform*>& roots() const { return m_roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    /// A root object by name (inactive included), or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Transform;
    friend class Engine;
    std::string m_name;
    std::vector<Transform*> m_roots;
};

}  // namespace gw
