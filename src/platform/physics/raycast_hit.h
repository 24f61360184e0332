#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Collider;
class Rigidbody;
class Transform;

/// What a ray or line cast hit.
struct RaycastHit {
    Ref<Collider> collider;    ///< the collider hit
    Ref<Rigidbody> rigidbody;  ///< the rigid body the collider belongs to (null for static ones)
    Vector3 point;             ///< world point of impact
    Vector3 normal;            ///< surface normal at the point, facing the ray
    float distance = 0.0f;     ///< metres from the ray's origin

    /// The hit collider's transform (or the rigid body's when asked for that), or null.
    Transform* transform() const;
};

}  // namespace gw
