#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/packages/camera_clearance.h"

namespace gw {

class Transform;

/// Follows a machine from behind and above, easing after it. It never goes below the terrain, and
/// when a solid collider or the ground comes between the machine and the camera, the camera rises
/// over it (up to maxLift) or else moves in front of it (as far as needed at once, easing back out). Distance
/// and height come from the target's VehicleCameraConfig when it has one.
class VehicleFollowCamera : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 8.0f;         ///< m behind the target (without a VehicleCameraConfig)
    float height = 3.5f;           ///< m above the target's origin (without a VehicleCameraConfig)
    float lookAtHeight = 1.0f;     ///< m above the target's origin the camera looks at
    float positionDamping = 4.0f;  ///< 1/s: the share of the way to its place covered per second
    float rotationDamping = 6.0f;  ///< 1/s, for turning towards the target
    float groundClearance = 0.5f;  ///< m kept above the terrain
    float collisionMargin = 0.5f;  ///< m kept in front of anything between the target and the camera
    float maxLift = 4.0f;          ///< m it may rise to see over an obstacle before it comes in
    int collisionMask = Physics::DefaultRaycastLayers;  ///< layers that block the view

    /// Jumps to its place behind the target at once (also done when the target changes).
    void SnapToTarget();
    /// Where the camera heads for, behind the target (terrain clearance and obstacles applied).
    Vector3 DesiredPosition() const;

    void LateUpdate() override;

private:
    void Place(float positionShare, float rotationShare);
    Vector3 Focus() const;
    Transform* m_lastTarget = nullptr;
};

}  // namespace gw
