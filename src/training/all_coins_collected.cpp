#include "training/all_coins_collected.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/timer.h"

namespace gw {

void AllCoinsCollected::Update() {
    if (reported || !coins || coins->childCount() == 0) return;
    for (int i = 0; i < coins->childCount(); ++i) {
        if (coins->GetChild(i)->gameObject()->activeSelf()) return;
    }
    GameController* controller = lesson::Controller();
    if (!controller) return;
    if (Timer* timer = controller->TimeController.Get()) {
        // The last coin came too late: time up has ended the lesson already.
        if (timer->CurrentTime <= 0.0f) return;
        timer->StopTimer();
    }
    reported = true;
    controller->GameComplete();
}

}  // namespace gw
