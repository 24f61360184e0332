#pragma once

#include "platform/reflect/action_list.h"
#include "platform/ui/selectable.h"

namespace gw {

/// A control that runs `onClick` when a press that began on it ends over it, while interactable.
class Button : public Selectable {
public:
    ActionList onClick;

    /// Runs onClick as a click would (nothing while not interactable or inactive).
    void Press();
    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace gw
