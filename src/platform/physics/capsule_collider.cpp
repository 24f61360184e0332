/*
 * Turns the capsule's local settings and its transform into a world-space radius, axis and half
 * distance between cap centres.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace gw {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = WorldCenter(center);
    g.localCenter = center;
    g.rotation = transform()->rotation();
    // Clamped because it indexes the scale below.
    g.axis = std::clamp(direction, 0, 2);
    Vector3 s = transform()->lossyScale();
    float along = std::fabs(s[g.axis]);
    float across = std::max(std::fabs(s[(g.axis + 1) % 3]), std::fabs(s[(g.axis + 2) % 3]));
    g.radius = std::fabs(radius) * across;
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a height below the diameter gives 0, a plain
    // ball.
    g.halfHeight = std::max(0.0f, std::fabs(height) * along * 0.5f - g.radius);
    return g;
}

}  // namespace gw
