#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/packages/tween.h"

namespace gw {

/// Turns its object to a local rotation and back, forever, easing in and out at each end.
class RotationToandFro : public Behaviour {
public:
    TweenArgs tweenArgs;         ///< what the tween is asked for (filled when the object starts)
    Vector3 Rotation;            ///< local Euler angles of the far end, degrees
    float AnimationTime = 0.0f;  ///< seconds for one way

    void Start() override;
};

}  // namespace gw
