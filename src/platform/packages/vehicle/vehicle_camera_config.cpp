/*
 * Turns the driver figure on at wake-up; an unset level reads as 0, so the figure shows.
 */
#include "platform/packages/vehicle/vehicle_camera_config.h"

#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"

namespace gw {

void VehicleCameraConfig::Awake() {
    if (driverFigure && Prefs::GetInt("SelectedLevel", 0) <= 5) driverFigure->SetActive(true);
}

}  // namespace gw
