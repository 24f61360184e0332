#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class ASyncSceneLoader;

/// The animated starter of the loading scene: loads the stored "BRIXSceneToLoadName" through
/// Loader's loading screen. A stored name that is no scene loads kFallbackScene instead.
class LoadCustomSceneOnStart : public Behaviour {
public:
    static constexpr const char* kFallbackScene = "MainMenu";

    Ref<ASyncSceneLoader> Loader;

    void Start() override;
};

}  // namespace gw
