#pragma once

#include "platform/physics/collider.h"

namespace gw {

/// A ball of `radius` around `center`; the radius scales with the largest axis of the transform.
class SphereCollider : public Collider {
public:
    Vector3 center;       ///< local offset, metres
    float radius = 0.5f;  ///< metres

    ColliderGeometry geometry() const override;
    ColliderShapeKey shapeKey() const override { return {center, {}, radius, 0.0f, 0}; }
};

}  // namespace gw
