#include "app/main_menu_handler.h"

#include "app/brix_application.h"

namespace gw {

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    BRIXApplication::LoadLevel("AdsTestScene");
}

}  // namespace gw
