#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// Which angles MouseLook2 turns.
enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

template <>
struct EnumNames<RotationAxes> {
    static std::vector<std::string> Get() { return {"MouseXAndY", "MouseX", "MouseY"}; }
};

class Transform;

/// Free look: turns its object while button 0 is held over free screen, the yaw without limit,
/// the pitch within [minimumY, maximumY].
class MouseLook2 : public Behaviour {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;  ///< set in the scene
    float sensitivityX = 5.0f;                     ///< degrees of yaw per unit of "Mouse X"
    float sensitivityY = 5.0f;                     ///< degrees of pitch per unit of "Mouse Y"
    float minimumX = -360.0f;                      ///< unused
    float maximumX = 360.0f;                       ///< unused
    float minimumY = -60.0f;                       ///< lowest accumulated pitch, degrees
    float maximumY = 60.0f;                        ///< highest accumulated pitch, degrees
    float rotationY = 0.0f;                        ///< accumulated pitch, degrees (up positive)

    void Start() override;
    void Update() override;

    /// One frame of free look on `self` by the pointer's movement: the yaw (for MouseX and
    /// MouseXAndY) by mouseX × sensitivityX degrees, and for MouseY and MouseXAndY the pitch
    /// accumulated in `rotationY` by mouseY × sensitivityY within [minimumY, maximumY]. Shared with
    /// the capture tool's flying camera.
    static void Look(Transform& self, RotationAxes axes, float mouseX, float mouseY, float sensitivityX,
                     float sensitivityY, float minimumY, float maximumY, float& rotationY);
};

}  // namespace gw
