/*
 * Looks up the scene name stored under "ProductBackScene" and has the application load it.
 */
#include "app/product_scene_handler.h"

#include "app/brix_application.h"
#include "platform/store/settings_store.h"

namespace gw {

void ProductSceneHandler::StoreBackPressed() {
    BRIXApplication::LoadLevel(Prefs::GetString("ProductBackScene"));
}

}  // namespace gw
