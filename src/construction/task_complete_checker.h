#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// An exit gate of a road level's work area: the leveler/ripper or the road roller passing it in
/// its stage, once the pass's tool has done its work on the area (road::PassWorked), ends the pass,
/// and the stage check follows 3 s later; the gate closes behind the machine, so each pass ends
/// once. Reached without the work, it stays open and tells the player what the pass still needs.
class TaskCompleteChecker : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    /// Runs the stage check of the scene's controller.
    void CallFUn();
};

}  // namespace gw
