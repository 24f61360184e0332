#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Shows OnLoad on the first visit of the current scene only, across launches: the scene's name
/// is stored as a key once it has been visited.
class FirstTimeSceneLoad : public Behaviour {
public:
    Ref<GameObject> OnLoad;  ///< shown only on the first visit

    void Start() override;
};

}  // namespace gw
