/*
 * Turns hidden children or a drop counter into the progress line and hands it to the controller on
 * every update.
 */
#include "training/lesson_progress.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/tyre_placing.h"

namespace gw {

int LessonProgress::Total() const {
    if (total > 0) return total;
    return taken ? taken->childCount() : 0;
}

int LessonProgress::Count() const {
    int count = 0;
    // `taken` wins when both sources are set; with neither, the count stays 0.
    if (taken) {
        for (int i = 0; i < taken->childCount(); ++i) {
            // Each child is judged by its own switch, so hiding the parent alone counts nothing as
            // taken.
            if (!taken->GetChild(i)->gameObject()->activeSelf()) ++count;
        }
    } else if (drops) {
        count = drops->tyreCount;
    }
    return std::clamp(count, 0, Total());
}

std::string LessonProgress::Shown() const {
    return label + " " + std::to_string(Count()) + " of " + std::to_string(Total());
}

void LessonProgress::Update() {
    if (GameController* controller = lesson::Controller()) controller->ShowProgress(Shown());
}

}  // namespace gw
