/*
 * Runs the arm step that ends the points lesson. Start lets the base class set itself up before
 * giving the instruction, and TrainingDone clears the targets, whose references live in the linked
 * AttachHand, then schedules FirstLevelDone.
 */
#include "training/arm_col_check.h"

#include "app/gameplay_screens_handler.h"
#include "platform/core/game_object.h"
#include "training/attach_hand.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr float kCompleteDelay = 3.0f;
}

void ArmColCheck::Start() {
    TwoPointCheck::Start();
    lesson::Say("Now Put Excavator Arm On The Given Point.");
}

void ArmColCheck::TrainingDone() {
    lesson::Flash();
    lesson::Say("Congratulations ! You Have Done Initial Training.");
    AttachHand* steps = attach_Hand.Get();
    if (steps) lesson::Show(steps->Dummy_Exc_Arm, false);
    // Hidden even without a linked AttachHand, so a second press can't schedule another
    // completion.
    lesson::Show(ArmColBtn, false);
    if (steps) {
        lesson::Show(steps->L1_Arm_Col1, false);
        lesson::Show(steps->L1_Arm_Col2, false);
        lesson::Show(steps->L1_Hand_Col1, false);
        lesson::Show(steps->L1_Hand_Col2, false);
    }
    Invoke("FirstLevelDone", kCompleteDelay);
}

void ArmColCheck::FirstLevelDone() {
    GameplayScreensHandler::LevelDidCompleted();
}

}  // namespace gw
