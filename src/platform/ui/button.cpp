/*
 * Runs onClick for pointer clicks and direct calls behind one check.
 */
#include "platform/ui/button.h"

namespace gw {

void Button::Press() {
    if (!AcceptsPointer()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Press();
}

}  // namespace gw
