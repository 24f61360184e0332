#pragma once

#include "platform/core/ref.h"
#include "platform/reflect/action_list.h"
#include "platform/ui/selectable.h"

namespace gw {

class Graphic;

/// An on/off control: a click flips `isOn`. `graphic` (the checkmark) is shown only while on.
/// onValueChanged runs on every change with the new bool (see ActionList::InvokeWith).
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    ActionList onValueChanged;

    /// Sets the state; onValueChanged runs when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& event) override;
    void RefreshVisuals() override;
};

}  // namespace gw
