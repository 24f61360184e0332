#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Turns the drill bit about its own forward axis while the rock breaker's drill is switched on.
/// Each level starts with the drill still.
class RotateDrill : public Behaviour {
public:
    float speed = 0.0f;  ///< degrees per second

    void Start() override;
    void Update() override;
};

}  // namespace gw
