#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// On the bucket's tip, a trigger: when the terrain comes into it, the bucket's solid box is
/// switched off so the bucket sinks into the ground. The dig's timing or leaving the work area
/// switches it on again.
class DisableCollider : public Behaviour {
public:
    int level = 0;  ///< the stored "SelectedLevel", read at start (nothing depends on it)

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
