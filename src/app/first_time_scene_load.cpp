#include "app/first_time_scene_load.h"

#include "app/screen_message.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"
#include "shell/screen_cover.h"

namespace gw {

void FirstTimeSceneLoad::Start() {
    const std::string key = SceneManager::ActiveSceneName();
    if (Prefs::HasKey(key)) {
        if (OnLoad) OnLoad->SetActive(false);
    } else {
        if (OnLoad) {
            OnLoad->SetActive(false);
            StartRoutine(ShowInTurn());
        }
        Prefs::SetInt(key, 1);
    }
}

Routine FirstTimeSceneLoad::ShowInTurn() {
    // From the next frame: every screen the scene opens at its start is known by then. A message
    // at the bottom of the screen (what a daily reward gave) is read first, too.
    WaitUntil turn{[] { return ScreenCover::Quiet() && ScreenMessage::Shown().empty(); }};
    co_await turn;
    if (OnLoad) OnLoad->SetActive(true);
}

}  // namespace gw
