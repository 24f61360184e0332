/*
 * Turns a finished four-marker check into a painted, announced success and leaves completing the
 * level to a delayed call.
 */
#include "training/level_checking.h"

#include "app/gameplay_screens_handler.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr int kMarkerAlpha = 155;
constexpr float kCompleteDelay = 5.0f;
}  // namespace

void LevelChecking::OnTriggerEnter(Collider& other) {
    if (!Entered(other)) return;
    lesson::Paint(Mat, lesson::Met(kMarkerAlpha));
    lesson::Say("Well Done !!!");
    Invoke("LevelCheck", kCompleteDelay);
}

// Invoke names this method by string, so both must change together; the lesson number is read
// after the delay, not at entry.
void LevelChecking::LevelCheck() {
    GameController* controller = lesson::Controller();
    if (controller && controller->levelNo == 0) GameplayScreensHandler::LevelDidCompleted();
}

}  // namespace gw
