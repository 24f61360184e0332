/*
 * Connects colliders to the physics world and answers queries on a single collider. The public
 * queries go through the virtual RaycastShape and OverlapsSphereShape, whose defaults hand a
 * freshly computed geometry() to the shape tests, so results follow the current transform.
 * Enabling registers the collider with the world and disabling removes it.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        // A disabled body does not end the search; an active one further up can still own this
        // collider.
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    return physics_detail::GeometryBounds(geometry());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0.0f;
    Vector3 normal;
    // On a miss, hit is left untouched, so callers must look at the return value first.
    if (!RaycastShape(ray, maxDistance, distance, normal)) return false;
    // The query is const, but the hit hands out a mutable collider.
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

bool Collider::OverlapsSphere(const Vector3& center, float radius) const {
    return OverlapsSphereShape(center, radius);
}

// The direction must be of unit length, since the shape tests return their ray parameter as
// metres.
bool Collider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    return physics_detail::RayGeometry(geometry(), ray.origin, ray.direction, maxDistance, distance, normal);
}

bool Collider::OverlapsSphereShape(const Vector3& center, float radius) const {
    return physics_detail::SphereOverlapsGeometry(geometry(), center, radius);
}

Vector3 Collider::WorldCenter(const Vector3& center) const {
    return transform()->TransformPoint(center);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().impl().AddCollider(this);
}

void Collider::OnDisable() {
    // Uses Find rather than Get because the world may no longer exist when a collider is disabled.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->impl().RemoveCollider(this);
}

Transform* RaycastHit::transform() const {
    // The collider may be gone by the time the hit is read, which yields null here.
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

}  // namespace gw
