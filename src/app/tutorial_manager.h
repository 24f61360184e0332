#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// One step of a tutorial.
struct TutorialHelp {
    Ref<GameObject> HelpGO;          ///< the help shown for the step
    Ref<GameObject> ControlGO;       ///< hidden when the tutorial starts (optional)
    Ref<GameObject> GoOnCompletion;  ///< shown when the step is done (optional)
    float Delay = 0.0f;              ///< seconds before the step's help shows
    /// The step is done once this panel, shown while the step is current, is closed by any means
    /// (its button, the back key, a gamepad button) (optional).
    Ref<GameObject> DoneWhenClosedGO;
};

/// A step-by-step tutorial: the current step's help shows after its delay; the scene reports
/// each step the player has done (TutorialHelpDidCompleted), and only a report of the current
/// step moves on, as does the closing of the current step's DoneWhenClosedGO. Reporting the last
/// step removes the tutorial's interface.
class TutorialManager : public Behaviour {
public:
    std::vector<TutorialHelp> Tutorial;    ///< in step order
    int CurrentHelpToShowShownIndex = -1;  ///< the current step; -1 until the tutorial starts
    Ref<GameObject> TutorialUIParent;      ///< the tutorial's interface

    void Start() override;
    void Update() override;
    /// Shows the current step's help.
    void ShowHelp();
    /// The player has done step `n`. Ignored until the tutorial has started.
    void TutorialHelpDidCompleted(int n);
    /// Destroys the tutorial's interface.
    void AllHelpDone();
    /// Makes step `n` current and shows its help after its delay (nothing for an invalid step).
    void ScheduleHelpWithIndex(int n);

private:
    bool m_panelSeenOpen = false;  ///< the current step's DoneWhenClosedGO has been shown
};

}  // namespace gw
