#include "construction/rail_place.h"

#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "training/hooked_load.h"

namespace gw {

namespace {

constexpr int kRailsToReport = 6;
constexpr float kRemoveAfter = 0.1f;  ///< s

}  // namespace

void RailPlace::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "Rail")) return;
    GameObject* item = other.gameObject();
    ++railCount;
    GameObject* laid = railCount <= static_cast<int>(railTracks.size()) ? railTracks[railCount - 1].Get() : nullptr;
    HookedLoad* piece = HookedLoad::Of(item);
    if (piece && piece->Current() == HookedLoad::State::Lowering) {
        --railCount;  // already on its way to its place: counted once
        return;
    }
    if (laid && piece) {
        // It glides onto the next laid rail, turned along it, and that one shows in its stead.
        piece->SetDownOnto(*laid->transform(), laid);
    } else {
        item->SetActive(false);
        Object::Destroy(item, kRemoveAfter);
        load = true;
    }
    if (GameObject* parent = GameObject::Find("RailParent2"))
        item->transform()->SetParent(parent->transform(), true);
    if (railCount >= kRailsToReport) track::ReportTask();
}

void RailPlace::Update() {
    if (!load) return;
    // The count starts at one and the list at zero: the third rail shows railTracks[2]. A count
    // past the list shows nothing.
    if (railCount <= static_cast<int>(railTracks.size())) track::ShowElement(railTracks, railCount - 1, true);
    load = false;
}

}  // namespace gw
