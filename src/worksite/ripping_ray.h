#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Terrain;

/// The ripper's downward ray (3 m): over the terrain it arms the ripper's own stamp on that
/// terrain, over anything else it switches the stamp off, and with nothing below it leaves the
/// stamp as it was (a ripper raised high keeps furrowing if it was).
class RippingRay : public Behaviour {
public:
    Ref<Terrain> TerrainData;  ///< the terrain the ripper works on

    static constexpr float kReach = 3.0f;  ///< metres

    void Update() override;
};

}  // namespace gw
