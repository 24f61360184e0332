/*
 * Slows time to a hundredth and asks for an ad while the player decides; both answers put the
 * scale back to 1.
 */
#include "app/exit_button_main_menu_handler.h"

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "shell/ad_initializer.h"

namespace gw {

void ExitButtonMainMenuHandler::Start() {
    Time::timeScale = 0.01f;
    AdInitializer::ShowMainMenuExitDialogueAdd();
    Log::Info("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    // Destroying the dialogue does not undo the shared static scale, so it is reset here.
    Time::timeScale = 1.0f;
    Object::Destroy(gameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    Time::timeScale = 1.0f;
    Log::Info("Quting Application");
    Application::Quit();
}

}  // namespace gw
