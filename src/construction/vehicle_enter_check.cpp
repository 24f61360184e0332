#include "construction/vehicle_enter_check.h"

#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

}  // namespace

void VehicleEnterCheck::Start() {
    track::ShowElement(RippRays, 2, false);
}

void VehicleEnterCheck::OpenExit() {
    // Leveling and rolling both use this gate, so it is switched on at each entry in those stages,
    // together with its arrow.
    track::Show(Exit.Get(), true);
    track::ShowChild(Exit.Get(), 0, true);
}

void VehicleEnterCheck::OnTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject()->name;
    const bool leveler = name == "LevelerRipper";
    if (Prefs::GetInt("LevelingTask") == 1 && leveler) {
        track::Show(LevelerRay.Get(), true);
        OpenExit();
    }
    if (Prefs::GetInt("RippingTask") == 1 && leveler) {
        track::Show(LevelerRay.Get(), false);
        track::ShowElement(RippRays, 0, true);
        track::ShowElement(RippRays, 1, true);
        track::Show(SecondExit.Get(), true);
    }
    if (Prefs::GetInt("RollerTask") == 1 && name == "RoadRoller") {
        track::Show(RoadRollerRay.Get(), true);
        OpenExit();
    }
}

void VehicleEnterCheck::OnTriggerExit(Collider& other) {
    const std::string& name = other.gameObject()->name;
    if (name == "LevelerRipper") {
        track::Show(LevelerRay.Get(), false);
        track::ShowElement(RippRays, 0, false);
        track::ShowElement(RippRays, 1, false);
    } else if (name == "RoadRoller" && Prefs::GetInt("RollerTask") != 1) {
        // While rolling, the roller keeps smoothing on to its gate: the ripper's furrows reach out
        // of the zone behind the machine, and left there they would stop the roller like a wall.
        track::Show(RoadRollerRay.Get(), false);
    }
}

// Both timers end here, so either one puts out both rays.
void VehicleEnterCheck::DeactiveRay() {
    track::Show(LevelerRay.Get(), false);
    track::Show(RoadRollerRay.Get(), false);
}

}  // namespace gw
