#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// A rail drop zone: each rail that enters is let go from the hook and counted (a rail that
/// leaves and comes back counts again); from the sixth on, each one has the train-track
/// controller advance the task 2 s later.
class RailCheck : public Behaviour {
public:
    int railCount = 0;  ///< rails received

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
