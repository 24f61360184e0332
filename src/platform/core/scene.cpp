/*
 * Walks a scene's root transforms in order, either to list their game objects or to find one by
 * name.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace gw {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (Transform* t : m_roots) out.push_back(t->gameObject());
    return out;
}

// When roots share a name, the first in scene order wins.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (Transform* t : m_roots) {
        if (t->gameObject()->name == name) return t->gameObject();
    }
    return nullptr;
}

}  // namespace gw
