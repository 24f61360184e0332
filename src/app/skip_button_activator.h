#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The cut scene's skip button, shown from the second viewing on ("CutScene" is stored once the
/// cut scene has started).
class SkipButtonActivator : public Behaviour {
public:
    Ref<GameObject> skipButton;

    void Start() override;
};

}  // namespace gw
