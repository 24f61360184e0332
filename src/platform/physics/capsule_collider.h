#pragma once

#include "platform/physics/collider.h"

namespace gw {

/// A capsule around `center`: `height` metres long overall (caps included) along the local axis
/// `direction` (0 x, 1 y, 2 z), `radius` metres thick. The height scales with that axis of the
/// transform, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    Vector3 center;       ///< local offset, metres
    float radius = 0.5f;  ///< metres
    float height = 2.0f;  ///< metres, end to end
    int direction = 1;    ///< local axis: 0 x, 1 y, 2 z

    ColliderGeometry geometry() const override;
    ColliderShapeKey shapeKey() const override { return {center, {}, radius, height, direction}; }
};

}  // namespace gw
