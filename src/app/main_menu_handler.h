#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Button hooks of the main menu that lead to the test screens.
class MainMenuHandler : public Behaviour {
public:
    /// The advertisement test screen, through the loading scene.
    void LoadAdsTestSceneWithLoadingScreen();
};

}  // namespace gw
