/*
 * Turns the blade in Update while the controller's BladerRotate flag is set; Start clears that
 * flag, and without a controller the blade does not turn.
 */
#include "construction/rotate_blader.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/transform.h"

namespace gw {

void RotateBlader::Start() {
    if (GameControllerOfTrainTrack* controller = track::Controller()) controller->BladerRotate = false;
}

void RotateBlader::Update() {
    GameControllerOfTrainTrack* controller = track::Controller();
    if (!controller || !controller->BladerRotate) return;
    transform()->Rotate(Vector3::up(), speed, Space::Self);
}

}  // namespace gw
