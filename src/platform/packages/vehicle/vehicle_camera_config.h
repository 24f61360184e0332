#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Transform;

/// Per-machine settings of the vehicle-follow camera, on the machine's object, and the machine's
/// seated driver figure.
class VehicleCameraConfig : public Behaviour {
public:
    float distance = 8.0f;  ///< m behind the machine
    float height = 3.5f;    ///< m above the machine's origin
    Ref<GameObject> driverFigure;
    /// The part whose heading the camera trails (an excavator's swinging upper structure); the
    /// machine itself when none. The camera orbits round this part's position.
    Ref<Transform> swingPart;
    /// The working tools the camera keeps in view (bucket, hook, drill, blade): the first one that
    /// is active in the hierarchy is framed.
    std::vector<Ref<Transform>> tools;
    float sideAngle = 0.0f;   ///< degrees the camera stands round from straight behind (+: to the left)
    float toolWeight = 0.5f;  ///< share of the way from the machine towards the tool the camera looks at

    /// The first of `tools` active in the hierarchy, or null.
    Transform* ActiveTool() const;

    /// Shows the driver figure when the stored "SelectedLevel" is 5 or lower; otherwise leaves it as
    /// the scene has it.
    void Awake() override;
};

}  // namespace gw
