#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The plain starter of the loading scene: loads the stored "BRIXSceneToLoadName" directly, with
/// no loading screen.
class BRIXInGameLoading : public Behaviour {
public:
    void Start() override;
};

}  // namespace gw
