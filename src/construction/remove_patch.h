#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// A rough-area marker: the road roller's first touch counts it with the train-track controller
/// (which checks whether the whole area is rolled) and removes it.
class RemovePatch : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
