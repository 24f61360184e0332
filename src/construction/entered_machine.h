#pragma once

#include <string>

#include "construction/control_vehicle_character.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw::entered {

/// Getting into and out of the machine the worker last walked up to, and switching an entered
/// machine between driving and its work panel. Both construction controllers have these buttons,
/// with fields of the same names; they differ in their machine slots.
struct Slots {
    int excavator;
    int roadRoller;
    int levelerRipper;
};

inline void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

template <class T>
void Enable(const Ref<GameObject>& object, bool enabled) {
    if (!object) return;
    if (T* component = object->GetComponent<T>()) component->SetEnabled(enabled);
}

template <class C>
GameObject* Machine(const C& c, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= c.Vehicles.size()) return nullptr;
    return c.Vehicles[static_cast<std::size_t>(slot)].Get();
}

template <class C>
void SetKinematic(const C& c, int slot, bool kinematic) {
    GameObject* machine = Machine(c, slot);
    if (!machine) return;
    if (auto* body = machine->GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

/// The player's driving input reaches no machine.
template <class C>
void DeActiveControl(const C& c) {
    for (const Ref<GameObject>& machine : c.Vehicles) {
        if (!machine) continue;
        if (auto* car = machine->GetComponent<CarController>()) car->canControl = false;
    }
}

inline void SetDriverFigure(GameObject& machine, bool shown) {
    auto* config = machine.GetComponent<VehicleCameraConfig>();
    if (config && config->driverFigure) config->driverFigure->SetActive(shown);
}

/// Child 0 of a machine: the indicator that points the player to it.
inline void SetIndicator(Transform& machine, bool shown) {
    if (machine.childCount() > 0) machine.GetChild(0)->gameObject()->SetActive(shown);
}

template <class C>
void ExcavatorControl(C& c, const Slots& slots) {
    Show(c.MoveCarControl, false);
    Show(c.ExcavatorControl1, true);
    Show(c.ExcavatorControl2, true);
    Show(c.MovingVehicleButton, true);
    Show(c.ExcavationButton, false);
    SetKinematic(c, slots.excavator, true);
}

template <class C>
void DumpTruckControl(C& c) {
    Show(c.MoveCarControl, false);
    Show(c.TruckControl, true);
    Show(c.MovingVehicleButton, true);
    Show(c.TruckButton, false);
}

template <class C>
void LevelRipperControl(C& c) {
    Show(c.MoveCarControl, false);
    Show(c.LevelRipControl, true);
    Show(c.MovingVehicleButton, true);
    Show(c.LevelRiprringButton, false);
}

template <class C>
void MoveCarControlActive(C& c, const Slots& slots) {
    Show(c.MoveCarControl, true);
    Show(c.MovingVehicleButton, false);
    Transform* machine = ControlVehicleCharacter::CurrentVehicle.Get();
    if (!machine) return;
    const std::string& name = machine->gameObject()->name;
    if (name == "Excavator") {
        Show(c.ExcavatorControl1, false);
        Show(c.ExcavatorControl2, false);
        Show(c.ExcavationButton, true);
        SetKinematic(c, slots.excavator, false);
    } else if (name == "Truck") {
        Show(c.TruckControl, false);
        Show(c.TruckButton, true);
    } else if (name == "LevelerRipper") {
        Show(c.LevelRipControl, false);
        Show(c.LevelRiprringButton, true);
    }
}

/// Gets into the remembered machine: the camera follows it and its driving interface shows.
/// A controller with a `CurrentVehicle` also makes the machine its current one.
template <class C>
void EnterCharacter(C& c, const Slots& slots) {
    Transform* machine = ControlVehicleCharacter::CurrentVehicle.Get();
    if (!machine) return;
    c.EnterVerhicle = true;
    Enable<SmoothFollow>(c.MainCamera, false);
    Enable<VehicleFollowCamera>(c.MainCamera, true);
    Show(c.ExitButton, true);
    if (c.MainCamera) {
        if (auto* follow = c.MainCamera->template GetComponent<VehicleFollowCamera>())
            follow->target = machine;
        if (auto* orbit = c.MainCamera->template GetComponent<DragMouseOrbit>()) orbit->target = machine;
    }
    Show(c.JoystickCharacter, false);
    Show(c.DrivingCanvas, true);
    Show(c.CamChamgeButton, true);
    Show(c.EnterButton, false);
    Show(c.ExitButton, true);
    SetIndicator(*machine, false);

    GameObject& object = *machine->gameObject();
    const std::string& name = object.name;
    if (name != "Excavator" && name != "RoadRoller" && name != "LevelerRipper" && name != "Truck") return;
    Show(c.Character, false);
    if (auto* car = object.GetComponent<CarController>()) car->canControl = true;
    int current = -1;
    if (name == "Excavator") {
        SetDriverFigure(object, true);
        Show(c.ExcavationButton, true);
        Show(c.ExcavatorControl1, false);
        Show(c.ExcavatorControl2, false);
        current = slots.excavator;
    } else if (name == "RoadRoller") {
        SetDriverFigure(object, true);
        current = slots.roadRoller;
    } else if (name == "LevelerRipper") {
        Show(c.LevelRiprringButton, true);
        Show(c.LevelRipControl, false);
        current = slots.levelerRipper;
    }
    if constexpr (requires { c.CurrentVehicle; }) {
        if (current >= 0) c.CurrentVehicle = Machine(c, current);
    }
}

/// Gets out of the remembered machine: the worker stands at its "Exit" spot, the view is on foot
/// again and the machine's indicator comes back while its stage is still to do.
template <class C>
void ExitCharacter(C& c) {
    Transform* machine = ControlVehicleCharacter::CurrentVehicle.Get();
    if (!machine) return;
    c.ExitVehicle = true;
    Enable<DragMouseOrbit>(c.MainCamera, false);
    Enable<VehicleFollowCamera>(c.MainCamera, false);
    Enable<SmoothFollow>(c.MainCamera, true);
    Show(c.CamChamgeButton, false);

    // The worker is back on foot first; showing it switches the panels to walking.
    GameObject& object = *machine->gameObject();
    if (c.Character) {
        if (Transform* exit = machine->Find("Exit")) c.Character->transform()->SetPosition(exit->position());
        c.Character->SetActive(true);
    }
    if (auto* car = object.GetComponent<CarController>()) car->canControl = false;

    const std::string& name = object.name;
    if (name == "Excavator") {
        SetDriverFigure(object, false);
        for (const Ref<GameObject>* off : {&c.ExcavationButton, &c.ExcavatorControl1, &c.ExcavatorControl2,
                                           &c.MoveCarControl, &c.MovingVehicleButton}) {
            Show(*off, false);
        }
        if (Prefs::GetInt("ExcavationTask") == 1) SetIndicator(*machine, true);
    } else if (name == "RoadRoller") {
        SetDriverFigure(object, false);
        Show(c.MovingVehicleButton, false);
        if (Prefs::GetInt("RollerTask") == 1) SetIndicator(*machine, true);
    } else if (name == "LevelerRipper") {
        for (const Ref<GameObject>* off :
             {&c.LevelRiprringButton, &c.LevelRipControl, &c.MovingVehicleButton, &c.MoveCarControl}) {
            Show(*off, false);
        }
        if (Prefs::GetInt("LevelingTask") == 1 || Prefs::GetInt("RippingTask") == 1)
            SetIndicator(*machine, true);
    }
    Show(c.EnterButton, false);
    Show(c.ExitButton, false);
}

/// Toggles between the vehicle-follow camera and the drag orbit; the first press orbits.
template <class C>
void ChangeCam(C& c) {
    Enable<VehicleFollowCamera>(c.MainCamera, c.CamCheck);
    Enable<DragMouseOrbit>(c.MainCamera, !c.CamCheck);
    c.CamCheck = !c.CamCheck;
}

}  // namespace gw::entered
