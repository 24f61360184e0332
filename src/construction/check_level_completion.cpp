/*
 * Turns counters gathered elsewhere into report flags at the moment of entry. Nothing is reported
 * here: for the hook, CollectRail::Update sees the flags, clears them and reports.
 */
#include "construction/check_level_completion.h"

#include "construction/collect_rail.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "worksite/cameras/drag_mouse_config.h"

namespace gw {

namespace {

constexpr int kSpotsOrPieces = 6;  ///< exactly this many: five or seven do not report

}  // namespace

void CheckLevelCompletion::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    if (track::HasTag(other, "Truck") || track::HasTag(other, "Dumper") ||
        track::HasTag(other, "RoadRoller")) {
        // The component is searched for up the hierarchy, since the tagged collider may be a part
        // of the vehicle.
        auto* config = entering->GetComponentInParent<DragMouseConfig>();
        if (config && config->groundCount == kSpotsOrPieces) config->checkGrounds = true;
    }
    if (track::HasTag(other, "Hook")) {
        if (auto* hook = entering->GetComponentInParent<CollectRail>()) {
            // Rails and patches are tested independently, so one entry can raise both flags.
            if (hook->railCount == kSpotsOrPieces) hook->railsHasSet = true;
            if (hook->railPatchCount == kSpotsOrPieces) hook->railsPatchHasSet = true;
        }
    }
}

}  // namespace gw
