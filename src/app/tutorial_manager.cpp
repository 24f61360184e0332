/*
 * Steps through the tutorial by one index, which Start sets to 0. A completion, reported by a
 * caller or noticed by Update, hides the step's help, advances the index and schedules ShowHelp
 * for the next step. After the last step the index equals the step count, so Update and ShowHelp
 * do nothing.
 */
#include "app/tutorial_manager.h"

#include "app/back_key_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace gw {

namespace {

void Show(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void TutorialManager::Start() {
    CurrentHelpToShowShownIndex = 0;
    // The back key skips the tutorial.
    Ref<TutorialManager> self(this);
    BackKeyPanel::Attach(TutorialUIParent.Get(), [self] {
        if (self) self->AllHelpDone();
    });
    Show(TutorialUIParent, true);
    for (const TutorialHelp& step : Tutorial) {
        Show(step.HelpGO, false);
        Show(step.GoOnCompletion, false);
        Show(step.ControlGO, false);
    }
    if (!Tutorial.empty()) Invoke("ShowHelp", Tutorial[0].Delay);
}

void TutorialManager::Update() {
    const int n = CurrentHelpToShowShownIndex;
    if (n < 0 || n >= static_cast<int>(Tutorial.size())) return;
    GameObject* panel = Tutorial[n].DoneWhenClosedGO.Get();
    if (!panel) return;
    if (panel->activeInHierarchy()) {
        // Closing counts only after the panel was seen open, so one still hidden when its step
        // begins does not complete it.
        m_panelSeenOpen = true;
    } else if (m_panelSeenOpen) {
        TutorialHelpDidCompleted(n);
    }
}

void TutorialManager::ShowHelp() {
    const int n = CurrentHelpToShowShownIndex;
    // The index is read when the delay ends, so the help shown is that of the step current then.
    if (n >= 0 && n < static_cast<int>(Tutorial.size())) Show(Tutorial[n].HelpGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int n) {
    // Buttons report their step on every visit; a tutorial that never started (not the first
    // visit) has nothing to do.
    if (CurrentHelpToShowShownIndex < 0) return;
    const int steps = static_cast<int>(Tutorial.size());
    // Runs before the current-step test: with three steps, reporting 2 removes the interface even
    // while step 0 is current.
    if (n == steps - 1) AllHelpDone();
    if (n != CurrentHelpToShowShownIndex || n >= steps) return;
    Show(Tutorial[n].HelpGO, false);
    Show(Tutorial[n].GoOnCompletion, true);
    ++CurrentHelpToShowShownIndex;
    // Left set, it would make the next step's unopened panel count as closed.
    m_panelSeenOpen = false;
    if (CurrentHelpToShowShownIndex < steps) Invoke("ShowHelp", Tutorial[CurrentHelpToShowShownIndex].Delay);
}

void TutorialManager::AllHelpDone() {
    if (TutorialUIParent) Object::Destroy(TutorialUIParent.Get());
}

void TutorialManager::ScheduleHelpWithIndex(int n) {
    if (n < 0 || n >= static_cast<int>(Tutorial.size())) return;
    CurrentHelpToShowShownIndex = n;
    m_panelSeenOpen = false;
    Invoke("ShowHelp", Tutorial[n].Delay);
}

}  // namespace gw
