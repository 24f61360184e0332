#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Pulses its object's scale: a triangle wave from `targetScale` up to `targetScale` + `length`
/// and back, driven by the game time.
class ScaleUpDown : public Behaviour {
public:
    float scalingTime = 0.0f;   ///< game time × scalingSpeed, the wave's phase
    float length = 0.1f;        ///< height of the pulse above targetScale
    float scalingSpeed = 0.1f;  ///< phase units per second
    float targetScale = 1.0f;   ///< scale at the bottom of the pulse

    void Update() override;
};

}  // namespace gw
