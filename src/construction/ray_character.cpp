/*
 * Casts a ray ahead, turns what it hits into an offer, then serves a waiting request from the
 * controller. currentMarker splits the work: empty-handed steps can only pick, carrying steps can
 * only drop. Offer must run before ServePick and ServeDrop, because they branch on the itemName it
 * sets; they clear itemName on success, and RayCheck takes the empty name as its cue to lower the
 * controller's flag.
 */
#include "construction/ray_character.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

namespace gw {

namespace {

constexpr float kReach = 5.0f;  ///< m ahead
constexpr int kRockFree = 1;    ///< children of a big rock with no mine on it
constexpr int kPointFree = 2;   ///< children of a marker point with no marker in it

int ChildCount(const GameObject& go) {
    return go.transform()->childCount();
}

// Does nothing for a null object or one without a box collider, so callers need no check of their
// own.
void SetTrigger(GameObject* go, bool trigger) {
    if (!go) return;
    if (auto* box = go->GetComponent<BoxCollider>()) box->isTrigger = trigger;
}

}  // namespace

void RayCharacter::RayCheck() {
    RaycastHit hit;
    if (!Physics::Raycast(transform()->position(), transform()->forward(), hit, kReach) || !hit.collider) {
        track::Show(PickButton.Get(), false);
        track::Show(DropButton.Get(), false);
        return;
    }
    GameObject& target = *hit.collider->gameObject();
    if (!Offer(target)) return;
    GameControllerOfTrainTrack* controller = track::Controller();
    if (!controller) return;
    if (controller->Pick && !currentMarker) {
        ServePick(target);
        // A name still set means ServePick did nothing, so the request stays up for a later step.
        if (itemName.empty()) controller->Pick = false;
    } else if (controller->Drop && currentMarker) {
        ServeDrop(target);
        if (itemName.empty()) controller->Drop = false;
    }
}

bool RayCharacter::Offer(GameObject& target) {
    const int children = ChildCount(target);
    if (!currentMarker) {
        if (target.CompareTag("Bomb")) {
            track::Show(PickButton.Get(), true);
            bomb = &target;
            itemName = "Bomb";
            return true;
        }
        if (target.CompareTag("Marker")) {
            track::Show(PickButton.Get(), true);
            itemName = "Marker";
            return true;
        }
        track::Show(PickButton.Get(), false);
        return false;
    }
    bool offered = false;
    // ServeDrop makes the item a child of the rock, so the count goes from 1 to 2 and the rock is
    // no longer offered.
    if (target.CompareTag("BigRock") && children == kRockFree) {
        itemName = "BigRock";
        track::Show(DropButton.Get(), true);
        bigRock = &target;
        offered = true;
    } else if (children > 1) {
        track::Show(DropButton.Get(), false);
    }
    // This test has to come second: a free point has 2 children, so the branch above hides the
    // button first and this one shows it again.
    if (target.CompareTag("PlaceMarker") && children == kPointFree) {
        itemName = "PlaceMarker";
        track::Show(DropButton.Get(), true);
        offered = true;
    } else if (children > 1) {
        track::Show(DropButton.Get(), false);
    }
    // Anything else with at most one child leaves the drop button as it was.
    return offered;
}

void RayCharacter::ServePick(GameObject& target) {
    if (itemName == "Bomb") {
        track::ShowChild(&target, 0, false);  // the mine's highlight
        SetTrigger(&target, true);
    } else if (itemName == "Marker") {
        if (auto* capsule = target.GetComponent<CapsuleCollider>()) capsule->isTrigger = true;
    } else {
        return;
    }
    // From here on RayCheck takes the drop side, even if Hand is unset and the item was not moved.
    currentMarker = &target;
    if (Hand) Hold(target, *Hand);
    track::Show(PickButton.Get(), false);
    itemName.clear();
}

void RayCharacter::ServeDrop(GameObject& target) {
    GameObject& carried = *currentMarker;
    if (itemName == "BigRock") {
        // GetChild(0) below needs a child; returning here leaves itemName set, so the request is
        // kept.
        if (ChildCount(target) == 0) return;
        // On the rock's mounting point, as the rock's own child.
        carried.transform()->SetPosition(target.transform()->GetChild(0)->position());
        carried.transform()->SetParent(target.transform(), true);
        SetTrigger(&carried, false);
        SetTrigger(bigRock.Get(), false);
        if (bomb) {
            if (auto* box = bomb->GetComponent<BoxCollider>()) box->SetEnabled(false);
        }
    } else if (itemName == "PlaceMarker") {
        Hold(carried, target);
        if (auto* capsule = carried.GetComponent<CapsuleCollider>()) capsule->isTrigger = false;
    } else {
        return;
    }
    // With the hand empty again, the next step offers picks instead of drops.
    currentMarker.Reset();
    track::Show(DropButton.Get(), false);
    itemName.clear();
}

void RayCharacter::Hold(GameObject& item, GameObject& holder) {
    item.transform()->SetPosition(holder.transform()->position());
    item.transform()->SetParent(holder.transform(), true);
}

}  // namespace gw
