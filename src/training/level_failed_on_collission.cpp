#include "training/level_failed_on_collission.h"

#include "platform/input/input.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr float kRumbleSeconds = 0.4f;  ///< one short buzz, as a phone's single vibration
}

void LevelFailedOnCollission::OnTriggerEnter(Collider& other) {
    if (!lesson::HasTag(other, "EnvCol")) return;
    Input::Vibrate(kRumbleSeconds);
    if (GameController* controller = lesson::Controller()) controller->GameFailedNow();
}

}  // namespace gw
