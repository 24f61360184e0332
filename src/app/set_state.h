#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Animator;

/// A timed animator switch: Delay seconds after it starts it sets a bool parameter, and Duration
/// seconds later (when Duration >= 0) sets it back.
class SetState : public Behaviour {
public:
    Ref<Animator> Anim;
    float Duration = 3.0f;  ///< seconds; negative: the parameter stays set
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0.0f;  ///< seconds

    void Start() override;
    void Perform();
    void TurnOff();
};

}  // namespace gw
