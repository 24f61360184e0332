#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace gw {

/// The back key of the level selection screen: a direct load of the main menu.
class SelectionScreenBackHandler : public Behaviour {
public:
    std::string MainMenuSceneName = "MainMenu";

    void Start() override;
    void Update() override;
};

}  // namespace gw
