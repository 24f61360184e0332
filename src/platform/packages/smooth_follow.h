#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/physics.h"

namespace gw {

class Transform;

/// A camera that trails its target (the walking character): it eases to `distance` behind the
/// target's heading and `height` above it, and looks at it. It never goes below the terrain, and when
/// a solid collider or the ground comes between the target and the camera, the camera eases up over
/// it (up to maxLift) or else moves in front of it at once, easing back out when the view clears.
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
    int collisionMask = Physics::DefaultRaycastLayers;  ///< layers that block the view

    void LateUpdate() override;

private:
    float m_reach = -1.0f;  ///< m from the focus the camera may stand now (-1: not yet known)
    float m_height = 0.0f;  ///< world height of the eased place, before any pull-in
    float m_lift = 0.0f;    ///< m risen over an obstacle, eased
};

}  // namespace gw
