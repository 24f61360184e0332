#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/layer_mask.h"

namespace gw {

class Transform;

/// The orbit camera around the current machine. One finger dragged over free screen turns the
/// view (the horizontal gain grows with the distance), the turn coasts and dies down after the
/// finger lifts, and anything on `Layermask` between the machine and the camera pulls the camera
/// in. The controllers switch between this and the follow camera and set `target` directly.
class DragMouseOrbit : public Behaviour {
public:
    Ref<Transform> target;       ///< the machine orbited
    float distance = 5.0f;       ///< m from the target
    float xSpeed = 2.0f;         ///< horizontal drag gain
    float ySpeed = 2.0f;         ///< vertical drag gain
    float yMinLimit = -20.0f;    ///< lowest pitch, degrees
    float yMaxLimit = 80.0f;     ///< highest pitch, degrees
    float distanceMin = 0.5f;    ///< m
    float distanceMax = 15.0f;   ///< m
    float smoothTime = 2.0f;     ///< damping rate of the coasting turn, 1/s
    LayerMask Layermask;         ///< layers that block the view; set in the scene (empty: nothing blocks)
    float rotationYAxis = 0.0f;  ///< yaw, degrees
    float rotationXAxis = 0.0f;  ///< pitch, degrees
    float velocityX = 0.0f;      ///< yaw change per frame, degrees
    float velocityY = 0.0f;      ///< pitch change per frame, degrees
    bool dragging = false;       ///< a drag that began on free screen is in progress

    void OnEnable() override;
    void LateUpdate() override;

    void CameraSet(Transform* tar);
    /// Wraps once into [-360, 360], then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// True when any UI element lies under the pointer.
    bool IsPointerOverUIObject();
};

}  // namespace gw
