#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The level buttons and the title of one construction mode (a subset of the construction list).
class ListContaingTrainingLevels : public Behaviour {
public:
    std::vector<Ref<GameObject>> levels;  ///< the buttons of this mode
    Ref<GameObject> titleObj;             ///< the mode's title

    /// Deactivates every button of this mode.
    void HideLevel();
};

}  // namespace gw
