#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/packages/camera_clearance.h"

namespace gw {

class Transform;
class VehicleCameraConfig;

/// Follows a machine from behind and above. It orbits round the machine (round its swinging upper
/// structure when the machine's VehicleCameraConfig names one), easing its heading after the
/// machine's, so an excavator's bucket stays in front of it through a swing; it looks between the
/// machine and its active working tool and stands back far enough to keep the tool in the picture.
/// It never goes below the terrain, and when a solid collider or the ground comes between the
/// machine and the camera, the camera rises over it (up to maxLift) or else moves in front of it
/// (as far as needed at once, easing back out). Distance, height, side angle and the tool come
/// from the target's VehicleCameraConfig when it has one. All easing runs on scaled time, so a
/// paused game (time scale 0.01) holds the view still. One follow behaviour moves the camera at a
/// time: of it and a SmoothFollow on the same object, the one switched on last switches the other
/// off at its next frame.
class VehicleFollowCamera : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 8.0f;         ///< m behind the target (without a VehicleCameraConfig)
    float height = 3.5f;           ///< m above the target's origin (without a VehicleCameraConfig)
    float lookAtHeight = 1.0f;     ///< m above the pivot the camera looks at (before the tool's share)
    float positionDamping = 4.0f;  ///< 1/s: the share of the way after the machine covered per second
    float rotationDamping = 6.0f;  ///< 1/s, for turning towards the look point
    float yawDamping = 3.0f;       ///< 1/s: how fast the orbit comes round after the machine's heading
    float maxYawSpeed = 120.0f;    ///< deg/s the orbit comes round at most
    float groundClearance = 0.5f;  ///< m kept above the terrain
    float collisionMargin = 0.5f;  ///< m kept in front of anything between the target and the camera
    float maxLift = 4.0f;          ///< m it may rise to see over an obstacle before it comes in
    float toolMargin = 0.75f;      ///< share of the half field of view the tool may reach off centre
    int collisionMask = Physics::DefaultRaycastLayers;  ///< layers that block the view

    /// Jumps to its place behind the target at once (also done when the target changes).
    void SnapToTarget();
    /// Where the camera heads for, behind the target's heading (terrain clearance and obstacles
    /// applied), once it has caught up.
    Vector3 DesiredPosition() const;
    /// The point the camera settles on looking at: between the pivot and the active tool.
    Vector3 LookPoint() const;

    void OnEnable() override;
    void LateUpdate() override;
    /// When it was last switched on (see NextFollowStamp).
    unsigned long long enabledStamp() const { return m_enabledStamp; }

private:
    unsigned long long m_enabledStamp = 0;
    struct Wanted {
        Vector3 pivot;
        float yaw = 0.0f;
        float distance = 0.0f;
        float height = 0.0f;
        Vector3 focus;
    };
    Wanted Aim() const;
    Vector3 Orbit(const Vector3& pivot, float yaw, float dist, float h) const;
    /// How many times the set distance the camera stands back so that the tool is in the picture.
    float FramingScale(const Vector3& pivot, float yaw, float dist, float h, const Vector3& focus,
                       const Transform* tool) const;
    Vector3 Cleared(const Vector3& focus, const Vector3& p) const;
    void Place(float positionShare, float yawShare, float rotationShare);

    Transform* m_lastTarget = nullptr;
    Vector3 m_pivot;
    Vector3 m_focus;
    float m_yaw = 0.0f;
    float m_distance = 0.0f;
    float m_height = 0.0f;
    float m_lift = 0.0f;    ///< m risen over an obstacle, eased
    float m_reach = -1.0f;  ///< m from the look point the camera may stand now (-1: not yet known)
};

}  // namespace gw
