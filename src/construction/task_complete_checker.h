#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// An exit gate of a road level's work area: the leveler/ripper or the road roller passing it in
/// its stage ends the pass, and the stage check follows 3 s later. The gate closes behind the
/// machine, so each pass ends once.
class TaskCompleteChecker : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    /// Runs the stage check of the scene's controller.
    void CallFUn();
};

}  // namespace gw
