/*
 * Start schedules Enable by name, so the string must match the method; empty entries are skipped.
 */
#include "app/enable_after_delay.h"

#include "platform/core/game_object.h"

namespace gw {

void EnableAfterDelay::Start() {
    Invoke("Enable", Delay);
}

void EnableAfterDelay::Enable() {
    for (const Ref<GameObject>& object : Objects) {
        if (object) object->SetActive(true);
    }
}

}  // namespace gw
