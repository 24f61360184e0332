#pragma once

#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"

/// Exact tests against collider shapes in world space (boxes, spheres, capsules), without Bullet.
namespace gw::physics_detail {

/// World direction of a capsule's axis.
Vector3 CapsuleAxis(const ColliderGeometry& g);

/// First entry of a ray (unit `direction`) into the shape within maxDistance. False when the origin
/// is inside the shape.
bool RayGeometry(const ColliderGeometry& g, const Vector3& origin, const Vector3& direction, float maxDistance,
                 float& distance, Vector3& normal);
bool SphereOverlapsGeometry(const ColliderGeometry& g, const Vector3& center, float radius);
Vector3 ClosestPointOnGeometry(const ColliderGeometry& g, const Vector3& point);
Bounds GeometryBounds(const ColliderGeometry& g);

/// Entry of a ray into an axis-aligned box [lo, hi]: the interval of distances inside, or false.
bool RayAabb(const Vector3& origin, const Vector3& direction, const Vector3& lo, const Vector3& hi, float& tEnter,
             float& tExit);

}  // namespace gw::physics_detail
