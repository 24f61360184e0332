#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The leveler blade's downward ray: every frame it touches the terrain (within 6 m), the terrain's
/// heights return to what they were at the start, everywhere.
class LevelerRay : public Behaviour {
public:
    static constexpr float kReach = 6.0f;  ///< metres

    void Update() override;
};

}  // namespace gw
