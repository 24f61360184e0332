/*
 * Describes the rigid body and collider components to the type registry, so that their fields,
 * properties and methods can be reached by name. It runs as one block guarded by a single lookup,
 * and the strings given here are the names that lookups must use.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflect/type_registry.h"

namespace gw {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // Collider stands for the whole set: once it is found, nothing below runs again.
    if (r.Find<Collider>()) return;
    // Velocity goes through its accessors, not a member pointer, because its value lives in the
    // Bullet body while there is one.
    r.Component<Rigidbody>("Rigidbody")
        .Base<Behaviour>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Property<Vector3>(
            "velocity", [](const Rigidbody& rb) { return rb.velocity(); },
            [](Rigidbody& rb, Vector3 v) { rb.SetVelocity(v); })
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
    // Holds isTrigger once for the three shapes below, which name Collider as their base.
    r.Component<Collider>("Collider").Base<Behaviour>().Field("isTrigger", &Collider::isTrigger);
    r.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    r.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    r.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace gw
