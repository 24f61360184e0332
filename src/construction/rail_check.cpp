/*
 * Detaches and counts the rails brought into a trigger zone, and schedules the controller's next
 * task once six have come.
 */
#include "construction/rail_check.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace gw {

namespace {

constexpr int kRailsToReport = 6;
constexpr float kReportAfter = 2.0f;  ///< s

}  // namespace

void RailCheck::OnTriggerEnter(Collider& other) {
    if (!track::HasTag(other, "Rail")) return;
    ++railCount;
    // Passing true keeps the rail's world position, so it does not jump when it leaves its parent.
    other.gameObject()->transform()->SetParent(nullptr, true);
    if (railCount < kRailsToReport) return;
    if (GameControllerOfTrainTrack* controller = track::Controller())
        controller->Invoke("TaskHandler", kReportAfter);
}

}  // namespace gw
