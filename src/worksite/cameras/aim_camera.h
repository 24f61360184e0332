#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// A spherical orbit around `target`, turned by dragging with button 0. Neither angle is limited,
/// so a drag upward carries the camera over the top of the target and down its far side. The main
/// camera looks at the target every frame.
class AimCamera : public Behaviour {
public:
    Ref<Transform> target;      ///< the point orbited and looked at
    Vector3 f0Dir{};            ///< this frame's drag, degrees (x: around the vertical, y: up/down)
    Vector3 upVal{};            ///< camera offset from the target
    float zoomDistance = 5.0f;  ///< orbit radius, m
    float theta = 0.0f;         ///< horizontal angle, radians
    float fai = 0.0f;           ///< vertical angle, radians
    float loc_x = 0.0f;         ///< pan along the main camera's right axis (nothing sets it)
    float loc_y = 0.0f;         ///< pan along the main camera's up axis (nothing sets it)
    float panWeight = 0.5f;     ///< unused
    float distance = 10.0f;     ///< unused
    float yMinLimit = -20.0f;   ///< unused
    float yMaxLimit = 80.0f;    ///< unused
    float x = 0.0f;             ///< yaw when it started, degrees
    float y = 0.0f;             ///< pitch when it started, degrees

    void Start() override;
    void Update() override;

    /// The same clamp as DragMouseOrbit::ClampAngle.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace gw
