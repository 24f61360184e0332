/*
 * Tracks a press between pointer down and pointer up.
 */
#include "platform/packages/vehicle/hold_button.h"

namespace gw {

bool HoldButton::IsHeld() const {
    return m_held && isActiveAndEnabled() && IsInteractable();
}

void HoldButton::OnDisable() {
    // Without this, a press cut short by disabling would still count once enabled again.
    m_held = false;
    Selectable::OnDisable();
}

void HoldButton::OnPointerDown(const PointerEventData& /*event*/) {
    m_held = true;
}

void HoldButton::OnPointerUp(const PointerEventData& /*event*/) {
    m_held = false;
}

}  // namespace gw
