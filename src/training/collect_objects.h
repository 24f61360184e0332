#pragma once

#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Collider;
class GameObject;
class Transform;

/// The hook's volume in the hook lessons: a loose tyre, pipe or pillar ("Tyres", "Pipes",
/// "Pillars") that it meets while it carries nothing hangs from it. One item at a time.
class CollectObjects : public Behaviour {
public:
    std::vector<Ref<GameObject>> Tyres;    ///< kept for the scene; read by nothing
    Ref<GameObject> Tyre;                  ///< the tyre last taken
    std::vector<Ref<GameObject>> Pipes;    ///< kept for the scene; read by nothing
    Ref<GameObject> Pipe;                  ///< the pipe last taken
    std::vector<Ref<GameObject>> Pillars;  ///< kept for the scene; read by nothing
    Ref<GameObject> Pillar;                ///< the pillar last taken

    void OnTriggerEnter(Collider& other) override;

    /// The item hanging from the hook, or null.
    GameObject* Carried() const;
    /// Lets go of `item` if it hangs from the hook: it goes back under the object it was taken
    /// from, keeping its world pose.
    void Release(GameObject* item);
    /// R: the hook lets go of what it carries, and every item it took lies again where, and as,
    /// it lay when taken.
    void ResetLesson();

private:
    /// An item as it lay when the hook took it.
    struct Taken {
        Ref<GameObject> item;
        Ref<Transform> from;  ///< its parent then
        Vector3 position;
        Quaternion rotation;
        std::vector<std::pair<Ref<Collider>, bool>> triggers;  ///< its colliders' trigger flags then
    };

    /// Hangs the item of `other` from the hook when the hook is empty and the tag matches.
    void Take(Collider& other, const char* tag, Ref<GameObject>& slot, const char* text);
    std::vector<Taken> m_taken;  ///< every item taken since the lesson began or was reset
};

}  // namespace gw
