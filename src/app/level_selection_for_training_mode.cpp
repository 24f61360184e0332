#include "app/level_selection_for_training_mode.h"

#include "app/brix_application.h"
#include "app/level_selection_button.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"

namespace gw {

void LevelSelectionForTrainingMode::Start() {
    Prefs::SetInt("TotalTrainingLevels", 5);
    TotalLevels = Prefs::GetInt("TotalTrainingLevels");
    UnlockedLevelsCount = Prefs::GetInt("UnlockedLevelsCountTraining");
    LevelButtonsParent = gameObject();
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        Prefs::SetInt("UnlockedLevelsCountTraining", 1);
    }
    // A parent with fewer children than lessons leaves the missing entries empty.
    const Transform* parent = LevelButtonsParent->transform();
    LevelButtons.assign(static_cast<std::size_t>(TotalLevels), nullptr);
    for (int j = 0; j < TotalLevels && j < parent->childCount(); ++j) {
        LevelButtons[j] = parent->GetChild(j)->gameObject();
    }
    for (int j = 0; j < TotalLevels; ++j) {
        if (!LevelButtons[j]) continue;
        auto* button = LevelButtons[j]->GetComponent<LevelSelectionButton>();
        if (!button) continue;
        if (j < UnlockedLevelsCount)
            button->UnlockButton();
        else
            button->LockButton();
    }
}

void LevelSelectionForTrainingMode::LevelDidSelected(int no) {
    sLevelNo = no;
    Prefs::SetInt("SelectedTrainingLevel", no);
    if (Prefs::GetInt("SelectedTrainingLevel") != 0)
        BRIXApplication::LoadLevel("GameplayTraining");
    else
        BRIXApplication::LoadLevel("CutScene");
}

void LevelSelectionForTrainingMode::NextButtonPressed() {
    Prefs::SetInt("SelectedTrainingLevel", sLevelNo);
    BRIXApplication::LoadLevel("GameplayTraining");
}

void LevelSelectionForTrainingMode::BackButtonPress() {
    SceneManager::LoadScene("MainMenu");
}

}  // namespace gw
