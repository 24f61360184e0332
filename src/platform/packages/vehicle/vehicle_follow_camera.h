#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// Follows a machine from behind and above, easing after it, and never goes below the terrain.
/// Distance and height come from the target's VehicleCameraConfig when it has one.
class VehicleFollowCamera : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 8.0f;         ///< m behind the target (without a VehicleCameraConfig)
    float height = 3.5f;           ///< m above the target's origin (without a VehicleCameraConfig)
    float lookAtHeight = 1.0f;     ///< m above the target's origin the camera looks at
    float positionDamping = 4.0f;  ///< 1/s: the share of the way to its place covered per second
    float rotationDamping = 6.0f;  ///< 1/s, for turning towards the target
    float groundClearance = 0.5f;  ///< m kept above the terrain

    /// Jumps to its place behind the target at once (also done when the target changes).
    void SnapToTarget();
    /// Where the camera heads for, behind the target (terrain clearance applied).
    Vector3 DesiredPosition() const;

    void LateUpdate() override;

private:
    void Place(float positionShare, float rotationShare);
    Transform* m_lastTarget = nullptr;
};

/// World height of the active terrain's ground under a point, or -infinity without a terrain.
float GroundHeightUnder(const Vector3& point);

}  // namespace gw
