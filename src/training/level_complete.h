#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The cylinder's goal volume: the cylinder ("Cylinder") entering it completes the level, every
/// time it enters.
class LevelComplete : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
