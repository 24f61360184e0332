#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Shows objects a while after its own object starts (or at once, when "Enable" is called by a
/// button).
class EnableAfterDelay : public Behaviour {
public:
    std::vector<Ref<GameObject>> Objects;
    float Delay = 0.0f;  ///< seconds of scaled time

    void Start() override;
    /// Activates every object of Objects.
    void Enable();
};

}  // namespace gw
