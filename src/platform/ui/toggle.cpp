/*
 * Holds the on/off state and keeps the checkmark's alpha in step with it.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace gw {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    RefreshVisuals();
    // Runs last, so listeners find the new state and the checkmark already in place.
    onValueChanged.InvokeWith(Value(isOn));
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    RefreshVisuals();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (AcceptsPointer()) SetIsOn(!isOn);
}

void Toggle::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (Graphic* check = graphic.Get()) check->SetStateAlpha(isOn ? 1.0f : 0.0f);
}

}  // namespace gw
