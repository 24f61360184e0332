/*
 * Asks RestoreTerrainBelow every frame for a ray of kReach metres.
 */
#include "worksite/leveler_ray.h"

#include "worksite/down_ray.h"

namespace gw {

void LevelerRay::Update() {
    RestoreTerrainBelow(*this, kReach);
}

}  // namespace gw
