/*
 * Runs the mode panel: Start opens modes according to stored progress, and choosing one swaps the
 * panel for its levels. One popup serves both the unlock news and the explanation of a locked
 * mode, so the last write to its heading and body decides what the player reads.
 * SelectedModeLevels records the choice in number, and the ModeSelected routine reads it after a
 * short wait.
 */
#include "app/mode_selection_script.h"

#include "app/back_key_panel.h"
#include "app/list_containg_training_levels.h"
#include "app/training_levels.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

constexpr const char* kHeadingLocked = "Unlock Mode !!";
constexpr const char* kHeadingUnlocked = "Congratulations!!";
constexpr const char* kBodyUnlocked = "You Have Unlocked Next Mode Successfully.";
constexpr const char* kBodyTrainTrackLocked =
    "You Need To Complete Your Training Levels First To Unlock Next Mode.";
constexpr const char* kBodyRoadLocked =
    "You Need To Complete Train Construction Levels First To Unlock Road Construction Mode.";

void SetText(const Ref<Text>& text, const char* value) {
    if (text) text->text = value;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Null for an index past the end as well as for an empty slot, so callers test one result and a
// scene may fill in fewer buttons.
Button* At(const std::vector<Ref<Button>>& buttons, std::size_t i) {
    return i < buttons.size() ? buttons[i].Get() : nullptr;
}

/// A lock button that has done its job: no longer pressable, and gone.
void RemoveLock(Button* lock) {
    if (!lock) return;
    lock->SetInteractable(false);
    lock->gameObject()->SetActive(false);
}

}  // namespace

void ModeSelectionScript::Start() {
    Ref<ModeSelectionScript> self(this);
    BackKeyPanel::Attach(unlockLevelPopUpObj.Get(), [self] {
        if (self) self->CloseUnlockPanel();
    });
    SetActive(modesObj, true);
    SetText(unlockedLevelHeadingObj, kHeadingLocked);
    // Lock buttons are numbered one below their modes, as training has none: unlock button 0
    // covers mode button 1. A count of 3 passes, 2 does not.
    if (Prefs::GetInt("UnlockedLevelsCountTraining") > 2) {
        SetText(unlockedLevelHeadingObj, kHeadingUnlocked);
        SetText(textObj, kBodyUnlocked);
        RemoveLock(At(unlockButtonObj, 0));
        SetActive(unlockLevelPopUpObj, true);
        onceTrained = true;
        if (Button* mode = At(modesButton, 1)) mode->SetInteractable(true);
    }
    if (Prefs::GetInt("UnlockedLevelsCount") > 3) {
        if (once) {
            SetText(unlockedLevelHeadingObj, kHeadingUnlocked);
            SetText(textObj, kBodyUnlocked);
            RemoveLock(At(unlockButtonObj, 1));
            SetActive(unlockLevelPopUpObj, true);
        }
        if (Button* mode = At(modesButton, 2)) mode->SetInteractable(true);
        Prefs::SetInt("onceApeared", 1);
    }
    // Back from the last lesson: the training list, and a word that the training is done.
    if (Prefs::GetInt(training_levels::kCompletedKey) == 1) {
        // Cleared as soon as it is seen, so the news appears once; this block follows the unlock
        // checks and therefore replaces their text.
        Prefs::SetInt(training_levels::kCompletedKey, 0);
        SetText(unlockedLevelHeadingObj, kHeadingUnlocked);
        SetText(textObj, training_levels::kCompletedText);
        SetActive(unlockLevelPopUpObj, true);
        SelectedModeLevels(0);
    }
}

void ModeSelectionScript::SelectedModeLevels(int no) {
    Prefs::SetInt("ModeSelection", no);
    // Set before the routine starts, since the routine reads it only after its wait; a second
    // choice within that time changes what the first swap shows.
    number = no;
    StartRoutine(ModeSelected());
}

void ModeSelectionScript::UnlockPanelButton(int no) {
    if (no <= 0) return;
    if (no == 2)
        SetText(textObj, kBodyRoadLocked);
    else if (no == 1)
        SetText(textObj, kBodyTrainTrackLocked);
    SetActive(unlockLevelPopUpObj, true);
}

void ModeSelectionScript::CloseUnlockPanel() {
    SetActive(unlockLevelPopUpObj, false);
}

Routine ModeSelectionScript::ModeSelected() {
    co_await WaitForSeconds{0.15f};
    SetActive(selectionLevelScript, number > 0);
    // With number 2, entry 1 loses its buttons and title and entry 2 shows its own. Entries run in
    // order, so a button listed under both the chosen mode and a later one ends hidden.
    for (int i = 0; i < static_cast<int>(levelsObj.size()); ++i) {
        GameObject* entry = levelsObj[i].Get();
        if (!entry) continue;
        auto* list = entry->GetComponent<ListContaingTrainingLevels>();
        if (i != number) {
            // An entry with a list component is not deactivated itself; only its buttons and title
            // are hidden.
            if (list) {
                list->HideLevel();
                SetActive(list->titleObj, false);
            } else {
                entry->SetActive(false);
            }
        } else if (i > 0) {
            if (list) {
                for (const Ref<GameObject>& level : list->levels) SetActive(level, true);
                SetActive(list->titleObj, true);
            }
            SetActive(modesTitleObj, false);
        } else {
            entry->SetActive(true);
            SetActive(trainingTitleObj, true);
            SetActive(modesTitleObj, false);
        }
    }
    SetActive(modesObj, false);
}

}  // namespace gw
