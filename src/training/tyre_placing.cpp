/*
 * Takes tagged items at a drop place and counts them. Trigger events remember the item and switch
 * its button and the marker colour, the three Drop...Now methods pass their own item, flag and
 * limit to the shared Drop, and the next Update shows the placed model for each raised flag.
 */
#include "training/tyre_placing.h"

#include "platform/core/game_object.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {

constexpr Color kReady = Color::FromBytes(101, 165, 39, 155);
constexpr Color kWaiting = Color::FromBytes(158, 41, 41, 66);
constexpr int kMarkerMaterial = 0;
constexpr float kItemDestroyDelay = 0.1f;

/// Shows the placed model of drop number `count` when it is within the list.
void ShowPlaced(bool& load, const std::vector<Ref<GameObject>>& models, int count) {
    if (!load) return;
    // Drop numbers start at 1 and list indices at 0. The count covers all kinds, so a pipe dropped
    // after one tyre is number 2 and shows Pipes[1].
    if (count >= 1 && count <= static_cast<int>(models.size()))
        lesson::Show(models[static_cast<std::size_t>(count - 1)], true);
    // Lowered even when the number is outside the list, so a drop is tried once and not on every
    // frame.
    load = false;
}

}  // namespace

void TyrePlacing::Start() {
    lesson::Show(DropTyreBtn, false);
    lesson::Show(DropPipeBtn, false);
    lesson::Show(DropPillarBtn, false);
}

void TyrePlacing::OnTriggerEnter(Collider& other) {
    auto arrive = [&](const char* tag, Ref<GameObject>& slot, const Ref<GameObject>& button) {
        if (!lesson::HasTag(other, tag)) return;
        // Kept for the button press, which comes later and carries no collider.
        slot = lesson::ObjectOf(other);
        lesson::Show(button, true);
        lesson::Paint(gameObject(), kMarkerMaterial, kReady);
    };
    arrive("Tyres", Tyre, DropTyreBtn);
    arrive("Pipes", Pipe, DropPipeBtn);
    arrive("Pillars", Pillar, DropPillarBtn);
}

void TyrePlacing::OnTriggerExit(Collider& other) {
    auto leave = [&](const char* tag, const Ref<GameObject>& button) {
        if (!lesson::HasTag(other, tag)) return;
        lesson::Show(button, false);
        lesson::Paint(gameObject(), kMarkerMaterial, kWaiting);
    };
    leave("Tyres", DropTyreBtn);
    leave("Pipes", DropPipeBtn);
    leave("Pillars", DropPillarBtn);
}

void TyrePlacing::DropTyreNow() {
    Drop(Tyre, DropTyreBtn, loadTyre, 5, "Pick The Tyre Again.");
}

void TyrePlacing::DropPipeNow() {
    Drop(Pipe, DropPipeBtn, loadPipe, 3, "Pick The Pipe Again.");
}

void TyrePlacing::DropPillarNow() {
    Drop(Pillar, DropPillarBtn, loadPillar, 2, "Pick The Next Pillar.");
}

void TyrePlacing::Drop(Ref<GameObject>& item, const Ref<GameObject>& button, bool& load, int completeAt,
                       const char* again) {
    // Runs on each press, including one that counts nothing.
    lesson::Flash();
    // No item here (already dropped, going or gone): nothing to count.
    if (!item || !item->activeSelf()) return;
    // Destruction waits 0.1 s, and a second press in that time finds the item inactive and is not
    // counted again.
    item->SetActive(false);
    lesson::Show(button, false);
    Destroy(item.Get(), kItemDestroyDelay);
    lesson::Paint(gameObject(), kMarkerMaterial, kWaiting);
    load = true;
    ++tyreCount;
    // Also true for every drop past the limit: a pillar dropped after three tyres makes the count
    // 4 and completes at once.
    if (tyreCount >= completeAt) {
        if (GameController* controller = lesson::Controller()) controller->GameComplete();
        lesson::Say("Well Done !!!");
    } else {
        lesson::Say(again);
    }
}

void TyrePlacing::Update() {
    ShowPlaced(loadTyre, Tyres, tyreCount);
    ShowPlaced(loadPipe, Pipes, tyreCount);
    ShowPlaced(loadPillar, Pillars, tyreCount);
}

}  // namespace gw
