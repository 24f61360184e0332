#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Each time its object is enabled, activates every object of ToEnable.
class EnableOnEnable : public Behaviour {
public:
    std::vector<Ref<GameObject>> ToEnable;

    void OnEnable() override;
};

}  // namespace gw
