/*
 * Passes trigger stays and exits to a helper that Points() builds anew on each call, and swaps the
 * bucket for its dummy when DetachBucketNow runs. Start hides the dummy, the button and the box
 * marker, so the step begins without them.
 */
#include "training/detach_bucket.h"

#include "platform/core/game_object.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

void DetachBucket::Start() {
    lesson::Show(DummyBucket, false);
    lesson::Show(DetachBucketBtn, false);
    lesson::Show(BoxTriggerObj, false);
}

void DetachBucket::OnTriggerStay(Collider& other) {
    Points().Stay(other);
}

void DetachBucket::OnTriggerExit(Collider&) {
    Points().Leave();
}

lesson::TwoPoints DetachBucket::Points() {
    return {ColissionOne, ColissionTwo, gameObject(), MatIndex, 155, DetachBucketBtn};
}

void DetachBucket::DetachBucketNow() {
    lesson::Flash();
    lesson::Show(DummyBucket, true);
    if (GameController* controller = lesson::Controller()) {
        lesson::Show(controller->ExcavatorHand, false);
        lesson::Show(controller->Exc_TrenchBoxTrigger, true);
    }
    // Hiding this object does not leave the method, so the marker, button and message below are
    // still handled.
    gameObject()->SetActive(false);
    lesson::Show(BoxTriggerObj, true);
    lesson::Show(DetachBucketBtn, false);
    lesson::Say("Now Lift The Trench Box and Place To The Right Place.");
}

}  // namespace gw
