/*
 * Empty entries are skipped, and nothing here deactivates the objects when this one is disabled.
 */
#include "app/enable_on_enable.h"

#include "platform/core/game_object.h"

namespace gw {

void EnableOnEnable::OnEnable() {
    for (const Ref<GameObject>& object : ToEnable) {
        if (object) object->SetActive(true);
    }
}

}  // namespace gw
