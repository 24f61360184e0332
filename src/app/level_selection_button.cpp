/*
 * Switches level buttons between playable and locked, and lets a locked one explain itself.
 * LockAndUnlock walks the children of a list's parent and calls UnlockButton or LockButton on
 * those that carry this component. LockButton also gives the padlock a press handler, which shows
 * LockedMessage on the screen.
 */
#include "app/level_selection_button.h"

#include <algorithm>

#include "app/screen_message.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace gw {

namespace {

void SetControls(GameObject& object, bool interactable) {
    if (auto* button = object.GetComponent<Button>()) button->SetInteractable(interactable);
    if (auto* toggle = object.GetComponent<Toggle>()) toggle->SetInteractable(interactable);
}

}  // namespace

std::string LevelSelectionButton::LockedMessage() const {
    // A missing or empty caption falls back to "This level"; a caption "Level 4" gives "Level 4 is
    // locked: complete the one before it first".
    const std::string caption = t && !t->text.empty() ? t->text : std::string("This level");
    return caption + " is locked: complete the one before it first";
}

void LevelSelectionButton::LockButton() {
    SetControls(*gameObject(), false);
    if (!Lock) return;
    Lock->SetActive(true);
    // The padlock answers a press with why the level is closed.
    if (Lock->GetComponent<Button>()) return;
    if (auto* cover = Lock->GetComponent<Image>()) cover->raycastTarget = true;
    Ref<LevelSelectionButton> self(this);
    // Reached only while the padlock has no Button, so locking again does not add a second
    // listener.
    Lock->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) ScreenMessage::Show(self->LockedMessage());
    });
}

void LevelSelectionButton::UnlockButton() {
    SetControls(*gameObject(), true);
    if (Lock) Lock->SetActive(false);
}

void LevelSelectionButton::LockAndUnlock(const GameObject& parent, int total, int unlocked,
                                         std::vector<Ref<GameObject>>& buttons) {
    // A parent with fewer children than levels leaves the missing entries empty.
    const Transform* t = parent.transform();
    // A negative total counts as 0: the list ends up empty and neither loop runs.
    buttons.assign(static_cast<std::size_t>(std::max(total, 0)), nullptr);
    for (int j = 0; j < total && j < t->childCount(); ++j) buttons[j] = t->GetChild(j)->gameObject();
    for (int j = 0; j < total; ++j) {
        if (!buttons[j]) continue;
        auto* button = buttons[j]->GetComponent<LevelSelectionButton>();
        if (!button) continue;
        // With total 5 and unlocked 2, entries 0 and 1 open and 2 to 4 lock.
        if (j < unlocked)
            button->UnlockButton();
        else
            button->LockButton();
    }
}

}  // namespace gw
