/*
 * Chains two calls invoked by name: Start schedules Perform, which may schedule TurnOff, so
 * renaming either means changing its string.
 */
#include "app/set_state.h"

#include "platform/render/animator.h"

namespace gw {

void SetState::Start() {
    Invoke("Perform", Delay);
}

void SetState::Perform() {
    if (Anim) Anim->SetBool(boolStateName, value);
    if (Duration >= 0.0f) Invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
    if (Anim) Anim->SetBool(boolStateName, !value);
}

}  // namespace gw
