#include "app/level_selection_button.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace gw {

namespace {

void SetControls(GameObject& object, bool interactable) {
    if (auto* button = object.GetComponent<Button>()) button->SetInteractable(interactable);
    if (auto* toggle = object.GetComponent<Toggle>()) toggle->SetInteractable(interactable);
}

}  // namespace

void LevelSelectionButton::LockButton() {
    SetControls(*gameObject(), false);
    if (Lock) Lock->SetActive(true);
}

void LevelSelectionButton::UnlockButton() {
    SetControls(*gameObject(), true);
    if (Lock) Lock->SetActive(false);
}

}  // namespace gw
