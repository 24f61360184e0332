/*
 * Prepares the training lesson list and sends the player on to the chosen lesson. Start reads the
 * unlocked count from the preferences, raises it to at least 1 and lets LevelSelectionButton open
 * and lock the buttons. LevelDidSelected and NextButtonPressed store "SelectedTrainingLevel"
 * before they load a scene.
 */
#include "app/level_selection_for_training_mode.h"

#include "app/brix_application.h"
#include "app/level_selection_button.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/settings_store.h"

namespace gw {

void LevelSelectionForTrainingMode::Start() {
    // Written at each start, so the total read back on the next line is 5 whatever was stored
    // before.
    Prefs::SetInt("TotalTrainingLevels", 5);
    TotalLevels = Prefs::GetInt("TotalTrainingLevels");
    UnlockedLevelsCount = Prefs::GetInt("UnlockedLevelsCountTraining");
    LevelButtonsParent = gameObject();
    if (UnlockedLevelsCount < 1) {  // absent, or a count no progress can give
        UnlockedLevelsCount = 1;
        Prefs::SetInt("UnlockedLevelsCountTraining", 1);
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

void LevelSelectionForTrainingMode::NextButtonPressed() {
    // Uses the number LevelDidSelected kept, which is 0 until a lesson is chosen.
    Prefs::SetInt("SelectedTrainingLevel", sLevelNo);
    BRIXApplication::LoadLevel("GameplayTraining");
}

void LevelSelectionForTrainingMode::BackButtonPress() {
    SceneManager::LoadScene("MainMenu");
}

}  // namespace gw
