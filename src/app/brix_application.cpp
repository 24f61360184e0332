/*
 * Stores the target's name first, so it is set before the loading scene is requested.
 */
#include "app/brix_application.h"

#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"

namespace gw {

void BRIXApplication::LoadLevel(std::string_view name) {
    Prefs::SetString("BRIXSceneToLoadName", name);
    SceneManager::LoadScene("BRIXInGameLoading");
}

}  // namespace gw
