#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The completion zone: a vehicle that has visited exactly six ground spots, or a hook that has
/// set exactly six rails or six patches, raises its report flag when it drives in.
class CheckLevelCompletion : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
