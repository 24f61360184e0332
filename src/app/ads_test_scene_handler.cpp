/*
 * Sends the player back to the main menu on request.
 */
#include "app/ads_test_scene_handler.h"

#include "app/brix_application.h"

namespace gw {

void AdsTestSceneHandler::BackButtonPressed() {
    BRIXApplication::LoadLevel("MainMenu");
}

}  // namespace gw
