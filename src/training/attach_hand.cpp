/*
 * Leads the points lesson from attaching the bucket to the bucket step. The trigger callbacks
 * switch the button and marker together, the button swaps the ground bucket for the controller's
 * one, and a delayed LevelOneTraining sets out the next targets.
 */
#include "training/attach_hand.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr int kMarkerMaterial = 1;
constexpr int kMarkerAlpha = 155;
constexpr float kBucketStepDelay = 3.0f;
}  // namespace

void AttachHand::Start() {
    lesson::Paint(gameObject(), kMarkerMaterial, lesson::Unmet(kMarkerAlpha));
    lesson::Show(AttachHandBtn, false);
    lesson::Show(Dummy_Exc_Arm, false);
}

void AttachHand::OnTriggerStay(Collider& other) {
    if (!lesson::HasTag(other, "HandCol")) return;
    // Repeated for as long as contact lasts; setting the same state again changes nothing.
    lesson::Show(AttachHandBtn, true);
    lesson::Paint(gameObject(), kMarkerMaterial, lesson::Met(kMarkerAlpha));
}

void AttachHand::OnTriggerExit(Collider& other) {
    // Same tag test as in OnTriggerStay, so another collider leaving doesn't withdraw the button.
    if (!lesson::HasTag(other, "HandCol")) return;
    lesson::Show(AttachHandBtn, false);
    lesson::Paint(gameObject(), kMarkerMaterial, lesson::Unmet(kMarkerAlpha));
}

void AttachHand::AttachHandToExcavator() {
    lesson::Show(Exc_Hand, false);
    lesson::Flash();
    // Without a controller only this swap is skipped; the lesson still moves on.
    if (GameController* controller = lesson::Controller()) lesson::Show(controller->ExcavatorHand, true);
    // Hidden here, without relying on a trigger exit, so the button can't be pressed twice.
    lesson::Show(AttachHandBtn, false);
    lesson::Say("Well Done !");
    Invoke("LevelOneTraining", kBucketStepDelay);
}

void AttachHand::LevelOneTraining() {
    lesson::Say("Let's Start Training... Put Excavator Bucket On The Given Point.");
    lesson::Show(AnimObj, true);
    lesson::Show(Dummy_Exc_Hand, true);
    // The arm points are hidden because their step comes after this one.
    lesson::Show(L1_Arm_Col1, false);
    lesson::Show(L1_Arm_Col2, false);
    lesson::Show(L1_Hand_Col1, true);
    lesson::Show(L1_Hand_Col2, true);
}

}  // namespace gw
