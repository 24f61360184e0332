#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The back button of the store screen.
class StoreSceneHandler : public Behaviour {
public:
    /// Returns to "StoreBackScene": where the store was opened from, through the loading scene.
    void StoreBackPressed();
};

}  // namespace gw
