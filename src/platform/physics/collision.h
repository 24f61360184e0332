#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
    Vector3 point;             ///< world position
    Vector3 normal;            ///< unit normal pointing from the other collider towards this one
    float separation = 0.0f;   ///< metres; negative while they penetrate
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// A solid contact that started, as given to OnCollisionEnter of one side.
struct Collision {
    Ref<Collider> collider;           ///< the other side's collider
    Ref<Rigidbody> rigidbody;         ///< the other side's rigid body (null when it is static)
    std::vector<ContactPoint> contacts;
    /// Velocity of the other side relative to this one at the start of the step the contact began in
    /// (m/s, world).
    Vector3 relativeVelocity;

    /// The other collider's object, or null once it is gone.
    GameObject* gameObject() const;
};

}  // namespace gw
