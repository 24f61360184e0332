/*
 * Entries left empty are skipped, and nothing here reactivates the objects when this one is
 * disabled.
 */
#include "app/disable_on_enable.h"

#include "platform/core/game_object.h"

namespace gw {

void DisableOnEnable::OnEnable() {
    for (const Ref<GameObject>& object : ToDisable) {
        if (object) object->SetActive(false);
    }
}

}  // namespace gw
