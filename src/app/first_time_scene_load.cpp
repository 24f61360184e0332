/*
 * Decides at scene start whether a first-visit object is shown; only the presence of the stored
 * key counts, never its value.
 */
#include "app/first_time_scene_load.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"

namespace gw {

void FirstTimeSceneLoad::Start() {
    const std::string key = SceneManager::ActiveSceneName();
    if (Prefs::HasKey(key)) {
        if (OnLoad) OnLoad->SetActive(false);
    } else {
        if (OnLoad) OnLoad->SetActive(true);
        Prefs::SetInt(key, 1);
    }
}

}  // namespace gw
