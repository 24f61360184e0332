#pragma once

#include "app/exit_dialogue_back_key.h"

namespace gw {

/// The back key of the main menu: opens the main-menu exit dialogue, or closes the open one.
class MainMenuBackHandler : public ExitDialogueBackKey {};

}  // namespace gw
