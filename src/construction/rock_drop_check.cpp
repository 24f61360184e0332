/*
 * Adds one to a total shared by all instances whenever a collision with an object tagged "Terrain"
 * begins, and logs the new total.
 */
#include "construction/rock_drop_check.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"

namespace gw {

void RockDropCheck::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Terrain")) return;
    ++FallCount;
    Log::Info("rock fall count: " + std::to_string(FallCount));
}

}  // namespace gw
