/*
 * Computes a sphere's world-space geometry from its local centre, radius and transform.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace gw {

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = WorldCenter(center);
    g.localCenter = center;
    g.rotation = transform()->rotation();
    Vector3 s = transform()->lossyScale();
    // Absolute values let mirrored scales count: radius 0.5 under scale (-2, 1, 1) gives 1.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    g.radius = std::fabs(radius) * scale;
    return g;
}

}  // namespace gw
