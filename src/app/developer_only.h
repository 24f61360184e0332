#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Whether the game runs with its developer tools (`--developer`): the advertisement test screen's
/// button, the save slot's buttons. Players never see them.
struct DeveloperTools {
    static inline bool enabled = false;
};

/// On a developer tool's object: hides the object as it wakes unless the developer tools are on.
class DeveloperOnly : public Behaviour {
public:
    void Awake() override;
};

}  // namespace gw
