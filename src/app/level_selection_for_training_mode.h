#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The training level list, on the parent of its lesson buttons: shows the first five lessons
/// until the fifth is done and all ten after, locks the lessons beyond the unlocked count and
/// starts the chosen one.
class LevelSelectionForTrainingMode : public Behaviour {
public:
    int sLevelNo = 0;  ///< the level chosen last
    int TotalLevels = 5;
    Ref<GameObject> LevelButtonsParent;         ///< this object, set when it starts
    std::vector<Ref<GameObject>> LevelButtons;  ///< the parent's children, filled when it starts
    int UnlockedLevelsCount = 0;

    void Start() override;
    /// Stores the lesson and starts it: lesson 0 through the cut scene.
    void LevelDidSelected(int no);
    void NextButtonPressed();
    /// A direct load of the main menu.
    void BackButtonPress();
};

}  // namespace gw
