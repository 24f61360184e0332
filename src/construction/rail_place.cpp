/*
 * Takes rails out of play as they touch the zone and counts them; the load flag passes the display
 * work from the physics callback to the next Update.
 */
#include "construction/rail_place.h"

#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace gw {

namespace {

constexpr int kRailsToReport = 6;
constexpr float kRemoveAfter = 0.1f;  ///< s

}  // namespace

void RailPlace::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "Rail")) return;
    GameObject* item = other.gameObject();
    item->SetActive(false);
    Object::Destroy(item, kRemoveAfter);
    if (GameObject* parent = GameObject::Find("RailParent2"))
        item->transform()->SetParent(parent->transform(), true);
    load = true;
    ++railCount;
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
