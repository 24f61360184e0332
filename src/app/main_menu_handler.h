#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Button hooks of the main menu: the icon advertisement test and the advertisement test screen.
class MainMenuHandler : public Behaviour {
public:
    /// Shows the game-start advertisement once the shell is initialised, asking again every
    /// second until then.
    void TestIconAdShow();
    /// The advertisement test screen, through the loading scene.
    void LoadAdsTestSceneWithLoadingScreen();
};

}  // namespace gw
