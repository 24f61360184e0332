#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class ASyncSceneLoader;

/// As LoadCustomSceneOnStart, with its own SceneName instead of the stored one.
class LoadCustomSceneOnStartWithSceneName : public Behaviour {
public:
    std::string SceneName = "MainMenu";
    Ref<ASyncSceneLoader> Loader;

    void Start() override;
};

}  // namespace gw
