#include "app/exit_dialogue_back_key.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace gw {

void ExitDialogueBackKey::Update() {
    if (!Input::GetKeyDown("escape")) return;
    Log::Info("Escape Button Pressed");
    if (ExitDialogueInstance) {
        Time::timeScale = 1.0f;
        Object::Destroy(ExitDialogueInstance.Get());
        ExitDialogueInstance.Reset();
        Log::Info("Destroy Exit Dialogue");
    } else {
        GameExitButtonPressed();
    }
}

void ExitDialogueBackKey::GameExitButtonPressed() {
    Log::Info("Instantiating Exit Dialogue");
    if (!ExitDialogue) return;
    GameObject* copy = Object::Instantiate(ExitDialogue.Get(), ExitDialogue->transform()->parent());
    // Named apart from the template, so the open dialogue can be told from it by path.
    copy->name = ExitDialogue->name + "(Clone)";
    copy->SetActive(true);
    ExitDialogueInstance = copy;
}

}  // namespace gw
