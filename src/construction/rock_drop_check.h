#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// On a falling rock: counts, for the log, the rocks that land on the terrain.
class RockDropCheck : public Behaviour {
public:
    /// Landings counted in the whole run, across scenes.
    static inline int FallCount = 0;

    void OnCollisionEnter(Collision& collision) override;
};

}  // namespace gw
