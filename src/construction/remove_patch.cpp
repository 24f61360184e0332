/*
 * Raises the controller's marker count before running its check, so the check sees the new total,
 * then deactivates the touched marker even when no controller exists.
 */
#include "construction/remove_patch.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace gw {

void RemovePatch::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "RoadRoller")) return;
    if (GameControllerOfTrainTrack* controller = track::Controller()) {
        ++controller->countMarkers;
        controller->TaskChecker();
    }
    gameObject()->SetActive(false);
}

}  // namespace gw
