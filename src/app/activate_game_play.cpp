/*
 * Requests the training gameplay scene as soon as it starts.
 */
#include "app/activate_game_play.h"

#include "app/brix_application.h"

namespace gw {

void ActivateGamePlay::Start() {
    BRIXApplication::LoadLevel("GameplayTraining");
}

}  // namespace gw
