/*
 * Sets up the level list when the scene starts and turns button presses into scene loads. Start
 * settles on one style parent, activates it and hands it to LevelSelectionButton::LockAndUnlock
 * with the total and unlocked counts. The press handlers that pass on a level or a return scene
 * write it to Prefs before they request the load.
 */
#include "app/selection_scene_buttons.h"

#include "app/brix_application.h"
#include "app/brix_gameplay_settings.h"
#include "app/level_selection_button.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"

namespace gw {

void SelectionSceneButtons::Start() {
    SelectedLevelButtonStyle = BRIXGameplaySettings::getButtonsTypeInLevelSelectionIndex();
    Prefs::SetInt("TotalLevels", 11);
    NotUsed = true;
    for (const Ref<GameObject>& parent : LevelButtonStyleParents) {
        if (parent) NotUsed = false;
    }
    // Past this point at least one entry is set, so the fallback search below is sure to find a
    // valid index.
    if (NotUsed) return;

    for (const Ref<GameObject>& parent : LevelButtonStyleParents) {
        if (parent) parent->SetActive(false);
    }
    // A style index beyond the list, or naming an empty entry, falls back to the first style.
    const int count = static_cast<int>(LevelButtonStyleParents.size());
    // The range tests come first so that the list is never indexed out of bounds. With a null
    // first entry and two set ones, a style of 5 or 0 becomes 1.
    if (SelectedLevelButtonStyle < 0 || SelectedLevelButtonStyle >= count ||
        !LevelButtonStyleParents[SelectedLevelButtonStyle]) {
        for (int i = 0; i < count; ++i) {
            if (LevelButtonStyleParents[i]) {
                SelectedLevelButtonStyle = i;
                break;
            }
        }
    }
    LevelButtonsParent = LevelButtonStyleParents[SelectedLevelButtonStyle];
    LevelButtonsParent->SetActive(true);

    TotalLevels = Prefs::GetInt("TotalLevels");
    UnlockedLevelsCount = Prefs::GetInt("UnlockedLevelsCount");
    // The corrected count is stored as well, so later readers of the key also see at least one
    // unlocked level.
    if (UnlockedLevelsCount < 1) {  // absent, or a count no progress can give
        UnlockedLevelsCount = 1;
        Prefs::SetInt("UnlockedLevelsCount", 1);
    }
    LevelSelectionButton::LockAndUnlock(*LevelButtonsParent, TotalLevels, UnlockedLevelsCount, LevelButtons);
}

void SelectionSceneButtons::LevelDidSelected(int no) {
    sLevelNo = no;
    Prefs::SetInt("SelectedLevel", no);
    BRIXApplication::LoadLevel("Gameplay");
}

void SelectionSceneButtons::NextButtonPressed() {
    Prefs::SetInt("SelectedLevel", sLevelNo);
    BRIXApplication::LoadLevel("Gameplay");
}

void SelectionSceneButtons::BackButtonPress() {
    BRIXApplication::LoadLevel("MainMenu");
}

void SelectionSceneButtons::StoreButtonPressed() {
    Prefs::SetString("StoreBackScene", "LevelSelection");
    BRIXApplication::LoadLevel("Store");
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
    Prefs::SetString("ProductBackScene", "MainMenu");
    BRIXApplication::LoadLevel("ProductPurchase");
}

}  // namespace gw
