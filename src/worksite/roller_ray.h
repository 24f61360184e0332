#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The road roller's downward ray: every frame it touches the terrain (within 4 m), the terrain's
/// heights return to what they were at the start, everywhere.
class RollerRay : public Behaviour {
public:
    static constexpr float kReach = 4.0f;  ///< metres

    void Update() override;
};

}  // namespace gw
