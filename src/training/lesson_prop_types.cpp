/*
 * Describes the prop components to the type registry: each gets a string name, Behaviour as its
 * base, and its members bound to strings through member pointers. The single entry point first
 * brings in the checkpoint and working lesson types, then adds its own block once. No lesson logic
 * runs here. The strings are independent of the C++ names, so renaming a member does not rename
 * what the registry knows it by.
 */
#include "training/lesson_prop_types.h"

#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"
#include "training/all_coins_collected.h"
#include "training/clear_of_hud.h"
#include "training/collect_objects.h"
#include "training/digging.h"
#include "training/dug_heap.h"
#include "training/goal_arrow.h"
#include "training/hooked_load.h"
#include "training/lesson_progress.h"
#include "training/lesson_steps.h"
#include "training/lesson_types.h"
#include "training/load_guide.h"
#include "training/load_steps.h"
#include "training/tyre_placing.h"

namespace gw {

void RegisterLessonPropTypes() {
    // Runs ahead of the check below, on every call; its own check on Digging keeps the lesson
    // types from being added twice.
    RegisterLessonTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // DugHeap stands for the whole block: it is registered first, so finding it means an earlier
    // call got this far. Registering DugHeap somewhere else beforehand would make this return and
    // leave out the types below it.
    if (r.Find<DugHeap>()) return;
    // "ResetLesson" is bound under the same string for AllCoinsCollected, LoadSteps and
    // HookedLoad; another spelling on one of them would hide it from a lookup by that name.
    r.Component<DugHeap>("DugHeap")
        .Base<Behaviour>()
        .Field("fullScaleX", &DugHeap::fullScaleX)
        .Field("pileScale", &DugHeap::pileScale)
        .Field("shrinkOnScoop", &DugHeap::shrinkOnScoop)
        .Field("left", &DugHeap::left)
        .Method("ResetLesson", &DugHeap::ResetLesson);
    r.Component<LoadGuide>("LoadGuide")
        .Base<Behaviour>()
        .Field("heapArrow", &LoadGuide::heapArrow)
        .Field("truckArrows", &LoadGuide::truckArrows)
        .Field("showTruckArrows", &LoadGuide::showTruckArrows)
        .Field("loadsToFill", &LoadGuide::loadsToFill)
        .Field("digging", &LoadGuide::digging);
    r.Component<AllCoinsCollected>("AllCoinsCollected")
        .Base<Behaviour>()
        .Field("coins", &AllCoinsCollected::coins)
        .Field("reported", &AllCoinsCollected::reported)
        .Field("timeUpText", &AllCoinsCollected::timeUpText)
        .Method("ResetLesson", &AllCoinsCollected::ResetLesson);
    r.Component<GoalArrow>("GoalArrow")
        .Base<Behaviour>()
        .Field("arrow", &GoalArrow::arrow)
        .Field("goals", &GoalArrow::goals)
        .Field("height", &GoalArrow::height)
        .Field("whileHookEmpty", &GoalArrow::whileHookEmpty)
        .Field("dropArrow", &GoalArrow::dropArrow)
        .Field("hook", &GoalArrow::hook)
        .Field("hint", &GoalArrow::hint)
        .Field("engineHint", &GoalArrow::engineHint)
        .Field("armHint", &GoalArrow::armHint)
        .Field("driveHint", &GoalArrow::driveHint)
        .Field("findHint", &GoalArrow::findHint)
        .Field("lowerHint", &GoalArrow::lowerHint)
        .Field("carryHint", &GoalArrow::carryHint)
        .Field("dropHint", &GoalArrow::dropHint)
        .Field("dropButton", &GoalArrow::dropButton)
        .Field("turnLeftHint", &GoalArrow::turnLeftHint)
        .Field("turnRightHint", &GoalArrow::turnRightHint)
        .Field("aheadAngle", &GoalArrow::aheadAngle);
    // A `total` of 0 falls back to the child count of `taken`, so a lesson that counts through
    // `drops` alone has to set it: with 0, three drops are clamped to 0 and the line reads "0 of
    // 0".
    r.Component<LessonProgress>("LessonProgress")
        .Base<Behaviour>()
        .Field("label", &LessonProgress::label)
        .Field("total", &LessonProgress::total)
        .Field("taken", &LessonProgress::taken)
        .Field("drops", &LessonProgress::drops);
    // `whenShown` and `steps` are separate lists matched by index. A new step goes into both at
    // the same position, or the later texts move to the wrong objects.
    r.Component<LessonSteps>("LessonSteps")
        .Base<Behaviour>()
        .Field("hint", &LessonSteps::hint)
        .Field("whenShown", &LessonSteps::whenShown)
        .Field("steps", &LessonSteps::steps);
    r.Component<LoadSteps>("LoadSteps")
        .Base<Behaviour>()
        .Field("hint", &LoadSteps::hint)
        .Field("heap", &LoadSteps::heap)
        .Field("truck", &LoadSteps::truck)
        .Field("loads", &LoadSteps::loads)
        .Field("digging", &LoadSteps::digging)
        .Field("engineHint", &LoadSteps::engineHint)
        .Field("armHint", &LoadSteps::armHint)
        .Field("openHint", &LoadSteps::openHint)
        .Field("findHint", &LoadSteps::findHint)
        .Field("lowerHint", &LoadSteps::lowerHint)
        .Field("carryHint", &LoadSteps::carryHint)
        .Field("dropHint", &LoadSteps::dropHint)
        .Field("pourHint", &LoadSteps::pourHint)
        .Method("ResetLesson", &LoadSteps::ResetLesson);
    r.Component<ClearOfHud>("ClearOfHud")
        .Base<Behaviour>()
        .Field("hud", &ClearOfHud::hud)
        .Field("panels", &ClearOfHud::panels)
        .Field("maxDrop", &ClearOfHud::maxDrop)
        .Field("maxRise", &ClearOfHud::maxRise)
        .Field("step", &ClearOfHud::step)
        .Field("margin", &ClearOfHud::margin)
        .Field("shift", &ClearOfHud::shift);
    // LiftBox uses the static CanTake and SetDown directly from C++, so they are not bound; the
    // registry gets the instance fields and ResetLesson.
    r.Component<HookedLoad>("HookedLoad")
        .Base<Behaviour>()
        .Field("centre", &HookedLoad::centre)
        .Field("bottom", &HookedLoad::bottom)
        .Field("sling", &HookedLoad::sling)
        .Field("swingDamping", &HookedLoad::swingDamping)
        .Field("mass", &HookedLoad::mass)
        .Field("yawSymmetry", &HookedLoad::yawSymmetry)
        .Field("lowerSpeed", &HookedLoad::lowerSpeed)
        .Field("state", &HookedLoad::state)
        .Field("carried", &HookedLoad::carried)
        .Method("ResetLesson", &HookedLoad::ResetLesson);
}

}  // namespace gw
