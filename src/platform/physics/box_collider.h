#pragma once

#include "platform/physics/collider.h"

namespace gw {

/// A box, `size` metres along the local axes around `center` (both scaled by the transform).
class BoxCollider : public Collider {
public:
    Vector3 center;                  ///< local offset, metres
    Vector3 size{1.0f, 1.0f, 1.0f};  ///< local size, metres

    ColliderGeometry geometry() const override;
    ColliderShapeKey shapeKey() const override { return {center, size, 0.0f, 0.0f, 0}; }
};

}  // namespace gw
