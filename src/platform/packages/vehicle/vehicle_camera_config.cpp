/*
 * Picks the tool the follow camera frames, searching the list afresh on each call, and may reveal
 * the driver on waking.
 */
#include "platform/packages/vehicle/vehicle_camera_config.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"

namespace gw {

Transform* VehicleCameraConfig::ActiveTool() const {
    for (const Ref<Transform>& tool : tools) {
        if (Transform* t = tool.Get(); t && t->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

void VehicleCameraConfig::Awake() {
    // With no level stored, the default 0 passes the test, so the figure is shown.
    if (driverFigure && Prefs::GetInt("SelectedLevel", 0) <= 5) driverFigure->SetActive(true);
}

}  // namespace gw
