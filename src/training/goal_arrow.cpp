#include "training/goal_arrow.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/text.h"
#include "training/collect_objects.h"
#include "training/hooked_load.h"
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
/// Where a goal's arrow points: a load's middle (a pillar's origin is at its foot), else its origin.
Vector3 GoalPoint(const Transform& goal) {
    if (const auto* load = goal.gameObject()->GetComponent<HookedLoad>()) return goal.TransformPoint(load->centre);
    return goal.position();
}
constexpr float kLookDown = 30.0f;  ///< metres the hook looks down for the goal
constexpr float kInside = 0.7f;     ///< how far out from its middle to its sides the hook looks
}  // namespace

bool GoalArrow::HookOver(const Transform& goal) const {
    // Lowered straight down, the hook's volume would meet the goal: a ray down from its middle or
    // from well inside any of its four sides (a graze at the very edge may not catch) hits one of
    // the goal's colliders.
    const Transform& volume = *hook->transform();
    Vector3 half{overRadius, 0, overRadius};
    if (const auto* box = hook->gameObject()->GetComponent<BoxCollider>()) half = box->size * (0.5f * kInside);
    const Vector3 middle = volume.TransformPoint(Vector3{});
    const Vector3 across = volume.right() * half.x;
    const Vector3 along = volume.forward() * half.z;
    for (const Vector3& from : {middle, middle + across, middle - across, middle + along, middle - along}) {
        for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3{0, -1, 0}, kLookDown)) {
            const Transform* struck = hit.transform();
            if (struck && (struck == &goal || struck->IsChildOf(&goal))) return true;
        }
    }
    return false;
}

bool GoalArrow::Carrying() {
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
    if (heading.SqrMagnitude() < 1e-6f || to.SqrMagnitude() < 1e-6f) return findHint;
    // Degrees from the heading round to the goal, positive to the right (seen from above).
    const float off = std::atan2(heading.x * to.z - heading.z * to.x, heading.x * to.x + heading.z * to.z) *
                      -Mathf::Rad2Deg;
    if (std::fabs(off) <= aheadAngle) return findHint;
    return off > 0.0f ? turnRightHint : turnLeftHint;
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
    if (next && arrow && !carrying) arrow->transform()->SetPosition(GoalPoint(*next) + Vector3{0, height, 0});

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
        Say(hook && !lowerHint.empty() && HookOver(*next) ? lowerHint : Way(*next));
    }
}

}  // namespace gw
