#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class Button;
class GameObject;
class Text;

/// The mode panel of the level selection screen: training is always open, the train-track mode
/// opens at three unlocked training levels, the road mode at four unlocked construction levels.
/// Choosing a mode stores it and swaps the panel for that mode's level list.
class ModeSelectionScript : public Behaviour {
public:
    std::vector<Ref<GameObject>> levelsObj;    ///< per mode: the training list, then the two mode subsets
    Ref<GameObject> modesObj;                  ///< the mode panel
    Ref<GameObject> modesTitleObj;             ///< the title over the mode panel
    Ref<GameObject> trainingTitleObj;          ///< the title of the training list
    Ref<GameObject> selectionLevelScript;      ///< the object carrying the construction list
    std::vector<Ref<Button>> modesButton;      ///< the three mode buttons, index = mode
    Ref<GameObject> unlockLevelPopUpObj;       ///< the popup panel
    Ref<Text> unlockedLevelHeadingObj;         ///< the popup's heading
    std::vector<Ref<Button>> unlockButtonObj;  ///< the lock buttons over modes 1 and 2
    Ref<Text> textObj;                         ///< the popup's body
    bool once = false;                         ///< the popup also announces the road-mode unlock
    bool onceTrained = false;                  ///< the train-track unlock was announced
    int number = 0;                            ///< the mode chosen last

    void Start() override;
    /// Stores the mode under "ModeSelection" and swaps the panels 0.15 s later.
    void SelectedModeLevels(int no);
    /// Explains why mode `no` (1 or 2) is locked.
    void UnlockPanelButton(int no);
    void CloseUnlockPanel();
    Routine ModeSelected();
};

}  // namespace gw
