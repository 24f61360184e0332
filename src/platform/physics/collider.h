#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"

namespace gw {

class Rigidbody;

namespace physics_detail {
struct ColliderEntry;
class WorldImpl;
}  // namespace physics_detail

/// The kinds of collider shape.
enum class ColliderShape { Box, Sphere, Capsule, Terrain };

/// A collider's solid in world units at its current transform: its kind, pose and dimensions with
/// the transform's scale applied.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;           ///< world position of the shape's centre (a terrain: its corner)
    Vector3 localCenter;      ///< the same in the collider's own space, unscaled (its `center` field)
    Quaternion rotation;      ///< world rotation
    Vector3 halfExtents;      ///< box: half sizes; terrain: half of its size
    float radius = 0.0f;      ///< sphere, capsule
    float halfHeight = 0.0f;  ///< capsule: half the distance between the centres of its caps
    int axis = 1;             ///< capsule: 0 along local x, 1 y, 2 z
};

/// A collider's own shape settings (its fields, before the transform is applied): equal keys and an
/// unchanged transform mean an unchanged geometry.
struct ColliderShapeKey {
    Vector3 center;
    Vector3 size;
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
    bool operator==(const ColliderShapeKey&) const = default;
};

/// Base of every collider. A collider takes part in physics while it is enabled and its object is
/// active. Solid colliders under a Rigidbody (on this object or an ancestor) form that body's shape;
/// the others are static and follow their transforms when these move. A trigger is not solid: it
/// reports overlaps (OnTriggerEnter / Stay / Exit) instead.
class Collider : public Behaviour {
public:
    /// Not solid; reports overlaps. Changing it at run time ends this collider's overlaps without
    /// exit calls (a new enter follows if it still overlaps as a trigger).
    bool isTrigger = false;

    /// The nearest enabled Rigidbody on this object or an ancestor, or null (a static collider).
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider at its current transform.
    Bounds bounds() const;
    /// The shape in world units at the current transform.
    virtual ColliderGeometry geometry() const = 0;
    /// The shape's own settings (none for a terrain, whose data is looked at by itself).
    virtual ColliderShapeKey shapeKey() const { return {}; }
    /// Casts a ray against this collider alone (its layer and trigger flag are not looked at). A ray
    /// that starts inside it does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    /// True when the collider and the sphere overlap.
    bool OverlapsSphere(const Vector3& center, float radius) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// World position of a local offset `center` scaled by the transform.
    Vector3 WorldCenter(const Vector3& center) const;
    /// Ray test in world space for kinds that need more than the geometry (terrain).
    virtual bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    virtual bool OverlapsSphereShape(const Vector3& center, float radius) const;

private:
    friend class physics_detail::WorldImpl;
    physics_detail::ColliderEntry* m_entry = nullptr;
};

}  // namespace gw
