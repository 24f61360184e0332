#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// What the main menu's and the gameplay scenes' back keys share: the back key opens a copy of the
/// exit dialogue, or closes the open one (putting the time scale back to 1).
class ExitDialogueBackKey : public Behaviour {
public:
    Ref<GameObject> ExitDialogue;          ///< the dialogue template (an inactive object of the scene)
    Ref<GameObject> ExitDialogueInstance;  ///< the open dialogue; null once it is closed

    void Update() override;
    /// Opens a copy of ExitDialogue next to the template (also the on-screen exit button).
    void GameExitButtonPressed();
    /// Closes the open dialogue as the back key does (time scale 1).
    void CloseExitDialogue();
};

}  // namespace gw
