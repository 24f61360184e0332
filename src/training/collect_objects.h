#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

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

private:
    /// Hangs the item of `other` from the hook when the hook is empty and the tag matches.
    void Take(Collider& other, const char* tag, Ref<GameObject>& slot, const char* text);
};

}  // namespace gw
