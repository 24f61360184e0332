#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace gw {

/// The gameplay exit dialogue: slows the game while it is open; "yes" leaves for the main menu
/// named by the gameplay settings.
class ExitButtonGameplayHandler : public Behaviour {
public:
    std::string GameplayExitSceneName;  ///< set when the dialogue starts

    void Start() override;
    /// Closes the dialogue.
    void ExitGameplayNoPressed();
    /// Loads GameplayExitSceneName through the loading scene.
    void ExitGameplayYesPressed();
};

}  // namespace gw
