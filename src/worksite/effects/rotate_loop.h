#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Spins its object without end: about its own x axis, and about the world's vertical and
/// forward axes.
class RotateLoop : public Behaviour {
public:
    float Speed = 1.0f;    ///< degrees per second, about each chosen axis
    bool RotateX = false;  ///< about the object's own x axis
    bool RotateY = false;  ///< about the world up axis
    bool RotateZ = false;  ///< about the world forward axis

    void Update() override;
};

}  // namespace gw
