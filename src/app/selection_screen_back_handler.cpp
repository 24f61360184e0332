/*
 * Starts both ad calls with the screen, then polls the back action each frame to load the main
 * menu.
 */
#include "app/selection_screen_back_handler.h"

#include "app/back_key_panel.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_bindings.h"
#include "shell/ad_initializer.h"

namespace gw {

void SelectionScreenBackHandler::Start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::Update() {
    // Tested first, so TakeBackKey is called only in a frame with a press.
    if (!InputBindings::Pressed(InputAction::Back)) return;
    if (BackKeyPanel::TakeBackKey()) return;  // a shown panel closes first
    Log::Info("selectionscene Back1 ");
    SceneManager::LoadScene(MainMenuSceneName);
    Log::Info("selectionscene Back 2");
}

}  // namespace gw
