#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Each time its object is enabled, deactivates every object of ToDisable.
class DisableOnEnable : public Behaviour {
public:
    std::vector<Ref<GameObject>> ToDisable;

    void OnEnable() override;
};

}  // namespace gw
