/*
 * Hands over from the lesson intro to the start-engine buttons, and hides the intro when it is
 * dismissed.
 */
#include "training/hide_anim.h"

#include "platform/core/game_object.h"
#include "training/game_controller.h"

namespace gw {

void HideAnim::HideAnimNow() {
    if (AnimBG) AnimBG->SetActive(true);
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    if (controller->StartEngineBtnForL1) controller->StartEngineBtnForL1->SetActive(true);
    // The first start button appears in whatever lesson is running; the second joins it only in
    // lesson 1.
    if (controller->levelNo == 1 && controller->StartEngineBtnForL2) {
        controller->StartEngineBtnForL2->SetActive(true);
    }
}

void HideAnim::LetsStartClicked() {
    if (AnimObj) AnimObj->SetActive(false);
    if (AnimBG) AnimBG->SetActive(false);
}

}  // namespace gw
