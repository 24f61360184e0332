#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Watches a set of objects after every frame's updates: once each of them is active (by its own
/// flag, whatever its parents), it activates another set, and then either destroys its own object
/// or keeps doing so every frame while the condition holds.
class EnableWhenAllEnable : public Behaviour {
public:
    std::vector<Ref<GameObject>> ToCheck;   ///< destroyed or empty entries do not count
    std::vector<Ref<GameObject>> ToEnable;  ///< destroyed or empty entries are skipped
    bool SelfDestructAfter = false;         ///< destroy this component's object after activating

    void LateUpdate() override;
};

}  // namespace gw
