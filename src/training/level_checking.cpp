#include "training/level_checking.h"

#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr int kMarkerAlpha = 155;
constexpr float kCompleteDelay = 5.0f;
}  // namespace

void LevelChecking::OnTriggerEnter(Collider& other) {
    if (m_done || !Entered(other)) return;
    GameController* controller = lesson::Controller();
    // In the driving lesson this is the win: a failure after it (rolling on into the end cones)
    // comes too late. A lesson already lost takes no success.
    if (controller && controller->levelNo == 0 && !controller->WinLesson()) return;
    // Once met, the area stays met: later entries (the machine rocking, the arm swinging over)
    // repeat nothing.
    m_done = true;
    lesson::Paint(Mat, lesson::Met(kMarkerAlpha));
    lesson::Say("Well Done !!!");
    Invoke("LevelCheck", kCompleteDelay);
}

void LevelChecking::LevelCheck() {
    GameController* controller = lesson::Controller();
    if (controller && controller->levelNo == 0) controller->GameCompleteNow();
}

void LevelChecking::ResetLesson() {
    // Markers that entered before the reset do not count for the area now; a met area stays met
    // (the reset is refused once the lesson is won).
    if (m_done) return;
    ColissionOne = ColissionTwo = ColissionThree = ColissionFour = false;
}

}  // namespace gw
