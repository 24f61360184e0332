/*
 * Passes trigger events on to lesson::TwoPoints, built anew in each callback from this object's
 * fields, and at start hides the button that the derived class supplies through DoneButton().
 */
#include "training/two_point_check.h"

#include "platform/core/game_object.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr int kMetAlpha = 255;
}

void TwoPointCheck::Start() {
    Col1 = false;
    Col2 = false;
    lesson::Show(DoneButton(), false);
}

void TwoPointCheck::OnTriggerStay(Collider& other) {
    lesson::TwoPoints{ColissionOne, ColissionTwo, gameObject(), MatIndex, kMetAlpha, DoneButton()}.Stay(
        other);
}

void TwoPointCheck::OnTriggerExit(Collider&) {
    lesson::TwoPoints{ColissionOne, ColissionTwo, gameObject(), MatIndex, kMetAlpha, DoneButton()}.Leave();
}

}  // namespace gw
