/*
 * Turns the drill bit while the controller's CrusherRotate flag is set, which Start clears.
 */
#include "construction/rotate_drill.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

void RotateDrill::Start() {
    if (GameControllerOfTrainTrack* controller = track::Controller()) controller->CrusherRotate = false;
}

void RotateDrill::Update() {
    GameControllerOfTrainTrack* controller = track::Controller();
    if (!controller || !controller->CrusherRotate) return;
    // Frame time scales the step: speed 90 over a 0.02 s frame turns the bit 1.8 degrees.
    transform()->Rotate(Vector3::forward(), speed * Time::deltaTime, Space::Self);
}

}  // namespace gw
