#include "worksite/ripping_ray.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/terrain/terrain.h"
#include "worksite/down_ray.h"
#include "worksite/increaseterrain.h"

namespace gw {

void RippingRay::Update() {
    Collider* below = CastDown(*this, kReach);
    if (!below) return;
    auto* stamp = GetComponent<increaseterrain>();
    if (!stamp) return;
    if (below->gameObject()->CompareTag("Terrain")) {
        stamp->myterrain = TerrainData;
        // Logged when the ripper comes onto the ground, not every frame it stays there.
        if (!stamp->enabled()) Log::Info("Terrain");
        stamp->SetEnabled(true);
    } else {
        stamp->SetEnabled(false);
    }
}

}  // namespace gw
