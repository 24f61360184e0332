/*
 * Polls the coin hierarchy each frame and takes an inactive child as a collected coin, so no
 * separate tally is kept. Update either words the time-up message or reports completion, which
 * `reported` latches. ResetLesson switches the children on again and refills the clock, but does
 * nothing after either ending.
 */
#include "training/all_coins_collected.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/timer.h"

namespace gw {

namespace {
Timer* LessonTimer() {
    GameController* controller = lesson::Controller();
    return controller ? controller->TimeController.Get() : nullptr;
}
}  // namespace

int AllCoinsCollected::Taken() const {
    int taken = 0;
    for (int i = 0; coins && i < coins->childCount(); ++i) {
        if (!coins->GetChild(i)->gameObject()->activeSelf()) ++taken;
    }
    return taken;
}

void AllCoinsCollected::Update() {
    if (reported || !coins || coins->childCount() == 0) return;
    Timer* timer = LessonTimer();
    const int taken = Taken();
    // Tested before the coin count, so a last coin taken in the frame the clock reaches zero does
    // not complete the level.
    if (timer && timer->isRunning && timer->CurrentTime <= 0.0f) {
        // Time up has ended the lesson: the screen says how far the player got.
        if (timeUpText) {
            std::string message = "The two minutes are over: " + std::to_string(taken) + " of " +
                                  std::to_string(coins->childCount()) + " coins collected. Restart to try again.";
            if (timeUpText->text != message) timeUpText->text = std::move(message);
        }
        return;
    }
    if (taken < coins->childCount()) return;
    GameController* controller = lesson::Controller();
    // Leaves `reported` false, so completion is tried again next frame.
    if (!controller) return;
    if (timer) timer->StopTimer();
    reported = true;
    controller->GameComplete();
}

void AllCoinsCollected::ResetLesson() {
    Timer* timer = LessonTimer();
    if (reported || (timer && timer->isRunning && timer->CurrentTime <= 0.0f)) return;
    for (int i = 0; coins && i < coins->childCount(); ++i) coins->GetChild(i)->gameObject()->SetActive(true);
    if (!timer) return;
    // A clock that is not running is refilled without being started.
    if (timer->isRunning)
        timer->StartTimer(timer->MaxTime);
    else
        timer->CurrentTime = timer->MaxTime;
}

}  // namespace gw
