/*
 * Passes a tagged collider's entry on to the game controller; with no controller, the entry does
 * nothing.
 */
#include "training/level_complete.h"

#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

void LevelComplete::OnTriggerEnter(Collider& other) {
    if (!lesson::HasTag(other, "Cylinder")) return;
    if (GameController* controller = lesson::Controller()) controller->GameComplete();
}

}  // namespace gw
