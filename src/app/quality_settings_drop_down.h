#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Dropdown;
class GameObject;

/// The graphics quality choice: the drop-down's entries are the platform's quality levels in
/// order; the chosen index is stored under "QualityLevel" and applied to the renderer. Placed on
/// an object without a drop-down it applies the stored level when it starts (the menu does this
/// at launch, before the settings panel was ever opened).
class QualitySettingsDropDown : public Behaviour {
public:
    Ref<Dropdown> Quality;  ///< the drop-down on this object, taken when it starts

    /// The level a reset picks.
    static constexpr int kDefaultLevel = 1;

    void Start() override;
    /// An open list of levels is a panel the back key closes.
    void Update() override;
    /// The drop-down shows the stored level (0 on a fresh install), which is applied.
    void SetInitialValue();
    /// Stores the drop-down's level and applies it.
    void SetValue();
    /// Back to level 1.
    void ResetToDefault();

private:
    void Apply(int level);

    Ref<GameObject> m_list;  ///< the open list made a back-key panel
};

}  // namespace gw
