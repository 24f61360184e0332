/*
 * Checks the whole watch list before touching a target, so one inactive entry ends the frame's
 * work; an empty list passes immediately.
 */
#include "construction/enable_when_all_enable.h"

#include "platform/core/game_object.h"

namespace gw {

void EnableWhenAllEnable::LateUpdate() {
    for (const Ref<GameObject>& watched : ToCheck) {
        if (watched && !watched->activeSelf()) return;
    }
    for (const Ref<GameObject>& target : ToEnable) {
        if (target) target->SetActive(true);
    }
    if (SelfDestructAfter) Object::Destroy(gameObject());
}

}  // namespace gw
