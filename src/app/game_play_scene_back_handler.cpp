/*
 * Swaps the banner for the gameplay-start ad; key handling is inherited.
 */
#include "app/game_play_scene_back_handler.h"

#include "shell/ad_initializer.h"

namespace gw {

void GamePlaySceneBackHandler::Start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

}  // namespace gw
