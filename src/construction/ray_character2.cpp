/*
 * Carries road markers in one pass per physics step: look ahead, update the button that fits the
 * hand state, then serve the controller's request. The tag and child checks steer only the
 * buttons; the request branches act on the object hit without repeating them. currentMarker
 * decides whether a pick or a drop can be served.
 */
#include "construction/ray_character2.h"

#include "construction/game_controller_road_construction.h"
#include "construction/road_stages.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

namespace gw {

namespace {

constexpr float kReach = 5.0f;  ///< m ahead

/// Moves `item` to the world position of `holder` and makes it its child.
void Hold(GameObject& item, GameObject& holder) {
    item.transform()->SetPosition(holder.transform()->position());
    item.transform()->SetParent(holder.transform(), true);
}

}  // namespace

void RayCharacter2::RayCheck() {
    RaycastHit hit;
    // Leaving here skips the request branches, so a raised Pick or Drop is kept for a later step
    // that hits something.
    if (!Physics::Raycast(transform()->position(), transform()->forward(), hit, kReach) || !hit.collider) {
        track::Show(PickButton.Get(), false);
        track::Show(DropButton.Get(), false);
        return;
    }
    GameObject& target = *hit.collider->gameObject();
    const int children = target.transform()->childCount();
    if (!currentMarker) {
        track::Show(PickButton.Get(), target.CompareTag("Marker"));
    } else if (target.CompareTag("PlaceMarker") && children == road::kEmptyPointChildren) {
        track::Show(DropButton.Get(), true);
    } else if (children > 1) {
        // A target with 0 or 1 children that is no empty point leaves the button as it was.
        track::Show(DropButton.Get(), false);
    }

    GameControllerRoadConstruction* controller = GameControllerRoadConstruction::instance.Get();
    if (!controller) return;
    // One request per step: with both flags up and empty hands, this step picks and the next hit
    // drops.
    if (controller->Pick && !currentMarker) {
        // Whatever is in front is taken: the buttons decide what the player is offered.
        hit.collider->isTrigger = true;
        currentMarker = &target;
        if (Hand) Hold(target, *Hand);
        controller->Pick = false;
        track::Show(PickButton.Get(), false);
    } else if (controller->Drop && currentMarker) {
        GameObject& carried = *currentMarker;
        Hold(carried, target);
        if (auto* capsule = carried.GetComponent<CapsuleCollider>()) capsule->isTrigger = false;
        controller->Drop = false;
        currentMarker.Reset();
        track::Show(DropButton.Get(), false);
    }
}

}  // namespace gw
