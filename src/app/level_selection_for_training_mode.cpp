/*
 * Turns stored training progress into the visible lesson list, and a chosen lesson into a scene
 * load. Start settles the list length and the unlocked count before it touches the buttons,
 * because the two decide which children show and which are locked. A choice is kept in sLevelNo
 * and in the settings, where it outlasts the scene change.
 */
#include "app/level_selection_for_training_mode.h"

#include "app/brix_application.h"
#include "app/level_selection_button.h"
#include "app/training_levels.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"

namespace gw {

void LevelSelectionForTrainingMode::Start() {
    UnlockedLevelsCount = Prefs::GetInt("UnlockedLevelsCountTraining");
    // Five lessons until the fifth is done, then all ten.
    Prefs::SetInt("TotalTrainingLevels",
                  training_levels::ListLength(Prefs::GetInt("TotalTrainingLevels"), UnlockedLevelsCount));
    TotalLevels = Prefs::GetInt("TotalTrainingLevels");
    LevelButtonsParent = gameObject();
    if (UnlockedLevelsCount < 1) {  // absent, or a count no progress can give
        UnlockedLevelsCount = 1;
        Prefs::SetInt("UnlockedLevelsCountTraining", 1);
    }
    // Only the lessons of the list show; the others wait until it grows.
    const Transform* children = LevelButtonsParent->transform();
    // Child order is the lesson number: with a length of 5, children 0 to 4 show and child 5
    // onwards hides.
    for (int j = 0; j < children->childCount(); ++j) {
        GameObject* button = children->GetChild(j)->gameObject();
        if (button->activeSelf() != (j < TotalLevels)) button->SetActive(j < TotalLevels);
    }
    LevelSelectionButton::LockAndUnlock(*LevelButtonsParent, TotalLevels, UnlockedLevelsCount, LevelButtons);
}

void LevelSelectionForTrainingMode::LevelDidSelected(int no) {
    sLevelNo = no;
    Prefs::SetInt("SelectedTrainingLevel", no);
    if (Prefs::GetInt("SelectedTrainingLevel") != 0)
        BRIXApplication::LoadLevel("GameplayTraining");
    else
        BRIXApplication::LoadLevel("CutScene");
}

// Goes straight to the gameplay scene, for lesson 0 too; sLevelNo is 0 until a lesson has been
// selected.
void LevelSelectionForTrainingMode::NextButtonPressed() {
    Prefs::SetInt("SelectedTrainingLevel", sLevelNo);
    BRIXApplication::LoadLevel("GameplayTraining");
}

void LevelSelectionForTrainingMode::BackButtonPress() {
    SceneManager::LoadScene("MainMenu");
}

}  // namespace gw
