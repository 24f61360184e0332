#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/physics/ray.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/matrix4x4.h"

namespace gw {

/// What a camera fills its picture with before drawing.
enum class CameraClearFlags { Skybox, SolidColor };

template <>
struct EnumNames<CameraClearFlags> {
    static std::vector<std::string> Get() { return {"Skybox", "SolidColor"}; }
};

/// A perspective view from its object's pose, looking along the object's forward (+Z). It draws
/// the whole screen (Input::screenSize); cameras draw in increasing depth, the last one on top.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;    ///< vertical, degrees
    float nearClipPlane = 0.3f;   ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    float depth = 0.0f;           ///< draw order; the highest is the main camera
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< SolidColor, and behind the sky otherwise

    /// The enabled camera on an active object with the highest depth (the earliest enabled among
    /// equals), or null.
    static Camera* main();
    /// Enabled cameras on active objects, sorted by depth (stable).
    static std::vector<Camera*> allCameras();

    /// Width over height of the screen.
    float aspect() const;
    /// World to view space (the view looks along +Z); the object's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    /// Screen pixels from the bottom left (x, y) and metres in front of the camera (z) of a world
    /// point. A point behind the camera has a negative z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at screen pixels (x, y) and z metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The ray from the camera through screen pixels (x, y), starting on the near plane.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
