#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Turns the scene's sky about the vertical by writing its material's "_Rotation" each frame.
class SkyboxRotation : public Behaviour {
public:
    float RotationSpeed = 1.0f;     ///< degrees per second
    float StartingRotation = 0.0f;  ///< the sky's current turn, degrees; grows without wrapping

    void Start() override;
    void Update() override;
};

}  // namespace gw
