#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// A camera that trails its target (the walking character): it eases to `distance` behind the
/// target's heading and `height` above it, and looks at it.
class SmoothFollow : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 10.0f;        ///< m behind, on the ground plane
    float height = 5.0f;           ///< m above the target
    float heightDamping = 2.0f;    ///< 1/s
    float rotationDamping = 3.0f;  ///< 1/s, turning round to the target's heading

    void LateUpdate() override;
};

}  // namespace gw
