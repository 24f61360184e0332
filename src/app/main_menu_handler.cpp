/*
 * Shows a test advertisement once the shell is ready and opens the advertisement test scene.
 */
#include "app/main_menu_handler.h"

#include "app/brix_application.h"
#include "shell/ad_initializer.h"

namespace gw {

void MainMenuHandler::TestIconAdShow() {
    if (!AdInitializer::initialized) {
        // Tries again a second later instead of waiting here.
        Invoke("TestIconAdShow", 1.0f);
        return;
    }
    AdInitializer::ShowGameStartedAdd();
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    BRIXApplication::LoadLevel("AdsTestScene");
}

}  // namespace gw
