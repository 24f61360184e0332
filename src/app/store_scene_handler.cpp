/*
 * Loads the scene whose name was put in Prefs under "StoreBackScene".
 */
#include "app/store_scene_handler.h"

#include "app/brix_application.h"
#include "platform/store/settings_store.h"

namespace gw {

void StoreSceneHandler::StoreBackPressed() {
    BRIXApplication::LoadLevel(Prefs::GetString("StoreBackScene"));
}

}  // namespace gw
