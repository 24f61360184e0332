#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The excavator's level-fail volume: an obstacle ("EnvCol") entering it rumbles the controller
/// once and fails the level at once.
class LevelFailedOnCollission : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
