#include "training/parking_check.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr float kNextStepDelay = 3.0f;
}

void ParkingCheck::OnTriggerEnter(Collider& other) {
    // Parked once is parked: the arm swinging its markers over the bay later repeats nothing, so
    // the goal (H) keeps naming the step under way.
    if (m_parked || !Entered(other)) return;
    m_parked = true;
    if (GameController* controller = lesson::Controller(); controller && controller->selectedVehicle) {
        if (auto* body = controller->selectedVehicle->GetComponent<Rigidbody>()) body->isKinematic = true;
        // From here the work is done from the bay: a reset brings the machine back to it, not to
        // the start of the drive.
        const Transform* pose = controller->selectedVehicle->transform();
        controller->SetResetPose(pose->position(), pose->rotation());
    }
    lesson::Paint(Mat, lesson::Met(255));
    lesson::Say("Well Done !!!");
    lesson::Show(Parking, false);
    lesson::Show(Arrow, false);
    Invoke("LevelCheck", kNextStepDelay);
}

void ParkingCheck::ResetLesson() {
    // Before the machine is parked, markers that were in the bay before the reset count no more.
    if (m_parked) return;
    ColissionOne = ColissionTwo = ColissionThree = ColissionFour = false;
}

void ParkingCheck::LevelCheck() {
    lesson::Say("Now Drop The Bucket On Left Side.");
    lesson::Show(DummyHand, true);
}

}  // namespace gw
