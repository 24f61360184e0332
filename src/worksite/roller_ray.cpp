/*
 * Passes this object and its 4 m reach to RestoreTerrainBelow each frame.
 */
#include "worksite/roller_ray.h"

#include "worksite/down_ray.h"

namespace gw {

void RollerRay::Update() {
    RestoreTerrainBelow(*this, kReach);
}

}  // namespace gw
