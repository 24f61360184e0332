#include "construction/collect_rail.h"

#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "training/hooked_load.h"

namespace gw {

namespace {

constexpr float kPourSeconds = 3.5f;
constexpr int kLoadsToReport = 4;

}  // namespace

void CollectRail::OnTriggerEnter(Collider& other) {
    GameObject* item = other.gameObject();
    if (!HookedLoad::CanTake(item)) return;  // on its way onto its place, or placed
    if (track::HasTag(other, "Rail") && transform()->childCount() == 0) {
        item->transform()->SetParent(transform(), true);
        // A hung load is a body of its own that never touches the machine; a plain piece becomes a
        // volume instead.
        if (!HookedLoad::Of(item)) track::SetCarried(item, true);
        rail = item;
    }
    if (track::HasTag(other, "RailPatch")) {
        item->transform()->SetParent(transform(), true);
        if (!HookedLoad::Of(item)) {
            if (auto* body = item->GetComponent<Rigidbody>()) body->isKinematic = true;
            track::SetCarried(item, true);
        }
        patch = item;
    }
    if (track::HasTag(other, "GravelStones") && gravelFillObj && !gravelFillObj->activeSelf())
        gravelFillObj->SetActive(true);
    if (track::HasTag(other, "DumperBack") && gravelFillObj && gravelFillObj->activeSelf()) {
        if (once) {
            ++gravelFillCount;
            once = false;
        }
        loadGravel = true;
    }
}

void CollectRail::Update() {
    // Patches first: both reports of one frame make two advances.
    if (railsPatchHasSet) {
        railsPatchHasSet = false;
        track::ReportTask();
    }
    if (railsHasSet) {
        railsHasSet = false;
        track::ReportTask();
    }
    // The request stays set for the whole pour, so without the second test every frame would start
    // another routine.
    if (loadGravel && !m_pouring) StartRoutine(FillDumper());
    if (gravelFillCount == kLoadsToReport) {
        updateTaskOnce = true;
        // Moving the count from 4 to 5 keeps the next frame from matching again; a later load
        // makes it 6.
        gravelFillCount = kLoadsToReport + 1;
    }
    if (updateTaskOnce) {
        updateTaskOnce = false;
        track::ReportTask();
    }
}

void CollectRail::OnDisable() {
    // Routines stop with the object; a pour cut short starts again when the hook comes back.
    m_pouring = false;
}

Routine CollectRail::FillDumper() {
    m_pouring = true;
    track::Show(particleForGravel.Get(), true);
    co_await WaitForSeconds{kPourSeconds};
    track::Show(gravelFillObj.Get(), false);
    if (gravelFillCount <= static_cast<int>(gravelStones.size()))
        track::ShowElement(gravelStones, gravelFillCount - 1, true);
    track::Show(particleForGravel.Get(), false);
    once = true;
    // The request is cleared along with the running mark; otherwise the next Update would pour
    // again.
    loadGravel = false;
    m_pouring = false;
}

}  // namespace gw
