#include "app/exit_dialogue_back_key.h"

#include "app/back_key_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_bindings.h"

namespace gw {

void ExitDialogueBackKey::Update() {
    if (!InputBindings::Pressed(InputAction::Back)) return;
    Log::Info("Escape Button Pressed");
    // The open dialogue is a panel of its own: the back key closes it, or first whatever panel
    // was opened over it.
    if (BackKeyPanel::TakeBackKey()) return;
    if (ExitDialogueInstance) {
        CloseExitDialogue();
    } else {
        GameExitButtonPressed();
    }
}

void ExitDialogueBackKey::CloseExitDialogue() {
    if (!ExitDialogueInstance) return;
    Time::timeScale = 1.0f;
    Object::Destroy(ExitDialogueInstance.Get());
    ExitDialogueInstance.Reset();
    Log::Info("Destroy Exit Dialogue");
}

void ExitDialogueBackKey::GameExitButtonPressed() {
    Log::Info("Instantiating Exit Dialogue");
    if (!ExitDialogue) return;
    GameObject* copy = Object::Instantiate(ExitDialogue.Get(), ExitDialogue->transform()->parent());
    // Named apart from the template, so the open dialogue can be told from it by path.
    copy->name = ExitDialogue->name + "(Clone)";
    copy->SetActive(true);
    ExitDialogueInstance = copy;
    Ref<ExitDialogueBackKey> self(this);
    BackKeyPanel::Attach(copy, [self] {
        if (self) self->CloseExitDialogue();
    });
}

}  // namespace gw
