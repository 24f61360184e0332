#include "construction/ground_activator.h"

#include "construction/collect_rail.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "training/hooked_load.h"
#include "worksite/cameras/drag_mouse_config.h"

namespace gw {

namespace {

constexpr float kPatchAfterTruck = 1.5f;   ///< s
constexpr float kPatchAfterDumper = 1.0f;  ///< s
constexpr float kRemoveAfter = 0.1f;       ///< s until a set rail or patch is gone
// Counted from 0, so Update needs a list of at least six heaps before it does anything.
constexpr std::size_t kLastHeap = 5;       ///< the heap whose removal lowers the dump body

/// Counts one more spot for the vehicle the collider belongs to, when it carries a config.
void CountSpot(GameObject& vehicle) {
    if (auto* config = vehicle.GetComponentInParent<DragMouseConfig>()) ++config->groundCount;
}

bool HiddenAndThere(const Ref<GameObject>& object) {
    return object && !object->activeSelf();
}

/// The hook still holds `item`: a piece already set down is hidden until it goes, and must not be
/// set down on a second spot meanwhile.
bool Holding(const Ref<GameObject>& item) {
    return item && item->activeSelf();
}

/// Hides the carried item and removes it a moment later.
void SetDown(GameObject* item) {
    // Destruction is delayed, so the item is hidden at once and is not seen beside the laid one.
    if (!item) return;
    item->SetActive(false);
    Object::Destroy(item, kRemoveAfter);
}

/// The carried piece is lowered onto the placed piece of the spot, turned along the track, and the
/// placed one shows in its stead when it rests there; a piece that cannot be lowered is swapped at
/// once. Either way the hook carries it no longer.
void LayOnto(Ref<GameObject>& carried, const std::vector<Ref<GameObject>>& placed, int index) {
    GameObject* laid = index >= 0 && static_cast<std::size_t>(index) < placed.size() ? placed[index].Get() : nullptr;
    if (laid && HookedLoad::SetDown(carried.Get(), laid->transform(), laid)) {
        carried = nullptr;
        return;
    }
    track::ShowElement(placed, index, true);
    SetDown(carried.Get());
}

}  // namespace

void GroundActivator::OnTriggerEnter(Collider& other) {
    GameObject& entering = *other.gameObject();
    if (track::HasTag(other, "Truck")) {
        ++counting;
        activated = true;
        Invoke("ActivePatch", kPatchAfterTruck);
        CountSpot(entering);
    }
    if (track::HasTag(other, "Dumper")) CountSpot(entering);
    if (track::HasTag(other, "DumperBack")) {
        if (onceRotate) {
            GameObject* body = track::TaggedPart(other);  // the whole body, whichever wall came first
            // woodPatch changes its meaning here: Update turns this object back to the lowered
            // rotation, so it must be stored before the last heap goes.
            woodPatch = body;
            if (dumperBackRotation)
                body->transform()->SetRotation(dumperBackRotation->transform()->rotation());
            // Later dump body arrivals neither tip it nor restart the effect, but still schedule
            // ActivePatch.
            onceRotate = false;
            track::Show(particleForGravel.Get(), true);
        }
        Invoke("ActivePatch", kPatchAfterDumper);
    }
    if (track::HasTag(other, "RoadRoller")) {
        track::ShowElement(LeveledGroundPatches, trackIndex, true);
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
        CountSpot(entering);
    }
    if (track::HasTag(other, "Hook")) TakeFromHook(entering);
}

void GroundActivator::TakeFromHook(GameObject& hookObject) {
    railTrackActvated = true;
    excavatorHook = hookObject.GetComponentInParent<CollectRail>();
    CollectRail* hook = excavatorHook.Get();
    if (!hook) return;
    if (HiddenAndThere(railTrack) && Holding(hook->rail)) {
        ++hook->railCount;
        LayOnto(hook->rail, hook->tracks, trackIndex);
    }
    if (HiddenAndThere(railPatch) && Holding(hook->patch)) {
        track::Show(woodPatch.Get(), true);
        ++hook->railPatchCount;
        LayOnto(hook->patch, hook->patches, trackIndex);
    }
}

void GroundActivator::Update() {
    // ActivePatch hides this heap when trackIndex is 5; while it stays hidden, the lowered
    // rotation is applied every frame.
    if (dumperGravelPatches.size() <= kLastHeap || !HiddenAndThere(dumperGravelPatches[kLastHeap])) return;
    if (woodPatch && dumperBackLowerRotation)
        woodPatch->transform()->SetRotation(dumperBackLowerRotation->transform()->rotation());
    track::Show(particleForGravel.Get(), false);
}

void GroundActivator::ActivePatch() {
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(true);
    if (!dumperGravelPatches.empty()) track::ShowElement(dumperGravelPatches, trackIndex, false);
}

void GroundActivator::ActiveTrack() {
    CollectRail* hook = excavatorHook.Get();
    // Needs a stored hook, such as the one left by an earlier arrival; unlike TakeFromHook, it
    // does not ask whether railTrack is hidden.
    if (!hook) return;
    track::ShowElement(hook->tracks, trackIndex, true);
    SetDown(hook->rail.Get());
}

}  // namespace gw
