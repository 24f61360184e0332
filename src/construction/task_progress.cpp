/*
 * Each frame, picks the step whose task equals the controller's, reads its count from live scene
 * objects and components, and checks whether the carrier is loaded. Count and load together decide
 * the panel's text, the next target and the arrow's position. Most of this is recomputed every
 * frame; what persists is the starting child count of Gone steps and the index of the last
 * announced step. Both are tied to a step's position in `steps`, so that list must keep its order
 * during play.
 */
#include "construction/task_progress.h"

#include <algorithm>

#include "construction/collect_rail.h"
#include "construction/game_controller_of_train_track.h"
#include "construction/rail_check.h"
#include "construction/rail_place.h"
#include "construction/ray_character.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "training/hooked_load.h"
#include "worksite/cameras/drag_mouse_config.h"

namespace gw {

namespace {

// Must equal the length of m_seen and m_initialChildren. A Gone step at index 16 or higher gets no
// stored starting count, so its result stays 0.
constexpr std::size_t kMaxSteps = 16;

// A component on the object itself wins over one found among its children. An empty reference
// gives null, so callers test just the result.
template <class T>
T* On(const Ref<GameObject>& object) {
    if (!object) return nullptr;
    if (T* own = object->GetComponent<T>()) return own;
    return object->GetComponentInChildren<T>(true);
}

bool Alive(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

/// The hook still holds `item`: hanging from it, or (without a hanging load) carried as its child.
bool Held(const Ref<GameObject>& item, const GameObject& hook) {
    if (!Alive(item)) return false;
    if (const HookedLoad* hung = HookedLoad::Of(item.Get())) return hung->carried;
    return item->transform()->IsChildOf(hook.transform());
}

// Uses activeSelf, so a child that was switched off counts as gone just like a destroyed one,
// while hiding the parent as a whole changes nothing in the count.
int ActiveChildren(const GameObject& parent) {
    int n = 0;
    Transform* t = parent.transform();
    for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

/// The first child of `parent` (itself active) for which `wanted` holds.
template <class Pred>
Transform* FirstChild(const Ref<GameObject>& parent, Pred wanted) {
    if (!parent) return nullptr;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (child->gameObject()->activeSelf() && wanted(*child)) return child;
    }
    return nullptr;
}

/// A ground spot still waiting for its rail or patch: its "Laid" piece is not shown yet.
bool SpotFree(const Transform& spot) {
    // A spot without a "Laid" child is reported as not free, so the arrow passes it by.
    Transform* laid = spot.Find("Laid");
    return laid && !laid->gameObject()->activeSelf();
}

// Any tool name other than "Blade" reads CrusherRotate. Without a controller the tool counts as
// off.
bool ToolOn(const TaskProgress::Step& step) {
    const GameControllerOfTrainTrack* controller = track::Controller();
    return controller && (step.tool == "Blade" ? controller->BladerRotate : controller->CrusherRotate);
}

}  // namespace

// The first step with the task wins, so a task should appear once in the list. The result points
// into `steps` itself, which the index arithmetic in Achieved and Update depends on.
const TaskProgress::Step* TaskProgress::StepInPlay() const {
    const GameControllerOfTrainTrack* controller = track::Controller();
    if (!controller) return nullptr;
    for (const Step& step : steps) {
        if (step.task == controller->task) return &step;
    }
    return nullptr;
}

int TaskProgress::Achieved(const Step& step) {
    // The index comes from the step's address, so callers must pass an element of `steps`; a copy
    // would give a meaningless index.
    const std::size_t index = static_cast<std::size_t>(&step - steps.data());
    switch (step.count) {
        case Count::None: return 0;
        case Count::Gone: {
            if (!step.source) return 0;
            const int now = ActiveChildren(*step.source);
            // The starting count is taken the first time the step is counted, so children gone
            // before then are not credited. With 4 active children at first and 1 left now, the
            // result is 4 - 1 = 3.
            if (index < kMaxSteps && !m_seen[index]) {
                m_seen[index] = true;
                m_initialChildren[index] = now;
            }
            const int initial = index < kMaxSteps ? m_initialChildren[index] : now;
            // Children added after the first count would make the difference negative; it is held
            // at 0.
            return std::max(0, initial - now);
        }
        case Count::Mines: {
            if (!step.dropTargets) return 0;
            int planted = 0;
            Transform* rocks = step.dropTargets->transform();
            // A rock counts as planted from its second child on. NextTarget looks for rocks with
            // at most one child, so the two tests must stay opposites.
            for (int i = 0; i < rocks->childCount(); ++i) planted += rocks->GetChild(i)->childCount() > 1 ? 1 : 0;
            return planted;
        }
        case Count::Loads: {
            const CollectRail* bucket = On<CollectRail>(step.source);
            return bucket ? bucket->gravelFillCount : 0;
        }
        case Count::Spots: {
            const DragMouseConfig* machine = On<DragMouseConfig>(step.source);
            return machine ? machine->groundCount : 0;
        }
        case Count::HookRails: {
            const CollectRail* hook = On<CollectRail>(step.source);
            return hook ? hook->railCount : 0;
        }
        case Count::HookPatches: {
            const CollectRail* hook = On<CollectRail>(step.source);
            return hook ? hook->railPatchCount : 0;
        }
        case Count::RailsDropped: {
            const RailCheck* zone = On<RailCheck>(step.source);
            return zone ? zone->railCount : 0;
        }
        case Count::TracksPlaced: {
            const RailPlace* zone = On<RailPlace>(step.source);
            return zone ? zone->railCount : 0;
        }
    }
    return 0;
}

// A CollectRail on the carrier settles the answer; the worker's marker is looked at when there is
// none. For Loads the bucket is full while gravelFillObj is active, for other counts a held rail
// or patch decides.
bool TaskProgress::Carrying(const Step& step) const {
    if (!step.carrier) return false;
    if (const CollectRail* hook = On<CollectRail>(step.carrier)) {
        if (step.count == Count::Loads) return Alive(hook->gravelFillObj);
        return Held(hook->rail, *hook->gameObject()) || Held(hook->patch, *hook->gameObject());
    }
    if (const RayCharacter* worker = On<RayCharacter>(step.carrier)) return Alive(worker->currentMarker);
    return false;
}

// Returns null when no target is left or set, which hides the arrow. A loaded carrier is sent to a
// drop place, an empty one to something to pick up or visit.
Transform* TaskProgress::NextTarget(const Step& step, bool carrying) const {
    if (carrying) {
        switch (step.count) {
            case Count::Mines:
                return FirstChild(step.dropTargets, [](const Transform& rock) { return rock.childCount() <= 1; });
            case Count::HookRails:
            case Count::HookPatches: return FirstChild(step.dropTargets, SpotFree);
            default: return step.dropTargets ? step.dropTargets->transform() : nullptr;
        }
    }
    switch (step.count) {
        case Count::Gone: return FirstChild(step.source, [](const Transform&) { return true; });
        case Count::Mines:
            return FirstChild(step.source, [](const Transform& t) { return t.gameObject()->CompareTag("Bomb"); });
        case Count::Spots:
            return FirstChild(step.dropTargets, [](const Transform& spot) {
                // A ground spot is still to be visited while its MeshRenderer is disabled; spots
                // without a renderer are skipped.
                const auto* ground = spot.gameObject()->GetComponent<MeshRenderer>();
                return ground && !ground->enabled();
            });
        default: break;
    }
    if (!step.pickTargets) return nullptr;
    if (Transform* first = FirstChild(step.pickTargets, [](const Transform&) { return true; })) return first;
    // With no active child left, the arrow goes over the parent object itself.
    return step.pickTargets->transform();
}

void TaskProgress::PlaceArrow(Transform* target, float height) {
    if (!arrow) return;
    const bool shown = target != nullptr;
    // This runs every frame, so SetActive is called just when the state really changes.
    if (arrow->activeSelf() != shown) arrow->SetActive(shown);
    if (target) arrow->transform()->SetPosition(target->position() + Vector3{0.0f, height, 0.0f});
}

bool TaskProgress::Over(const Step& step, const Transform* target) const {
    if (!target || !step.carrier || step.overRadius <= 0.0f) return false;
    Vector3 apart = step.carrier->transform()->position() - target->position();
    // Height is ignored so that a hook hanging above its target can count as over it. With a
    // radius of 2, an offset of (1, 5, 1) measures about 1.41 and counts.
    apart.y = 0.0f;
    return apart.Magnitude() <= step.overRadius;
}

std::string TaskProgress::Line(const Step& step, int achieved) const {
    std::string line;
    auto join = [&line](const std::string& part) {
        if (part.empty()) return;
        if (!line.empty()) line += "  \u00b7  ";
        line += part;
    };
    // The shown count is capped at the goal: 5 achieved of 4 reads "4 of 4". A goal of 0 leaves
    // this part out.
    if (step.count != Count::None && step.goal > 0)
        join(step.label + " " + std::to_string(std::min(achieved, step.goal)) + " of " + std::to_string(step.goal));
    if (!step.tool.empty()) join(step.tool + (ToolOn(step) ? " on" : " off"));
    return line;
}

void TaskProgress::Update() {
    // Nothing to guide under a pause or result panel (the game is slowed down then).
    const Step* step = Time::timeScale >= 1.0f ? StepInPlay() : nullptr;
    track::Show(panel.Get(), step != nullptr);
    if (!step) {
        PlaceArrow(nullptr, arrowHeight);
        return;
    }
    const int achieved = Achieved(*step);
    // A step with goal 0 is never reached, so it keeps its pick and drop tips.
    const bool reached = step->goal > 0 && achieved >= step->goal;
    const bool carrying = Carrying(*step);
    std::string line = Line(*step, achieved);
    Transform* next = reached ? nullptr : NextTarget(*step, carrying);
    // Later assignments override earlier ones. Before the goal, a closed panel beats a
    // switched-off tool, which beats being over the target, which beats the plain tip. Once the
    // goal is reached `next` is null, leaving thenText and thenOverTip.
    std::string tip = reached ? step->thenText : (carrying ? step->dropTip : step->pickTip);
    if (Over(*step, next)) tip = carrying ? step->dropOverTip : step->pickOverTip;
    if (reached && step->thenShow && !step->thenOverTip.empty() && Over(*step, step->thenShow->transform()))
        tip = step->thenOverTip;
    if (!reached && !step->tool.empty() && !ToolOn(*step) && !step->toolOffTip.empty()) tip = step->toolOffTip;
    if (!reached && step->needsPanel && !step->needsPanel->activeInHierarchy() && !step->panelTip.empty())
        tip = step->panelTip;
    if (!tip.empty()) line += (line.empty() ? "" : "\n") + tip;
    if (text) text->SetText(line);

    const int index = static_cast<int>(step - steps.data());
    if (reached && !step->thenText.empty()) {
        PlaceArrow(nullptr, arrowHeight);
        // Without this check the instruction would be shown again on every frame after the goal is
        // reached.
        if (m_announced != index) {
            m_announced = index;
            track::Show(step->thenShow.Get(), true);
            if (GameControllerOfTrainTrack* controller = track::Controller()) controller->ShowStep(step->thenText);
        }
        return;
    }
    const float height = carrying && step->dropArrowHeight >= 0.0f ? step->dropArrowHeight : arrowHeight;
    // A reached step without thenText gets here too, and its arrow is hidden.
    PlaceArrow(reached || !step->useArrow ? nullptr : next, height);
}

}  // namespace gw
