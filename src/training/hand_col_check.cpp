/*
 * Ends the bucket step by hiding its button, points and dummy and showing those of the arm step.
 */
#include "training/hand_col_check.h"

#include "platform/core/game_object.h"
#include "training/attach_hand.h"
#include "training/lesson_support.h"

namespace gw {

void HandColCheck::TrainingDone() {
    lesson::Flash();
    lesson::Say("Well Done !!!");
    lesson::Show(HandColBtn, false);
    AttachHand* steps = attach_Hand.Get();
    // The flash, message and button need no attach_Hand; only the swap of step objects does.
    if (!steps) return;
    lesson::Show(steps->AnimObj, true);
    lesson::Show(steps->Dummy_Exc_Arm, true);
    lesson::Show(steps->L1_Arm_Col1, true);
    lesson::Show(steps->L1_Arm_Col2, true);
    lesson::Show(steps->L1_Hand_Col1, false);
    lesson::Show(steps->L1_Hand_Col2, false);
    lesson::Show(steps->Dummy_Exc_Hand, false);
}

}  // namespace gw
