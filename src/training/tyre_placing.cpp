#include "training/tyre_placing.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/collect_objects.h"
#include "training/game_controller.h"
#include "training/hooked_load.h"
#include "training/lesson_support.h"

namespace gw {

namespace {

constexpr Color kReady = Color::FromBytes(101, 165, 39, 155);
constexpr Color kWaiting = Color::FromBytes(158, 41, 41, 66);
constexpr int kMarkerMaterial = 0;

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
    Drop(Tyre, DropTyreBtn, loadTyre, Tyres, 5, "Pick The Tyre Again.");
}

void TyrePlacing::DropPipeNow() {
    Drop(Pipe, DropPipeBtn, loadPipe, Pipes, 3, "Pick The Pipe Again.");
}

void TyrePlacing::DropPillarNow() {
    Drop(Pillar, DropPillarBtn, loadPillar, Pillars, 2, "Pick The Next Pillar.");
}

void TyrePlacing::Drop(Ref<GameObject>& item, const Ref<GameObject>& button, bool& load,
                       const std::vector<Ref<GameObject>>& models, int completeAt, const char* again) {
    lesson::Flash();
    // No item here (already dropped, going or gone): nothing to count.
    if (!item || !item->activeSelf()) return;
    // Off the hook and put away (not destroyed: a reset brings it back).
    if (Transform* hook = item->transform()->parent()) {
        if (auto* collect = hook->gameObject()->GetComponent<CollectObjects>()) collect->Release(item.Get());
    }
    lesson::Show(button, false);
    lesson::Paint(gameObject(), kMarkerMaterial, kWaiting);
    ++tyreCount;
    // A hung item is lowered onto its placed model, which shows in its stead once it rests there;
    // any other goes at once.
    GameObject* model = tyreCount <= static_cast<int>(models.size()) ? models[tyreCount - 1].Get() : nullptr;
    if (!model || !HookedLoad::SetDown(item.Get(), model->transform(), model)) {
        item->SetActive(false);
        load = true;
    }
    m_dropped.push_back(item);
    item = nullptr;
    if (tyreCount >= completeAt) {
        m_completed = true;
        if (GameController* controller = lesson::Controller()) controller->GameComplete();
        lesson::Say("Well Done !!!");
    } else {
        lesson::Say(again);
    }
}

void TyrePlacing::ResetLesson() {
    if (m_completed) return;
    tyreCount = 0;
    loadTyre = loadPipe = loadPillar = false;
    for (const auto* models : {&Tyres, &Pipes, &Pillars}) {
        for (const Ref<GameObject>& model : *models) lesson::Show(model, false);
    }
    for (const Ref<GameObject>* button : {&DropTyreBtn, &DropPipeBtn, &DropPillarBtn}) lesson::Show(*button, false);
    lesson::Paint(gameObject(), kMarkerMaterial, kWaiting);
    Tyre = Pipe = Pillar = nullptr;
    // The items put away come back.
    for (const Ref<GameObject>& item : m_dropped) lesson::Show(item, true);
    m_dropped.clear();
    // The hook on the excavator, out of the lesson's reach, lays every item it took back where it
    // lay; the one it carried missed the reset sent round the lesson and is sent its own.
    GameController* controller = lesson::Controller();
    if (!controller || !controller->selectedVehicle) return;
    auto* hook = controller->selectedVehicle->GetComponentInChildren<CollectObjects>(true);
    if (!hook) return;
    GameObject* carried = hook->Carried();
    hook->ResetLesson();
    if (carried) carried->SendMessage("ResetLesson");
}

void TyrePlacing::Update() {
    ShowPlaced(loadTyre, Tyres, tyreCount);
    ShowPlaced(loadPipe, Pipes, tyreCount);
    ShowPlaced(loadPillar, Pillars, tyreCount);
}

}  // namespace gw
