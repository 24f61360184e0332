#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The main menu's exit dialogue: slows the game while it is open; "yes" quits the app.
class ExitButtonMainMenuHandler : public Behaviour {
public:
    void Start() override;
    /// Closes the dialogue.
    void ExitGameplayNoPressed();
    /// Quits the application.
    void ExitGameplayYesPressed();
};

}  // namespace gw
