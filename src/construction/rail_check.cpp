#include "construction/rail_check.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "training/hooked_load.h"

namespace gw {

namespace {

constexpr int kRailsToReport = 6;
constexpr float kReportAfter = 2.0f;  ///< s

}  // namespace

void RailCheck::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "Rail")) return;
    GameObject* rail = other.gameObject();
    if (HookedLoad* hung = HookedLoad::Of(rail)) {
        // A rail the hook brings is let go over the zone: it falls, turning along the zone's
        // length, and rests where it lands. It counts once: bouncing about in the zone, or knocked
        // out and in again, it does not count again.
        if (!hung->carried) return;
        hung->LetGo(true, HookedLoad::HeadingOf(*transform()), true);
    } else {
        rail->transform()->SetParent(nullptr, true);
    }
    ++railCount;
    if (railCount < kRailsToReport) return;
    if (GameControllerOfTrainTrack* controller = track::Controller())
        controller->Invoke("TaskHandler", kReportAfter);
}

}  // namespace gw
