#include "training/lesson_prop_types.h"

#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"
#include "training/all_coins_collected.h"
#include "training/collect_objects.h"
#include "training/digging.h"
#include "training/dug_heap.h"
#include "training/goal_arrow.h"
#include "training/hooked_load.h"
#include "training/lesson_types.h"
#include "training/load_guide.h"

namespace gw {

void RegisterLessonPropTypes() {
    RegisterLessonTypes();
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find<DugHeap>()) return;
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
        .Field("reported", &AllCoinsCollected::reported);
    r.Component<GoalArrow>("GoalArrow")
        .Base<Behaviour>()
        .Field("arrow", &GoalArrow::arrow)
        .Field("goals", &GoalArrow::goals)
        .Field("height", &GoalArrow::height)
        .Field("whileHookEmpty", &GoalArrow::whileHookEmpty)
        .Field("dropArrow", &GoalArrow::dropArrow)
        .Field("hook", &GoalArrow::hook);
    r.Component<HookedLoad>("HookedLoad")
        .Base<Behaviour>()
        .Field("centre", &HookedLoad::centre)
        .Field("bottom", &HookedLoad::bottom)
        .Field("settle", &HookedLoad::settle)
        .Field("carried", &HookedLoad::carried)
        .Field("hangOffset", &HookedLoad::hangOffset)
        .Field("hangYaw", &HookedLoad::hangYaw)
        .Field("tilt", &HookedLoad::tilt);
}

}  // namespace gw
