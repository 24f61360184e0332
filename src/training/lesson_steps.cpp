/*
 * Finds the text of the first marker that shows and passes it to the step line on every update,
 * empty when there is none.
 */
#include "training/lesson_steps.h"

#include "platform/core/game_object.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/step_line.h"

namespace gw {

std::string LessonSteps::Current() const {
    const GameController* controller = lesson::Controller();
    if (controller && controller->LessonOver()) return {};
    // Stops at the end of the shorter list, so an unpaired entry is ignored.
    for (std::size_t i = 0; i < whenShown.size() && i < steps.size(); ++i) {
        if (whenShown[i] && whenShown[i]->activeInHierarchy()) return steps[i];
    }
    return {};
}

void LessonSteps::Update() {
    step_line::Say(hint.Get(), Current());
}

}  // namespace gw
