#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Turns the blade about its own up axis while the blader's blade is switched on, by a fixed step
/// each frame (so it turns faster at a higher frame rate). Each level starts with the blade still.
class RotateBlader : public Behaviour {
public:
    float speed = 0.0f;  ///< degrees per frame

    void Start() override;
    void Update() override;
};

}  // namespace gw
