#include "training/goal_arrow.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "training/collect_objects.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
void ShowIfChanged(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}
}  // namespace

bool GoalArrow::Carrying() {
    if (!hook) {
        GameController* controller = lesson::Controller();
        if (controller && controller->selectedVehicle)
            hook = controller->selectedVehicle->GetComponentInChildren<CollectObjects>(true);
    }
    return hook && hook->transform()->childCount() > 0;
}

void GoalArrow::Say(const std::string& step) {
    if (!hint) return;
    if (hint->text != step) hint->text = step;
    if (Transform* panel = hint->transform()->parent()) {
        if (panel->gameObject()->activeSelf() == step.empty()) panel->gameObject()->SetActive(!step.empty());
    }
}

void GoalArrow::Update() {
    bool carrying = whileHookEmpty && Carrying();
    ShowIfChanged(dropArrow, carrying);
    Transform* next = nullptr;
    if (goals) {
        for (int i = 0; i < goals->childCount() && !next; ++i) {
            Transform* goal = goals->GetChild(i);
            if (goal->gameObject()->activeSelf()) next = goal;
        }
    }
    ShowIfChanged(arrow, next != nullptr && !carrying);
    if (next && arrow && !carrying) arrow->transform()->SetPosition(next->position() + Vector3{0, height, 0});

    if (!hint) return;
    const GameController* controller = lesson::Controller();
    if (!next && !carrying) {
        Say("");
    } else if (controller && Shown(controller->StartEngineBtn)) {
        Say(engineHint);
    } else if (!armHint.empty() && controller && !Shown(controller->ExcavatorControl1)) {
        Say(armHint);
    } else if (carrying) {
        Say(Shown(dropButton) ? dropHint : carryHint);
    } else {
        bool over = false;
        if (hook && !lowerHint.empty()) {
            Vector3 across = hook->transform()->position() - next->position();
            across.y = 0.0f;
            over = across.Magnitude() <= overRadius;
        }
        Say(over ? lowerHint : findHint);
    }
}

}  // namespace gw
