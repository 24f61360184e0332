/*
 * Enters the walking character's sensing, the rail and gravel behaviours and the rock tools in the
 * type registry. RegisterTrackParts is the single way in and hands the same registry to three
 * helpers, one per group. Ordinary members are listed as fields through member pointers, while
 * values that belong to a class as a whole go in as properties with a getter and a setter. The two
 * rock tools share one template for their common entries, so a change there reaches both.
 */
#include "construction/register_track_parts.h"

#include "construction/blade_cutter.h"
#include "construction/character_check.h"
#include "construction/check_level_completion.h"
#include "construction/collect_rail.h"
#include "construction/control_vehicle_character.h"
#include "construction/drill_crush.h"
#include "construction/ground_activator.h"
#include "construction/rail_check.h"
#include "construction/rail_place.h"
#include "construction/ray_character.h"
#include "construction/remove_patch.h"
#include "construction/rock_drop_check.h"
#include "construction/rotate_blader.h"
#include "construction/rotate_drill.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

void RegisterCharacter(TypeRegistry& r) {
    // CurrentVehicle is static, so there is no member pointer to list as a field; the two lambdas
    // read and write the class's own value and ignore the object they are given. Setting it
    // through one component therefore changes what each other ControlVehicleCharacter reads.
    r.Component<ControlVehicleCharacter>("ControlVehicleCharacter")
        .Base<Behaviour>()
        .Field("MainCam", &ControlVehicleCharacter::MainCam)
        .Field("Machines", &ControlVehicleCharacter::Machines)
        .Field("DrivingCanvas", &ControlVehicleCharacter::DrivingCanvas)
        .Field("JoystickCharacter", &ControlVehicleCharacter::JoystickCharacter)
        .Field("EnterButton", &ControlVehicleCharacter::EnterButton)
        .Field("ExitButton", &ControlVehicleCharacter::ExitButton)
        .Property<Ref<Transform>>(
            "CurrentVehicle",
            [](const ControlVehicleCharacter&) { return ControlVehicleCharacter::CurrentVehicle; },
            [](ControlVehicleCharacter&, Ref<Transform> v) { ControlVehicleCharacter::CurrentVehicle = v; })
        .Field("ExcavationControl", &ControlVehicleCharacter::ExcavationControl)
        .Field("LevelingControl", &ControlVehicleCharacter::LevelingControl)
        .Field("TruckControl", &ControlVehicleCharacter::TruckControl)
        .Field("VehicleControl", &ControlVehicleCharacter::VehicleControl);
    // Only the name and the base are entered. A member added to CharacterCheck stays unknown to
    // the registry until it is listed here.
    r.Component<CharacterCheck>("CharacterCheck").Base<Behaviour>();
    // Beside the references set up for the scene, this lists working state: currentMarker, bomb,
    // bigRock and itemName change as the character looks around, picks and drops. An empty
    // currentMarker stands for empty hands.
    r.Component<RayCharacter>("RayCharacter")
        .Base<Behaviour>()
        .Field("PickButton", &RayCharacter::PickButton)
        .Field("DropButton", &RayCharacter::DropButton)
        .Field("Hand", &RayCharacter::Hand)
        .Field("currentMarker", &RayCharacter::currentMarker)
        .Field("bomb", &RayCharacter::bomb)
        .Field("bigRock", &RayCharacter::bigRock)
        .Field("itemName", &RayCharacter::itemName)
        .Method("RayCheck", &RayCharacter::RayCheck);
}

