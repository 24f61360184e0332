#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The back key of the main menu: opens the main-menu exit dialogue, or closes the open one.
class MainMenuBackHandler : public Behaviour {
public:
    Ref<GameObject> ExitDialogue;          ///< the dialogue template (an inactive object of the scene)
    Ref<GameObject> ExitDialogueInstance;  ///< the open dialogue; null once it is closed

    void Update() override;
    /// Opens a copy of ExitDialogue next to the template (also the on-screen exit button).
    void GameExitButtonPressed();
};

}  // namespace gw
