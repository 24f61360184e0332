/*
 * Enters the road-building behaviours in the type registry, so that their members can be reached
 * through strings. AddRoadBuildingOperations opens no type of its own: it adds methods to the
 * train-track controller's builder, which the caller has already opened. RegisterRoadParts opens
 * the other types itself, starting with the road construction controller, which has a helper
 * private to this file. Each entry pairs a string with a member pointer; the compiler checks the
 * member but not the string. No state is kept here between calls, as the entries go into the
 * builder or registry passed in.
 */
#include "construction/register_road_parts.h"

#include "construction/game_controller_road_construction.h"
#include "construction/ray_character2.h"
#include "construction/road_progress.h"
#include "platform/terrain/terrain.h"
#include "construction/task_complete_checker.h"
#include "construction/vehicle_enter_check.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gw {

// Takes the builder by reference and adds to it in place, so these entries join the ones the
// caller has already made for the same type. The type is therefore not opened a second time, and
// its name and base stay with the caller.
void AddRoadBuildingOperations(TypeRegistry::Builder<GameControllerOfTrainTrack>& controller) {
    using C = GameControllerOfTrainTrack;
    // The road check goes in under its long name because this controller also has a "TaskChecker"
    // entry, made by the caller for a different method. Shortening the string here would give two
    // methods the same name.
    controller.Method("TaskSetter", &C::TaskSetter)
        .Method("TaskCheckerForRoadConstruction", &C::TaskCheckerForRoadConstruction)
        .Method("ArrowsEnableDisable", &C::ArrowsEnableDisable)
        .Method("CompleteRoad", &C::CompleteRoad)
        .Method("PickMarker", &C::PickMarker)
        .Method("DropMarker", &C::DropMarker);
}

namespace {

void RegisterRoadController(TypeRegistry& r) {
    using C = GameControllerRoadConstruction;
    // C means the road construction controller here, but the train-track controller in
    // AddRoadBuildingOperations. Five method names, PickMarker among them, are registered in both
    // functions, so a line copied from one to the other can still compile and then binds the other
    // class's member.
    r.Component<C>("GameControllerRoadConstruction")
        .Base<Behaviour>()
        .Field("MainCamera", &C::MainCamera)
        .Field("Character", &C::Character)
        .Field("Vehicles", &C::Vehicles)
        .Field("MarkerPointsObj", &C::MarkerPointsObj)
        .Field("Levels", &C::Levels)
        .Field("ExcavationArea", &C::ExcavationArea)
        .Field("Markers", &C::Markers)
        .Field("CharacterControl", &C::CharacterControl)
        .Field("ExcavatorControl1", &C::ExcavatorControl1)
        .Field("ExcavatorControl2", &C::ExcavatorControl2)
        .Field("TruckControl", &C::TruckControl)
        .Field("LevelRipControl", &C::LevelRipControl)
        .Field("MoveCarControl", &C::MoveCarControl)
        .Field("ExcavationButton", &C::ExcavationButton)
        .Field("TruckButton", &C::TruckButton)
        .Field("MovingVehicleButton", &C::MovingVehicleButton)
        .Field("LevelRiprringButton", &C::LevelRiprringButton)
        .Field("JoystickCharacter", &C::JoystickCharacter)
        .Field("DrivingCanvas", &C::DrivingCanvas)
        .Field("TaskImage", &C::TaskImage)
        .Field("CamChamgeButton", &C::CamChamgeButton)
        .Field("TaskText", &C::TaskText)
        .Field("EnterButton", &C::EnterButton)
        .Field("ExitButton", &C::ExitButton)
        .Field("Pick", &C::Pick)
        .Field("Drop", &C::Drop)
        .Field("ExitVehicle", &C::ExitVehicle)
        .Field("EnterVerhicle", &C::EnterVerhicle)
        .Field("LevelingEnd", &C::LevelingEnd)
        .Field("RollingEnd", &C::RollingEnd)
        .Field("RippingEnd", &C::RippingEnd)
        .Field("CamCheck", &C::CamCheck)
        .Field("MarkersBegin", &C::MarkersBegin)
        .Field("MarkersConfirm", &C::MarkersConfirm)
        .Field("ExcavationConfirm", &C::ExcavationConfirm)
        .Field("RippingConfirm", &C::RippingConfirm)
        .Field("LevelingConfirm", &C::LevelingConfirm)
        .Field("RoadRollerConfirm", &C::RoadRollerConfirm)
        .Field("countMarkers", &C::countMarkers)
        .Field("DigCount", &C::DigCount)
        .Method("TaskSetter", &C::TaskSetter)
        .Method("TaskChecker", &C::TaskChecker)
        .Method("ArrowsEnableDisable", &C::ArrowsEnableDisable)
        .Method("CompleteRoad", &C::CompleteRoad)
        .Method("PickMarker", &C::PickMarker)
        .Method("DropMarker", &C::DropMarker)
        .Method("Helper", &C::Helper)
        .Method("EnableText", &C::EnableText)
        .Method("CloseHelper", &C::CloseHelper)
        .Method("DisableText", &C::DisableText)
        .Method("ChangeCam", &C::ChangeCam)
        .Method("EnterCharacter", &C::EnterCharacter)
        .Method("ExitCharacter", &C::ExitCharacter)
        .Method("ExcavatorControl", &C::ExcavatorControl)
        .Method("DumpTruckControl", &C::DumpTruckControl)
        .Method("LevelRipperControl", &C::LevelRipperControl)
        .Method("MoveCarControlActive", &C::MoveCarControlActive)
        .Method("DeActiveControl", &C::DeActiveControl);
}

}  // namespace

