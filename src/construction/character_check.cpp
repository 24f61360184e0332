/*
 * Ties the explode button to a trigger zone, with entering and leaving sharing one helper that
 * differs by a flag. Other tags, or no controller, leave the button as it was.
 */
#include "construction/character_check.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace gw {

void CharacterCheck::OnTriggerEnter(Collider& other) {
    ShowExplode(other, true);
}

void CharacterCheck::OnTriggerExit(Collider& other) {
    ShowExplode(other, false);
}

void CharacterCheck::ShowExplode(const Collider& other, bool shown) const {
    if (!track::HasTag(other, "Character")) return;
    if (GameControllerOfTrainTrack* controller = track::Controller())
        track::Show(controller->ExplodeButton.Get(), shown);
}

}  // namespace gw