void RegisterRailsAndGravel(TypeRegistry& r) {
    r.Component<CollectRail>("CollectRail")
        .Base<Behaviour>()
        .Field("tracks", &CollectRail::tracks)
        .Field("patches", &CollectRail::patches)
        .Field("rail", &CollectRail::rail)
        .Field("patch", &CollectRail::patch)
        .Field("railsHasSet", &CollectRail::railsHasSet)
        .Field("railsPatchHasSet", &CollectRail::railsPatchHasSet)
        .Field("railCount", &CollectRail::railCount)
        .Field("railPatchCount", &CollectRail::railPatchCount)
        .Field("once", &CollectRail::once)
        .Field("gravelFillCount", &CollectRail::gravelFillCount)
        .Field("loadGravel", &CollectRail::loadGravel)
        .Field("gravelFillObj", &CollectRail::gravelFillObj)
        .Field("particleForGravel", &CollectRail::particleForGravel)
        .Field("gravelStones", &CollectRail::gravelStones)
        .Field("updateTaskOnce", &CollectRail::updateTaskOnce)
        .Method("FillDumper", &CollectRail::FillDumper);
    // ActivePatch is scheduled by name and ActiveTrack is there for scene events, so their strings
    // have to stay in step with those users. TakeFromHook is private, and a member pointer to it
    // could not be formed here. trackIndex counts from zero: with 2, the spot uses the third entry
    // of LeveledGroundPatches.
    r.Component<GroundActivator>("GroundActivator")
        .Base<Behaviour>()
        .Field("counting", &GroundActivator::counting)
        .Field("activated", &GroundActivator::activated)
        .Field("railTrackActvated", &GroundActivator::railTrackActvated)
        .Field("railTrack", &GroundActivator::railTrack)
        .Field("railPatch", &GroundActivator::railPatch)
        .Field("trackIndex", &GroundActivator::trackIndex)
        .Field("excavatorHook", &GroundActivator::excavatorHook)
        .Field("woodPatch", &GroundActivator::woodPatch)
        .Field("dumperBackRotation", &GroundActivator::dumperBackRotation)
        .Field("dumperBackLowerRotation", &GroundActivator::dumperBackLowerRotation)
        .Field("dumperGravelPatches", &GroundActivator::dumperGravelPatches)
        .Field("once", &GroundActivator::once)
        .Field("onceRotate", &GroundActivator::onceRotate)
        .Field("particleForGravel", &GroundActivator::particleForGravel)
        .Field("LeveledGroundPatches", &GroundActivator::LeveledGroundPatches)
        .Method("ActivePatch", &GroundActivator::ActivePatch)
        .Method("ActiveTrack", &GroundActivator::ActiveTrack);
    // railCount and load work together: with load true and railCount 3, the next Update shows
    // railTracks[2] and clears load. Whoever sets load from outside has to set a matching
    // railCount too.
    r.Component<RailPlace>("RailPlace")
        .Base<Behaviour>()
        .Field("railCount", &RailPlace::railCount)
        .Field("railTracks", &RailPlace::railTracks)
        .Field("load", &RailPlace::load);
    // The count decides when the zone reports, so a starting value shifts that moment: a zone that
    // begins at 5 reports on its first rail, as the count then reaches 6.
    r.Component<RailCheck>("RailCheck").Base<Behaviour>().Field("railCount", &RailCheck::railCount);
    r.Component<RemovePatch>("RemovePatch").Base<Behaviour>();
    r.Component<CheckLevelCompletion>("CheckLevelCompletion").Base<Behaviour>();
}

/// The contact-timer fields both rock tools share, in their order, then the tool's shared count.
template <class Tool>
TypeRegistry::Builder<Tool>& RockToolFields(TypeRegistry::Builder<Tool>& b) {
    // The tool type is a template parameter, so the word template is needed before Base and
    // Property; without it the compiler would read the < as a comparison. RocksDropCount is static
    // in the tool and goes through lambdas that ignore the object: 4 written through one drill is
    // read back as 4 through another.
    return b.template Base<Behaviour>()
        .Field("speed", &Tool::speed)
        .Field("amount", &Tool::amount)
        .Field("PosX", &Tool::PosX)
        .Field("timer", &Tool::timer)
        .Field("seconds", &Tool::seconds)
        .Field("triggering", &Tool::triggering)
        .Field("slipGrace", &Tool::slipGrace)
        .template Property<int>(
            "RocksDropCount", [](const Tool&) { return Tool::RocksDropCount; },
            [](Tool&, int v) { Tool::RocksDropCount = v; });
}

void RegisterRockBreaking(TypeRegistry& r) {
    // The builder is held in a local because RockToolFields takes it by non-const reference, which
    // a temporary cannot bind to.
    auto drill = r.Component<DrillCrush>("DrillCrush");
    RockToolFields(drill);
    auto blade = r.Component<BladeCutter>("BladeCutter");
    // RockToolFields returns the builder it was given, so the blade's own field can be chained on
    // and comes after the shared ones.
    RockToolFields(blade).Field("SmallrocksParent", &BladeCutter::SmallrocksParent);
    r.Component<RotateDrill>("RotateDrill").Base<Behaviour>().Field("speed", &RotateDrill::speed);
    r.Component<RotateBlader>("RotateBlader").Base<Behaviour>().Field("speed", &RotateBlader::speed);
    // FallCount belongs to the class, not to one component, so writing it through one
    // RockDropCheck resets or advances the count for them all.
    r.Component<RockDropCheck>("RockDropCheck")
        .Base<Behaviour>()
        .Property<int>(
            "FallCount", [](const RockDropCheck&) { return RockDropCheck::FallCount; },
            [](RockDropCheck&, int v) { RockDropCheck::FallCount = v; });
}

}  // namespace

// The helpers do not look for earlier entries, so this relies on being called once, which the
// check in RegisterConstructionTypes sees to.
void RegisterTrackParts(TypeRegistry& r) {
    RegisterCharacter(r);
    RegisterRailsAndGravel(r);
    RegisterRockBreaking(r);
}

}  // namespace gw
