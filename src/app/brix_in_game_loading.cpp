/*
 * Reads the target scene's name from the settings once, at start, so the name must be stored
 * before this scene opens.
 */
#include "app/brix_in_game_loading.h"

#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"

namespace gw {

void BRIXInGameLoading::Start() {
    SceneManager::LoadScene(Prefs::GetString("BRIXSceneToLoadName"));
}

}  // namespace gw
