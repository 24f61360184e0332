#pragma once

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace gw {

class Transform;

/// Where a camera that wants to stand at `wanted` while watching `focus` may stand so that nothing
/// is between them: on the line from the focus, `margin` metres in front of the first solid collider
/// that crosses it (triggers and the colliders of `target` itself — its subtree and its rigid body —
/// do not count), and at least `groundClearance` above the active terrain.
Vector3 ClearCameraPosition(const Vector3& focus, const Vector3& wanted, const Transform* target,
                            float margin, float groundClearance,
                            int layerMask = Physics::DefaultRaycastLayers);

/// How far (0 to maxLift metres, in half-metre steps) a camera that wants to stand at `wanted` must
/// rise to see `focus` over whatever stands between (as ClearCameraPosition counts it, with `margin`
/// to spare); 0 when rising up to maxLift does not clear the view (the camera is to come in instead).
float ClearingLift(const Vector3& focus, const Vector3& wanted, const Transform* target, float maxLift,
                   float margin, float groundClearance, int layerMask = Physics::DefaultRaycastLayers);

/// A number larger than every one handed out before: the follow cameras stamp their switching on
/// with it, and where two follow behaviours on one camera are on, the later one keeps the camera.
unsigned long long NextFollowStamp();

/// World height of the active terrain's ground under a point, or -infinity without a terrain.
float GroundHeightUnder(const Vector3& point);

}  // namespace gw
