#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Transform;

/// On the walking character: offers the enter button at a machine's entrance and remembers that
/// machine for getting in and out, and switches the view back to walking each time the character
/// reappears after leaving a machine.
class ControlVehicleCharacter : public Behaviour {
public:
    Ref<GameObject> MainCam;                ///< the main camera, with the follow cameras
    std::vector<Ref<GameObject>> Machines;  ///< kept for the scene; read by nothing
    Ref<GameObject> DrivingCanvas;          ///< the driving interface
    Ref<GameObject> JoystickCharacter;      ///< the walking joystick
    Ref<GameObject> EnterButton;
    Ref<GameObject> ExitButton;  ///< kept for the scene; read by nothing
    /// The machine whose entrance a character walked into last ("Excavator", "RoadRoller", "Truck"
    /// or "LevelerRipper"); shared by all characters and kept while the character is inside it.
    static inline Ref<Transform> CurrentVehicle;
    Ref<GameObject> ExcavationControl;  ///< kept for the scene; read by nothing
    Ref<GameObject> LevelingControl;    ///< kept for the scene; read by nothing
    Ref<GameObject> TruckControl;       ///< kept for the scene; read by nothing
    Ref<GameObject> VehicleControl;     ///< kept for the scene; read by nothing

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
