/*
 * Moves a gameplay scene between play, pause, won and lost by switching panels, slowing time and
 * storing level progress in Prefs. Start registers the object in Instance, and the static level
 * reports act through it, so they change nothing without it. A win runs through LevelDidCompleted,
 * optionally a gift card panel, then ShowLevelCompleteScreen, which stores the unlocks; a loss
 * runs through LevelDidFailed. Won and Failed are checked on both paths, so the panel already up
 * decides a late report. The buttons put the time scale back to 1 before a scene is loaded.
 */
#include "app/gameplay_screens_handler.h"

#include <string>

#include "app/back_key_panel.h"
#include "app/brix_application.h"
#include "app/training_levels.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"

namespace gw {

namespace {

// Nearly stopped rather than zero: scaled time still advances, by 0.01 s per real second.
constexpr float kPanelTimeScale = 0.01f;

// A panel the scene lacks reads as not active, so callers need no null check of their own.
bool IsActive(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

/// The stored keys of one set of levels.
struct LevelKeys {
    const char* selected;
    const char* unlocked;
    const char* total;
};

constexpr LevelKeys kTrainingKeys{"SelectedTrainingLevel", "UnlockedLevelsCountTraining",
                                  "TotalTrainingLevels"};
constexpr LevelKeys kConstructionKeys{"SelectedLevel", "UnlockedLevelsCount", "TotalLevels"};

/// "next": the following level while there is one, else the same one again.
void AdvanceSelected(const char* selectedKey, const char* totalKey) {
    const int selected = Prefs::GetInt(selectedKey);
    const int total = Prefs::GetInt(totalKey);
    // Indices count from 0: with a total of 5, index 3 moves to 4 and index 4 stays. A total of 0
    // gives a limit of -1, so index 0 stays too.
    if (selected < SaturatingSub(total, 1)) {
        Prefs::SetInt(selectedKey, selected + 1);
        Log::Info(std::string(selectedKey) + ": " + std::to_string(Prefs::GetInt(selectedKey)));
    }
}

}  // namespace

void GameplayScreensHandler::Start() {
    Instance = this;
    // A panel assigned in the scene is kept; the lookup by name just fills empty references.
    if (!PauseScreen) PauseScreen = GameObject::Find("PauseScreen");
    if (!GCScreen) GCScreen = GameObject::Find("GameCompleteScreen");
    if (!GFScreen) GFScreen = GameObject::Find("GameFailScreen");
    for (const Ref<GameObject>* screen : {&GCScreen, &PauseScreen, &GFScreen}) {
        if (*screen) (*screen)->SetActive(false);
    }
    // The back key on the pause screen plays on.
    Ref<GameplayScreensHandler> self(this);
    // The callback holds a Ref and tests it, so a back key arriving after this handler is
    // destroyed does nothing.
    BackKeyPanel::Attach(PauseScreen.Get(), [self] {
        if (self) self->ResumeButtonPressed();
    });
}

bool GameplayScreensHandler::Won() const {
    // The gift card counts as a win although nothing is stored yet at that point; otherwise a
    // failure reported while the card is up could still take the level away.
    return m_completed || IsActive(GCScreen) || (GiveCardOnLevelComplete && IsActive(RandomCardScreen));
}

bool GameplayScreensHandler::Failed() const {
    return IsActive(GFScreen);
}

bool GameplayScreensHandler::LevelIsOver() {
    GameplayScreensHandler* self = Instance.Get();
    return self && (self->Won() || self->Failed());
}

void GameplayScreensHandler::LevelDidCompleted() {
    GameplayScreensHandler* self = Instance.Get();
    if (!self) {
        Log::Warning("GameplayScreensHandler: a level was completed with no gameplay screens in the scene");
        return;
    }
    // A completion reported behind the failed panel is too late: the level was lost first.
    if (self->Failed()) return;
    Time::timeScale = kPanelTimeScale;
    // Without a gift panel the completion proper follows at once, so the level still counts. A
    // report once the complete panel is up gives no second gift card.
    if (self->GiveCardOnLevelComplete && self->RandomCardScreen && !IsActive(self->GCScreen)) {
        // Progress is not stored on this path until GiftDidGivenNonStatic closes the card and
        // calls ShowLevelCompleteScreen.
        self->RandomCardScreen->SetActive(true);
        return;
    }
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed() {
    GameplayScreensHandler* self = Instance.Get();
    if (!self) {
        Log::Warning("GameplayScreensHandler: a level was failed with no gameplay screens in the scene");
        return;
    }
    // Once the level is won (complete panel or its gift card), a failure comes too late.
    if (self->Failed() || self->Won()) return;
    if (self->GFScreen) self->GFScreen->SetActive(true);
    Time::timeScale = kPanelTimeScale;
    AdInitializer::ShowGameFaillScreenAdd();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    GameplayScreensHandler* self = Instance.Get();
    if (!self) return;
    // Keeps a repeated call from counting the completion and requesting the advertisement twice.
    // The panel's own state decides when there is one, otherwise m_completed does.
    if (self->GCScreen ? self->GCScreen->activeSelf() : self->m_completed) return;
    if (self->Failed()) return;
    self->m_completed = true;

    // A stored mode of 0 selects the training keys, 1 the construction keys.
    const bool training = Prefs::GetInt("ModeSelection") < 1;
    const LevelKeys& keys = training ? kTrainingKeys : kConstructionKeys;
    // Both counts are read before anything is written, so the comparisons below write back just
    // what the completion changed.
    const training_levels::Counts before{Prefs::GetInt(keys.unlocked), Prefs::GetInt(keys.total)};
    const training_levels::Counts after =
        training_levels::AfterCompletion(training, Prefs::GetInt(keys.selected), before);
    if (after.total != before.total) Prefs::SetInt(keys.total, after.total);
    if (after.unlocked != before.unlocked) Prefs::SetInt(keys.unlocked, after.unlocked);

    if (self->GCScreen) self->GCScreen->SetActive(true);
    AdInitializer::ShowGameCompleteScreenAdd();
}

// Forwards to the static report, which acts on Instance rather than on the object it was called
// on.
void GameplayScreensHandler::LevelDidCompletedNonStatic() {
    LevelDidCompleted();
}

void GameplayScreensHandler::LevelDidFailedNonStatic() {
    LevelDidFailed();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    Log::Info("Gift Did Given Non Static");
    if (RandomCardScreen) RandomCardScreen->SetActive(false);
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::PauseButtonPressed() {
    // Set ahead of the check, so a second press slows time again but requests no second
    // advertisement.
    Time::timeScale = kPanelTimeScale;
    if (IsActive(PauseScreen)) return;
    if (PauseScreen) PauseScreen->SetActive(true);
    AdInitializer::ShowGamePausedAdd();
}

void GameplayScreensHandler::ResumeButtonPressed() {
    // Restored even when the pause panel is not up.
    Time::timeScale = 1.0f;
    if (IsActive(PauseScreen)) PauseScreen->SetActive(false);
}

void GameplayScreensHandler::RestartButtonPressed() {
    Time::timeScale = 1.0f;
    BRIXApplication::LoadLevel("Gameplay");
}

void GameplayScreensHandler::HomeButtonPressed() {
    Time::timeScale = 1.0f;
    BRIXApplication::LoadLevel("LevelSelection");
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    // The new index must be stored before the reload, because the restart passes no level number.
    // On the last level the index stays, so that level is replayed.
    AdvanceSelected(kConstructionKeys.selected, kConstructionKeys.total);
    RestartButtonPressed();
}

void GameplayScreensHandler::RestartButtonForTrainingLevelsPressed() {
    Time::timeScale = 1.0f;
    BRIXApplication::LoadLevel("GameplayTraining");
}

void GameplayScreensHandler::NextLevelButtonForTrainingLevelsPressed() {
    // After the very last lesson there is no next one to replay: back to the training list, which
    // says the training is done.
    const int selected = Prefs::GetInt(kTrainingKeys.selected);
    const int total = Prefs::GetInt(kTrainingKeys.total);
    // Both conditions are needed: while the total is still below kAllLessons, the last index falls
    // through to AdvanceSelected, which leaves it unchanged, and the lesson restarts.
    if (total >= training_levels::kAllLessons && selected >= SaturatingSub(total, 1)) {
        Prefs::SetInt(training_levels::kCompletedKey, 1);
        // Zero is a training mode value, so the level selection loads with training still chosen.
        Prefs::SetInt("ModeSelection", 0);
        Time::timeScale = 1.0f;
        BRIXApplication::LoadLevel("LevelSelection");
        return;
    }
    AdvanceSelected(kTrainingKeys.selected, kTrainingKeys.total);
    RestartButtonForTrainingLevelsPressed();
}

}  // namespace gw
