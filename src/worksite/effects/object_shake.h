#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// Shakes its object around the pose it had when the shake began, losing intensity by a fixed
/// step each frame (so a shake lasts a number of frames, not seconds). Also removes its object:
/// once `life` is 0 the object deactivates itself.
class ObjectShake : public Behaviour {
public:
    Vector3 originPosition;             ///< world position when the shake started
    Quaternion originRotation;          ///< world rotation when the shake started
    float shake_decay = 0.002f;         ///< intensity lost per frame
    float shake_intensity = 0.3f;       ///< intensity a shake starts with
    float temp_shake_intensity = 0.0f;  ///< current intensity; no shake at 0 or below
    int life = 0;                       ///< non-zero while the object is alive; 0 removes it

    /// Starts (or restarts) a shake from the object's current world pose.
    void Shake();

    void Update() override;
};

}  // namespace gw
