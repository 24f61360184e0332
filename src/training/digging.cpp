#include "training/digging.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/dug_heap.h"
#include "training/excavator_controlls_digging.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {

constexpr float kPourSeconds = 3.5f;
constexpr int kLoadsToComplete = 3;
constexpr int kGravelLesson = 4;
constexpr int kSandLesson = 6;
constexpr const char* kGravelAgainText = "Now Swing Back To The Heap And Dig Again.";

/// Shows element `index` of `list` when there is one.
void ShowElement(const std::vector<Ref<GameObject>>& list, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        lesson::Show(list[static_cast<std::size_t>(index)], true);
}

void ShowFillStage(const std::vector<Ref<GameObject>>& stages, int count, const char* text) {
    if (count > static_cast<int>(stages.size())) return;
    ShowElement(stages, count - 1);
    lesson::Say(text);
}

}  // namespace

void Digging::TakeScoop(Transform* heap) {
    // The last scoop's worth stays: a heap is never dug out, however long the bucket works it.
    Vector3 scale = heap->localScale();
    if (scale.x <= kHeapShrink) return;
    scale.x -= kHeapShrink;
    heap->SetLocalScale(scale);
}

bool Digging::Loaded() const {
    return gravelFillObj && gravelFillObj->activeSelf();
}

void Digging::Fill() {
    if (gravelFillObj && !gravelFillObj->activeSelf()) gravelFillObj->SetActive(true);
}

float Digging::BucketAngle() const {
    // Without a bucket control the angle reads 0, which is neither above 270 nor equal to 280, so
    // nothing is scooped or unloaded.
    return ExCD ? ExCD->handX : 0.0f;
}

void Digging::OnTriggerEnter(Collider& other) {
    // One scoop per pass: a bucket that is full already takes nothing more, so holding the key on,
    // or the bucket working in and out of the heap, leaves the heap alone until the load is poured.
    const bool empty = !Loaded();
    if (lesson::HasTag(other, "GravelStones")) {
        lesson::Show(particleForGravel, true);
        if (Scoops() && empty) {
            Fill();
            if (gravelObjFor_L5) TakeScoop(gravelObjFor_L5->transform());
            ShowElement(arrowsFor_L5, gravelFillCount);
            lesson::Say("Now Drop This Towards The Arrow Shown.");
        }
    }
    if (lesson::HasTag(other, "Sand") && Scoops() && empty) {
        Fill();
        // The sand heap's pile shrinks itself by the scoop it gives.
        if (auto* heap = lesson::ObjectOf(other)->GetComponent<DugHeap>()) heap->Scooped();
        lesson::Say("Now Drop This In The Dump Truck.");
    }
}

void Digging::OnTriggerStay(Collider& other) {
    // Open on its stop: held there, give or take what the arm's contacts nudge it by.
    if (lesson::HasTag(other, "DumperBack") && OnOpenStop(BucketAngle()) && Loaded()) {
        if (once) {
            ++gravelFillCount;
            once = false;
        }
        loadGravel = true;
    }
    if (lesson::HasTag(other, "GravelStones")) lesson::Show(particleForGravel, true);
}

void Digging::OnTriggerExit(Collider& other) {
    if (lesson::HasTag(other, "GravelStones")) lesson::Show(particleForGravel, false);
}

void Digging::Update() {
    if (loadGravel && !m_pouring) StartRoutine(FillDumper());
    // Moving the count from 3 to 4 keeps this test from matching again in the next frame, so the
    // completion is raised once.
    if (gravelFillCount == kLoadsToComplete) {
        updateTaskOnce = true;
        gravelFillCount = kLoadsToComplete + 1;
    }
    if (updateTaskOnce) {
        if (GameController* controller = lesson::Controller()) controller->GameComplete();
        updateTaskOnce = false;
    }
}

void Digging::OnDisable() {
    // Routines stop with the object; a pour cut short is started again when the bucket comes back.
    m_pouring = false;
}

Routine Digging::FillDumper() {
    m_pouring = true;
    lesson::Show(particleForGravel, true);
    co_await WaitForSeconds{kPourSeconds};
    lesson::Show(gravelFillObj, false);
    if (GameController* controller = lesson::Controller()) {
        if (controller->levelNo == kGravelLesson) {
            // The machine stands still in this lesson: the way back to the heap is a swing.
            ShowFillStage(gravelStonesFor_L5, gravelFillCount, kGravelAgainText);
        }
        if (controller->levelNo == kSandLesson)
            ShowFillStage(gravelStonesFor_L7, gravelFillCount, "Pick The Sand Again.");
    }
    lesson::Show(particleForGravel, false);
    once = true;
    loadGravel = false;
    m_pouring = false;
}

}  // namespace gw
