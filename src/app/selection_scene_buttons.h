#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The construction level list: shows the button style chosen by the gameplay settings, locks
/// the levels beyond the unlocked count and starts the chosen one. Also the list's store, product
/// and back buttons.
class SelectionSceneButtons : public Behaviour {
public:
    int sLevelNo = 0;  ///< the level chosen last
    int TotalLevels = 11;
    Ref<GameObject> LevelButtonsParent;  ///< the active button-style parent
    std::vector<Ref<GameObject>> LevelButtons;
    int UnlockedLevelsCount = 0;
    std::vector<Ref<GameObject>> LevelButtonStyleParents;  ///< one parent per button layout
    int SelectedLevelButtonStyle = 0;                      ///< index into LevelButtonStyleParents
    bool NotUsed = false;                                  ///< LevelButtonStyleParents holds no object

    void Start() override;
    /// Stores the level and starts the construction gameplay.
    void LevelDidSelected(int no);
    void NextButtonPressed();
    void BackButtonPress();
    /// Opens the store, which returns here.
    void StoreButtonPressed();
    /// Opens the product shop, which returns to the main menu.
    void ProductsPurchaseButtonPressed();
};

}  // namespace gw
