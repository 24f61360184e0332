#include "construction/control_vehicle_character.h"

#include <array>
#include <string_view>

#include "construction/road_stages.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/collider.h"

namespace gw {

namespace {

/// The machines a character can get into, by object name.
constexpr std::array<std::string_view, 4> kEnterable = {"Excavator", "RoadRoller", "Truck", "LevelerRipper"};

}  // namespace

void ControlVehicleCharacter::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "Entrance")) return;
    track::Show(EnterButton.Get(), true);
    Transform* machine = other.transform()->parent();
    if (!machine) return;
    for (std::string_view name : kEnterable) {
        if (machine->gameObject()->name == name) {
            CurrentVehicle = machine;
            return;
        }
    }
}

void ControlVehicleCharacter::OnTriggerExit(Collider& other) {
    if (track::HasTag(other, "Entrance")) track::Show(EnterButton.Get(), false);
}

void ControlVehicleCharacter::OnEnable() {
    // At level start the character comes up before any machine was left: the view stays as set.
    if (!road::LeftMachine()) return;
    if (MainCam) {
        if (auto* follow = MainCam->GetComponent<SmoothFollow>()) follow->SetEnabled(true);
        if (auto* vehicleCamera = MainCam->GetComponent<VehicleFollowCamera>())
            vehicleCamera->SetEnabled(false);
    }
    track::Show(JoystickCharacter.Get(), true);
    track::Show(DrivingCanvas.Get(), false);
}

}  // namespace gw
