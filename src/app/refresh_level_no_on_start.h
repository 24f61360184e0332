#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Text;

/// The level label of the construction gameplay: LevelPrefix and the number of the level button the
/// player pressed, which is the stored zero-based "SelectedLevel" plus one.
class RefreshLevelNoOnStart : public Behaviour {
public:
    std::string LevelPrefix = "Level ";
    Ref<Text> Label;  ///< the text on this object, taken when it starts

    void Start() override;
};

}  // namespace gw
