#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics.h"

namespace gw {

class Transform;

/// A camera that trails its target (the walking character): it eases to `distance` behind the
/// target's heading and `height` above it, and looks at it. It never goes below the terrain. When a
/// solid collider or the ground comes between the target and the camera, it eases up over it (up
/// to maxLift); when that does not clear the view it eases to a steep place above and just behind
/// the target, looking down, and when that is blocked too, round to a side; only when all of them
/// are blocked does it move in front of the obstacle at once, easing back out when the view clears. Switching it on places it behind the target at
/// once. One follow behaviour moves the camera at a time: of it and a VehicleFollowCamera on the
/// same object, the one switched on last switches the other off at its next frame. All easing runs on scaled time, so a paused game holds the view still.
class SmoothFollow : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 10.0f;        ///< m behind, on the ground plane
    float height = 5.0f;           ///< m above the target
    float heightDamping = 2.0f;    ///< 1/s
    float rotationDamping = 3.0f;  ///< 1/s, turning round to the target's heading
    float groundClearance = 0.5f;  ///< m kept above the terrain
    float collisionMargin = 0.5f;  ///< m kept in front of anything between the target and the camera
    float maxLift = 4.0f;          ///< m it may rise to see over an obstacle before it comes in
    float focusHeight = 1.0f;      ///< m above the target's origin where the view line starts
    float returnDamping = 3.0f;    ///< 1/s: easing back out once the view clears
    float overheadHeight = 6.0f;   ///< m above the focus of the steep place over a blocked view
    float overheadBack = 2.5f;     ///< m behind the target of that place (less, down to 0.3, when that is blocked)
    int collisionMask = Physics::DefaultRaycastLayers;  ///< layers that block the view

    void OnEnable() override;
    void LateUpdate() override;
    /// When it was last switched on (see NextFollowStamp).
    unsigned long long enabledStamp() const { return m_enabledStamp; }

private:
    unsigned long long m_enabledStamp = 0;
    bool m_snap = true;     ///< place at once on the next frame (just enabled)
    float m_reach = -1.0f;  ///< m from the focus the camera may stand now (-1: not yet known)
    float m_height = 0.0f;  ///< world height of the eased place, before any pull-in
    float m_lift = 0.0f;    ///< m risen over an obstacle, eased
    float m_overhead = 0.0f;  ///< 0..1: how far eased to the steep place above the target
    float m_overheadBack = 2.5f;  ///< m behind the target of the steep place, eased
    float m_angle = 0.0f;   ///< the eased heading the camera stands behind, degrees
    float m_side = 0.0f;    ///< degrees round to a side, eased, while behind and above are blocked
};

}  // namespace gw
