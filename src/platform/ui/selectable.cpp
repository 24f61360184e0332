/*
 * Works out a control's state and lays that state's colour over its graphic. The state is not
 * stored: currentState derives it from the interactable flags and from what the current
 * EventSystem reports as pressed, hovered and under the pointer. The control is on the UiSystem's
 * list while enabled.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace gw {

void Selectable::OnEnable() {
    UiSystem::Ensure().AddSelectable(this);
    RefreshVisuals();
}

void Selectable::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveSelectable(this);
    // White leaves the graphic's own colour unchanged, so no state tint outlives the control.
    if (Graphic* g = GetTargetGraphic()) g->SetTint(Color::white());
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::StateOf(*gameObject()).interactable;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshVisuals();
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    EventSystem* es = EventSystem::current.Get();
    if (!es) return SelectionState::Normal;
    const Component* self = this;
    // Holding the press is not enough: with the pointer dragged off, the control no longer shows
    // as pressed.
    if (es->pressedComponent() == self && es->componentUnderPointer() == self) return SelectionState::Pressed;
    // A press held by another control suppresses the highlight.
    if (es->hoveredComponent() == self && (!es->pressedComponent() || es->pressedComponent() == self)) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::RefreshVisuals() {
    Graphic* g = GetTargetGraphic();
    if (!g) return;
    if (transition == SelectableTransition::None) {
        // Also clears a tint left from before the transition was switched off.
        g->SetTint(Color::white());
        return;
    }
    switch (currentState()) {
        case SelectionState::Normal: g->SetTint(normalColor); break;
        case SelectionState::Highlighted: g->SetTint(highlightedColor); break;
        case SelectionState::Pressed: g->SetTint(pressedColor); break;
        case SelectionState::Disabled: g->SetTint(disabledColor); break;
    }
}

}  // namespace gw