// Has no check of its own against a repeated call; the one in RegisterConstructionTypes covers it.
// A second caller would need the same check before coming here.
void RegisterRoadParts(TypeRegistry& r) {
    RegisterRoadController(r);
    r.Component<TaskCompleteChecker>("TaskCompleteChecker")
        .Base<Behaviour>()
        .Method("CallFUn", &TaskCompleteChecker::CallFUn);
    r.Component<VehicleEnterCheck>("VehicleEnterCheck")
        .Base<Behaviour>()
        .Field("RippRays", &VehicleEnterCheck::RippRays)
        .Field("LevelerRay", &VehicleEnterCheck::LevelerRay)
        .Field("RoadRollerRay", &VehicleEnterCheck::RoadRollerRay)
        .Field("Exit", &VehicleEnterCheck::Exit)
        .Field("SecondExit", &VehicleEnterCheck::SecondExit)
        .Method("DeactiveRay", &VehicleEnterCheck::DeactiveRay);
    r.Component<RoadProgress>("RoadProgress")
        .Base<Behaviour>()
        .Field("panel", &RoadProgress::panel)
        .Field("text", &RoadProgress::text)
        .Field("markerPoints", &RoadProgress::markerPoints)
        .Field("markers", &RoadProgress::markers)
        .Field("carrier", &RoadProgress::carrier)
        .Field("arrow", &RoadProgress::arrow)
        .Field("arrowHeight", &RoadProgress::arrowHeight)
        .Field("terrain", &RoadProgress::terrain)
        .Field("blade", &RoadProgress::blade)
        .Field("ripper", &RoadProgress::ripper)
        .Field("bladeGap", &RoadProgress::bladeGap)
        .Field("ripperGap", &RoadProgress::ripperGap);
    // RayCheck also runs from FixedUpdate in every physics step, so calling it by name adds one
    // more look ahead and does not replace the regular one. currentMarker is run-time state as
    // well as a field: empty means the worker's hands are free, so a value filled in beforehand
    // means starting with a marker in hand.
    r.Component<RayCharacter2>("RayCharacter2")
        .Base<Behaviour>()
        .Field("PickButton", &RayCharacter2::PickButton)
        .Field("DropButton", &RayCharacter2::DropButton)
        .Field("Hand", &RayCharacter2::Hand)
        .Field("currentMarker", &RayCharacter2::currentMarker)
        .Method("RayCheck", &RayCharacter2::RayCheck);
}

}  // namespace gw
