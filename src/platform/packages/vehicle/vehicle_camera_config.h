#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// Per-machine settings of the vehicle-follow camera, on the machine's object, and the machine's
/// seated driver figure.
class VehicleCameraConfig : public Behaviour {
public:
    float distance = 8.0f;  ///< m behind the machine
    float height = 3.5f;    ///< m above the machine's origin
    Ref<GameObject> driverFigure;

    /// Shows the driver figure when the stored "SelectedLevel" is 5 or lower; otherwise leaves it as
    /// the scene has it.
    void Awake() override;
};

}  // namespace gw
