#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// On each machine: the orbit distance that suits it, handed to the orbit camera whenever the
/// camera is switched on with this machine as its target. Also counts the ground spots the
/// machine has visited, and reports its ground job when the completion zone asks it to.
class DragMouseConfig : public Behaviour {
public:
    float Distance = 5.0f;      ///< m, this machine's orbit distance
    bool checkGrounds = false;  ///< the machine has visited its six spots and must report once
    int groundCount = 0;        ///< ground spots visited by this machine

    /// Sets the distance of the orbit camera in the scene (the first enabled one, else the first
    /// on an active object); nothing happens when there is none.
    void SetDistance();
    /// Once `checkGrounds` is raised (by the completion zone), reports the task to the train-track
    /// controller once and lowers it.
    void Update() override;
};

}  // namespace gw
