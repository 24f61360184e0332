/*
 * Holds the chosen vehicle as soon as the marker check succeeds, shows the success, then gives the
 * next instruction through a delayed call.
 */
#include "training/parking_check.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr float kNextStepDelay = 3.0f;
}

void ParkingCheck::OnTriggerEnter(Collider& other) {
    if (!Entered(other)) return;
    if (GameController* controller = lesson::Controller(); controller && controller->selectedVehicle) {
        // Nothing in this class clears isKinematic again, so a later step that needs the vehicle
        // to move has to do it.
        if (auto* body = controller->selectedVehicle->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    lesson::Paint(Mat, lesson::Met(255));
    lesson::Say("Well Done !!!");
    lesson::Show(Parking, false);
    lesson::Show(Arrow, false);
    Invoke("LevelCheck", kNextStepDelay);
}

void ParkingCheck::LevelCheck() {
    lesson::Say("Now Drop The Bucket On Left Side.");
    lesson::Show(DummyHand, true);
}

}  // namespace gw
