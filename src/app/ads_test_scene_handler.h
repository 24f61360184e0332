#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The back button of the advertisement test screen.
class AdsTestSceneHandler : public Behaviour {
public:
    /// Returns to the main menu through the loading scene.
    void BackButtonPressed();
};

}  // namespace gw
