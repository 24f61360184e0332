#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace gw {

/// The back key of the simple screens (store, product shop, tests): a direct load of
/// BackSceneName.
class BackHandler : public Behaviour {
public:
    std::string BackSceneName = "MainMenu";

    void Start() override;
    void Update() override;
};

}  // namespace gw
