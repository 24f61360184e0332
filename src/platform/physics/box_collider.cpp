/*
 * Turns the box's local settings and its transform into the world-unit geometry that the shape
 * tests read.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/transform.h"

namespace gw {

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = WorldCenter(center);
    g.localCenter = center;
    g.rotation = transform()->rotation();
    Vector3 s = transform()->lossyScale();
    // Absolute values keep mirrored scales usable: size 2 at scale -3 gives half extent 3.
    g.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                     std::fabs(size.z * s.z) * 0.5f};
    return g;
}

}  // namespace gw
