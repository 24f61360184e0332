/*
 * Tests the flag on waking, so it must be set before the object wakes.
 */
#include "app/developer_only.h"

#include "platform/core/game_object.h"

namespace gw {

void DeveloperOnly::Awake() {
    if (!DeveloperTools::enabled) gameObject()->SetActive(false);
}

}  // namespace gw
