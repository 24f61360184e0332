/*
 * Guides the player through a lesson one goal at a time. Each `Update` finds the first active
 * goal, uses it to show and place the arrows, then picks one hint line by priority, so an earlier
 * test hides the later ones. What the hook carries is worked out first, because both the arrows
 * and the hint depend on it.
 */
#include "training/goal_arrow.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "training/collect_objects.h"
#include "training/hooked_load.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/step_line.h"

namespace gw {

namespace {
void ShowIfChanged(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}
/// Where a goal's arrow points: a load's middle (a pillar's origin is at its foot), else its origin.
Vector3 GoalPoint(const Transform& goal) {
    // `centre` is local to the load, hence the transform; left at zero it yields the load's
    // origin.
    if (const auto* load = goal.gameObject()->GetComponent<HookedLoad>()) return goal.TransformPoint(load->centre);
    return goal.position();
}
}  // namespace

// Needs `hook` set; `Update` tests that before calling.
bool GoalArrow::HookOver(const Transform& goal) const {
    return step_line::Over(*hook->transform(), goal);
}

bool GoalArrow::Carrying() {
    // The lookup runs only while `hook` is null; the result is then kept.
    if (!hook) {
        GameController* controller = lesson::Controller();
        if (controller && controller->selectedVehicle)
            hook = controller->selectedVehicle->GetComponentInChildren<CollectObjects>(true);
    }
    return hook && hook->Carried() != nullptr;
}

const std::string& GoalArrow::Way(const Transform& goal) const {
    const GameController* controller = lesson::Controller();
    if (turnLeftHint.empty() || turnRightHint.empty() || !controller || !controller->selectedVehicle) return findHint;
    const Transform& machine = *controller->selectedVehicle->transform();
    Vector3 heading = machine.forward();
    Vector3 to = goal.position() - machine.position();
    heading.y = 0.0f;
    to.y = 0.0f;
    // Flattened vectors under 1 mm have no usable direction, as when the goal is right above the
    // machine.
    if (heading.SqrMagnitude() < 1e-6f || to.SqrMagnitude() < 1e-6f) return findHint;
    // Degrees from the heading round to the goal, positive to the right (seen from above).
    const float off = std::atan2(heading.x * to.z - heading.z * to.x, heading.x * to.x + heading.z * to.z) *
                      -Mathf::Rad2Deg;
    // Heading (0,0,1) with the goal towards (1,0,0) gives atan2(-1, 0), so `off` is +90: beyond
    // 12, turn right.
    if (std::fabs(off) <= aheadAngle) return findHint;
    return off > 0.0f ? turnRightHint : turnLeftHint;
}

void GoalArrow::Say(const std::string& step) {
    step_line::Say(hint.Get(), step);
}

void GoalArrow::Update() {
    // Without `whileHookEmpty`, `Carrying` is not called, so `hook` is not looked up either.
    bool carrying = whileHookEmpty && Carrying();
    ShowIfChanged(dropArrow, carrying);
    Transform* next = nullptr;
    if (goals) {
        // Child order decides which goal comes first.
        for (int i = 0; i < goals->childCount() && !next; ++i) {
            Transform* goal = goals->GetChild(i);
            if (goal->gameObject()->activeSelf()) next = goal;
        }
    }
    ShowIfChanged(arrow, next != nullptr && !carrying);
    if (next && arrow && !carrying) arrow->transform()->SetPosition(GoalPoint(*next) + Vector3{0, height, 0});

    if (!hint) return;
    const GameController* controller = lesson::Controller();
    if (!next && !carrying) {
        Say("");
    } else if (controller && Shown(controller->StartEngineBtn)) {
        Say(engineHint);
    } else if (!armHint.empty() && controller && !Shown(controller->ExcavatorControl1)) {
        Say(armHint);
    } else if (!driveHint.empty() && controller && Shown(controller->ExcavatorControl1)) {
        Say(driveHint);
    } else if (carrying) {
        Say(Shown(dropButton) ? dropHint : carryHint);
    } else {
        // `next` is set here: the first branch took the case without goal or load, the previous
        // one a carried load.
        Say(hook && !lowerHint.empty() && HookOver(*next) ? lowerHint : Way(*next));
    }
}

}  // namespace gw
