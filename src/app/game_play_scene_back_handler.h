#pragma once

#include "app/exit_dialogue_back_key.h"

namespace gw {

/// The back key of both gameplay scenes: opens the gameplay exit dialogue, or closes the open one.
class GamePlaySceneBackHandler : public ExitDialogueBackKey {
public:
    void Start() override;
};

}  // namespace gw
