#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class ASyncSceneLoader;

/// The animated starter of the loading scene: loads the stored "BRIXSceneToLoadName" through
/// Loader's loading screen.
class LoadCustomSceneOnStart : public Behaviour {
public:
    Ref<ASyncSceneLoader> Loader;

    void Start() override;
};

}  // namespace gw
