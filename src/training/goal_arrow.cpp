/*
 * Each frame picks the first active child of goals, in child order, and sets the arrow above it.
 * When whileHookEmpty is set, Carrying decides whether the arrow or dropArrow may show.
 */
#include "training/goal_arrow.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/collect_objects.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
// Update asks every frame, so SetActive is called only on a real change.
void ShowIfChanged(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

bool GoalArrow::Carrying() {
    // The lookup repeats until a hook is found, then the result is kept.
    if (!hook) {
        GameController* controller = lesson::Controller();
        if (controller && controller->selectedVehicle)
            hook = controller->selectedVehicle->GetComponentInChildren<CollectObjects>(true);
    }
    return hook && hook->transform()->childCount() > 0;
}

void GoalArrow::Update() {
    // Outside hook lessons this is false without any lookup, which keeps dropArrow hidden.
    bool carrying = whileHookEmpty && Carrying();
    ShowIfChanged(dropArrow, carrying);
    Transform* next = nullptr;
    if (goals && !carrying) {
        for (int i = 0; i < goals->childCount() && !next; ++i) {
            Transform* goal = goals->GetChild(i);
            if (goal->gameObject()->activeSelf()) next = goal;
        }
    }
    ShowIfChanged(arrow, next != nullptr);
    if (next && arrow) arrow->transform()->SetPosition(next->position() + Vector3{0, height, 0});
}

}  // namespace gw
