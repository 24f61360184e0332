/*
 * Keeps the line between a camera and its focus free of colliders and the camera above the ground.
 * ClearCameraPosition moves the camera in along that line, while ClearingLift searches for a rise
 * that clears it; both measure with FreeLength after raising the point with AboveGround.
 */
#include "platform/packages/camera_clearance.h"

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/terrain/terrain.h"

namespace gw {

unsigned long long NextFollowStamp() {
    static unsigned long long last = 0;
    return ++last;
}

float GroundHeightUnder(const Vector3& point) {
    Terrain* terrain = Terrain::activeTerrain.Get();
    // Minus infinity loses every std::max in AboveGround, so without a terrain points stay where
    // they are.
    if (!terrain || !terrain->isActiveAndEnabled()) return -std::numeric_limits<float>::infinity();
    return terrain->SampleHeight(point) + terrain->GetPosition().y;
}

namespace {

/// Metres from the focus towards `p` (plus the margin) that are free of anything but the target's own
/// colliders, or `length` + margin when all of it is.
float FreeLength(const Vector3& focus, const Vector3& dir, float length, const Transform* target,
                 float margin, int layerMask) {
    const Rigidbody* own = target ? target->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(focus, dir, length + margin, layerMask)) {
        const Collider* c = hit.collider.Get();
        if (!c) continue;
        // Skips colliders on the target's rigid body even when they lie outside its own subtree.
        if (own && hit.rigidbody.Get() == own) continue;
        if (target && c->transform()->IsChildOf(target)) continue;
        return hit.distance;
    }
    return length + margin;
}

Vector3 AboveGround(Vector3 p, float clearance) {
    p.y = std::max(p.y, GroundHeightUnder(p) + clearance);
    return p;
}

}  // namespace

Vector3 ClearCameraPosition(const Vector3& focus, const Vector3& wanted, const Transform* target,
                            float margin, float groundClearance, int layerMask) {
    Vector3 p = AboveGround(wanted, groundClearance);
    const Vector3 line = p - focus;
    const float length = line.Magnitude();
    if (length > 1e-4f) {
        const Vector3 dir = line / length;
        const float free = FreeLength(focus, dir, length, target, margin, layerMask);
        // With length 10 and margin 0.5, a hit at 6 puts the camera at 5.5, and one at 10.2, just
        // behind it, at 9.7. A hit nearer than the margin puts it on the focus.
        if (free < length + margin) p = focus + dir * std::max(0.0f, std::min(length, free - margin));
    }
    // Pulled in over a slope, the camera may have come down to the ground in front of the hill.
    return AboveGround(p, groundClearance);
}

float ClearingLift(const Vector3& focus, const Vector3& wanted, const Transform* target, float maxLift,
                   float margin, float groundClearance, int layerMask) {
    constexpr float kStep = 0.5f;
    // A maxLift of 2 tries 0, 0.5, 1, 1.5 and 2; the small slack keeps rounding from dropping the
    // last step.
    for (float lift = 0.0f; lift <= maxLift + 1e-3f; lift += kStep) {
        const Vector3 p = AboveGround(wanted + Vector3::up() * lift, groundClearance);
        const Vector3 line = p - focus;
        const float length = line.Magnitude();
        if (length <= 1e-4f ||
            FreeLength(focus, line / length, length, target, margin, layerMask) >= length + margin)
            return lift;
    }
    // The same value as for a view that needs no lift, so the result alone does not tell the two
    // apart.
    return 0.0f;
}

}  // namespace gw
