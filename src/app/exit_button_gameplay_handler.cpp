/*
 * Slows time to a hundredth while the player decides and picks the scene to leave for; either
 * answer first restores the scale to 1.
 */
#include "app/exit_button_gameplay_handler.h"

#include "app/brix_application.h"
#include "app/brix_gameplay_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "shell/ad_initializer.h"

namespace gw {

void ExitButtonGameplayHandler::Start() {
    Time::timeScale = 0.01f;
    AdInitializer::ShowGameplayExitDialogueAdd();
    GameplayExitSceneName = BRIXGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    Time::timeScale = 1.0f;
    Object::Destroy(gameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // The scale is a shared static, so it would otherwise stay slowed in the next scene.
    Time::timeScale = 1.0f;
    BRIXApplication::LoadLevel(GameplayExitSceneName);
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

}  // namespace gw
