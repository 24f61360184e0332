/*
 * Brings the construction module's types into the global type registry, so that scene data,
 * buttons and delayed calls can refer to them by name. RegisterConstructionTypes is the way in: it
 * has the engine types registered, leaves if this module is already there, and otherwise runs the
 * helpers one after another. The jobs panel, arrows, to-do list, task progress and train-track
 * controller are entered here, while the track and road parts are handed to their own functions.
 * The train-track controller is put together from two places, since its road-building methods are
 * added by AddRoadBuildingOperations on the same builder.
 */
#include "construction/register_types.h"

#include "construction/arrow_controller.h"
#include "construction/enable_when_all_enable.h"
#include "construction/game_controller_of_train_track.h"
#include "construction/jobs_handler.h"
#include "construction/register_road_parts.h"
#include "construction/register_track_parts.h"
#include "construction/task_progress.h"
#include "construction/to_do_list.h"
#include "platform/engine_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// Has to keep registering JobsHandler: RegisterConstructionTypes looks for that type to tell
// whether the whole module has been entered. If it were dropped from here without changing that
// check, each further call would register everything again.
void RegisterJobsPanelAndArrows(TypeRegistry& r) {
    // JobsHandler reads these fields once, in Start, so they must be filled before then; later
    // changes to jobs do not redraw the panel. The number of jobs picks the layout: with 3, three
    // lines and the first three dots show; with 4, which has no layout, only the first job and the
    // first dot show, and the second and third dots are hidden. With no jobs, only the heading is
    // written.
    r.Component<JobsHandler>("JobsHandler")
        .Base<Behaviour>()
        .Field("jobs", &JobsHandler::jobs)
        .Field("dots", &JobsHandler::dots)
        .Field("jobsTextBox", &JobsHandler::jobsTextBox)
        .Field("jobsHeadingTextBox", &JobsHandler::jobsHeadingTextBox);
    r.Component<ArrowController>("ArrowController")
        .Base<Behaviour>()
        .Field("NextArrow", &ArrowController::NextArrow);
    r.Component<EnableWhenAllEnable>("EnableWhenAllEnable")
        .Base<Behaviour>()
        .Field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .Field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .Field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

// Step is a struct nested in TaskProgress and has to be entered as a type of its own, apart from
// the component. It goes in first, so its fields are already described when the component's steps
// field is listed.
void RegisterTaskProgress(TypeRegistry& r) {
    using Step = TaskProgress::Step;
    // The registered name is "TaskProgressStep", not the C++ name Step, and a lookup by string has
    // to use the registered form. Unlike the components, a struct names no Behaviour base. A
    // member added to Step also needs a line here, or the registry will not know of it; nothing
    // fails to compile when that line is left out.
    r.Struct<Step>("TaskProgressStep")
        .Field("task", &Step::task)
        .Field("label", &Step::label)
        .Field("count", &Step::count)
        .Field("goal", &Step::goal)
        .Field("source", &Step::source)
        .Field("carrier", &Step::carrier)
        .Field("pickTargets", &Step::pickTargets)
        .Field("dropTargets", &Step::dropTargets)
        .Field("tool", &Step::tool)
        .Field("toolOffTip", &Step::toolOffTip)
        .Field("pickTip", &Step::pickTip)
        .Field("dropTip", &Step::dropTip)
        .Field("thenText", &Step::thenText)
        .Field("thenShow", &Step::thenShow)
        .Field("thenOverTip", &Step::thenOverTip)
        .Field("useArrow", &Step::useArrow)
        .Field("overRadius", &Step::overRadius)
        .Field("pickOverTip", &Step::pickOverTip)
        .Field("dropOverTip", &Step::dropOverTip)
        .Field("needsPanel", &Step::needsPanel)
        .Field("panelTip", &Step::panelTip)
        .Field("dropArrowHeight", &Step::dropArrowHeight);
    // arrowHeight here belongs to the component, whereas dropArrowHeight above belongs to the
    // single step. They are separate entries on separate types, so setting one leaves the other as
    // it is.
    r.Component<TaskProgress>("TaskProgress")
        .Base<Behaviour>()
        .Field("steps", &TaskProgress::steps)
        .Field("panel", &TaskProgress::panel)
        .Field("text", &TaskProgress::text)
        .Field("arrow", &TaskProgress::arrow)
        .Field("arrowHeight", &TaskProgress::arrowHeight);
}

void RegisterToDoList(TypeRegistry& r) {
    using TextObject = ToDoList::TextObject;
    // Entered before the list that uses it, like the step struct of TaskProgress, but under its
    // bare nested name, without the owner's name in front. Another type called "TextObject" would
    // therefore clash with it by name.
    r.Struct<TextObject>("TextObject")
        .Field("s", &TextObject::s)
        .Field("state", &TextObject::state)
        .Field("show", &TextObject::show)
        .Field("deleteQuestion", &TextObject::deleteQuestion);
    // Both data and operations are listed: title and textList hold the content, and the six
    // methods are the operations that can be called by name. The strings are what such a caller
    // has to match, so renaming a C++ method alone does not change the name it goes by.
    r.Component<ToDoList>("ToDoList")
        .Base<Behaviour>()
        .Field("title", &ToDoList::title)
        .Field("textList", &ToDoList::textList)
        .Method("CreateNewText", &ToDoList::CreateNewText)
        .Method("RequestDelete", &ToDoList::RequestDelete)
        .Method("DeleteText", &ToDoList::DeleteText)
        .Method("SortText", &ToDoList::SortText)
        .Method("MoveUp", &ToDoList::MoveUp)
        .Method("MoveDown", &ToDoList::MoveDown);
}

// The train-track controller: its scene fields and the operations its buttons and reports call.
void RegisterTrainTrackController(TypeRegistry& r) {
    using C = GameControllerOfTrainTrack;
    // The builder is kept in a variable because it is used twice: for the long chain below, and
    // then by AddRoadBuildingOperations, which takes it by non-const reference and continues the
    // same type.
    auto controller = r.Component<C>("GameControllerOfTrainTrack");
    // Some names differ only slightly yet stand for separate members: LevelCheck and levelCheck,
    // countMarkers and countMarker, MarkersConfirm and ConfirmMarkers, CharacterJoyStick and
    // JoystickCharacter, and the methods ExcavatorControl and ExcavatorControlling. Merging or
    // respelling one of them would send data or a call to the wrong member. The strings also serve
    // code outside this function: when the sixth rail lands in a RailCheck zone, its count reaches
    // 6 and it calls Invoke with "TaskHandler" and a delay of 2 s on this controller, so that name
    // has to stay the same in both places.
    controller.Base<Behaviour>()
        .Field("Vehicles", &C::Vehicles)
        .Field("Levels", &C::Levels)
        .Field("Rocks", &C::Rocks)
        .Field("smallRocks", &C::smallRocks)
        .Field("RailwayTracks", &C::RailwayTracks)
        .Field("ExplosionParticles", &C::ExplosionParticles)
        .Field("CrusherObj", &C::CrusherObj)
        .Field("ExcavatorHand", &C::ExcavatorHand)
        .Field("ExcavatorHook", &C::ExcavatorHook)
        .Field("Blader1", &C::Blader1)
        .Field("Blader2", &C::Blader2)
        .Field("CrusherButton", &C::CrusherButton)
        .Field("BladerButton", &C::BladerButton)
        .Field("LifterButton", &C::LifterButton)
        .Field("TruckLiftButton", &C::TruckLiftButton)
        .Field("VehicleControlButton", &C::VehicleControlButton)
        .Field("TruckLifterControl", &C::TruckLifterControl)
        .Field("ExcavatorControl1", &C::ExcavatorControl1)
        .Field("ExcavatorControl2", &C::ExcavatorControl2)
        .Field("ExcavatorControlHook", &C::ExcavatorControlHook)
        .Field("ExcavatorControlButton", &C::ExcavatorControlButton)
        .Field("VehicleControlsObj", &C::VehicleControlsObj)
        .Field("CrushControl", &C::CrushControl)
        .Field("BladeerControl", &C::BladeerControl)
        .Field("ExcavatorPosition", &C::ExcavatorPosition)
        .Field("CurrentVehicle", &C::CurrentVehicle)
        .Field("MainCamera", &C::MainCamera)
        .Field("LevelInfoText", &C::LevelInfoText)
        .Field("LevelInfoTextObj", &C::LevelInfoTextObj)
        .Field("LevelInfoObj", &C::LevelInfoObj)
        .Field("AreaRailsOne", &C::AreaRailsOne)
        .Field("AreaRailTwo", &C::AreaRailTwo)
        .Field("CharacterJoyStick", &C::CharacterJoyStick)
        .Field("Character", &C::Character)
        .Field("ExplosionCollider", &C::ExplosionCollider)
        .Field("ExplodeButton", &C::ExplodeButton)
        .Field("ExplosiveSite", &C::ExplosiveSite)
        .Field("RoughAreaObj", &C::RoughAreaObj)
        .Field("BigRocksParent", &C::BigRocksParent)
        .Field("BombParent", &C::BombParent)
        .Field("CrusherRotate", &C::CrusherRotate)
        .Field("BladerRotate", &C::BladerRotate)
        .Field("ObitCamCheck", &C::ObitCamCheck)
        .Field("Pick", &C::Pick)
        .Field("Drop", &C::Drop)
        .Field("Magnitude", &C::Magnitude)
        .Field("Roughness", &C::Roughness)
        .Field("FadeOutTime", &C::FadeOutTime)
        .Field("LevelCheck", &C::LevelCheck)
        .Field("currentTask", &C::currentTask)
        .Field("countMarkers", &C::countMarkers)
        .Field("BombDropCount", &C::BombDropCount)
        .Field("MarkersConfirm", &C::MarkersConfirm)
        .Field("FollowCam", &C::FollowCam)
        .Field("AimCam", &C::AimCam)
        .Field("selectTaskByChoice", &C::selectTaskByChoice)
        .Field("taskNo", &C::taskNo)
        .Field("selectLevelByChoice", &C::selectLevelByChoice)
        .Field("levelCheck", &C::levelCheck)
        .Field("deleteAllStoredKeys", &C::deleteAllStoredKeys)
        .Field("deactivateExacavatorControls", &C::deactivateExacavatorControls)
        .Field("task1ActivateForlevel2", &C::task1ActivateForlevel2)
        .Field("ExcavationArea", &C::ExcavationArea)
        .Field("MarkerPointsObj", &C::MarkerPointsObj)
        .Field("Markers", &C::Markers)
        .Field("CharacterControl", &C::CharacterControl)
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
        .Field("ExitVehicle", &C::ExitVehicle)
        .Field("EnterVerhicle", &C::EnterVerhicle)
        .Field("LevelingEnd", &C::LevelingEnd)
        .Field("RollingEnd", &C::RollingEnd)
        .Field("RippingEnd", &C::RippingEnd)
        .Field("CamCheck", &C::CamCheck)
        .Field("MarkersBegin", &C::MarkersBegin)
        .Field("ConfirmMarkers", &C::ConfirmMarkers)
        .Field("ExcavationConfirm", &C::ExcavationConfirm)
        .Field("RippingConfirm", &C::RippingConfirm)
        .Field("LevelingConfirm", &C::LevelingConfirm)
        .Field("RoadRollerConfirm", &C::RoadRollerConfirm)
        .Field("countMarker", &C::countMarker)
        .Field("DigCount", &C::DigCount)
        .Field("task", &C::task)
        .Field("countInfo", &C::countInfo)
        .Field("jobsPanel", &C::jobsPanel)
        .Method("VehicleHandler", &C::VehicleHandler)
        .Method("TaskHandler", &C::TaskHandler)
        .Method("TaskChecker", &C::TaskChecker)
        .Method("ExplosionButton", &C::ExplosionButton)
        .Method("PickBomb", &C::PickBomb)
        .Method("DropBomb", &C::DropBomb)
        .Method("Helper", &C::Helper)
        .Method("EnableText", &C::EnableText)
        .Method("CloseHelper", &C::CloseHelper)
        .Method("DisableText", &C::DisableText)
        .Method("DeActiveText", &C::DeActiveText)
        .Method("ShowInfo", &C::ShowInfo)
        .Method("ClosePanel", &C::ClosePanel)
        .Method("ParticlesRock", &C::ParticlesRock)
        .Method("ParticlesCutter", &C::ParticlesCutter)
        .Method("CarControlDeActive", &C::CarControlDeActive)
        .Method("DeActiveControl", &C::DeActiveControl)
        .Method("CrushOn", &C::CrushOn)
        .Method("BladerControlling", &C::BladerControlling)
        .Method("TruckBackControl", &C::TruckBackControl)
        .Method("ExcavatorControlling", &C::ExcavatorControlling)
        .Method("LifterControlling", &C::LifterControlling)
        .Method("VehicleControlling", &C::VehicleControlling)
        .Method("CrusherControlOn", &C::CrusherControlOn)
        .Method("CrusherControlOff", &C::CrusherControlOff)
        .Method("BladerOn", &C::BladerOn)
        .Method("BladerOff", &C::BladerOff)
        .Method("ExcavatorControl", &C::ExcavatorControl)
        .Method("DumpTruckControl", &C::DumpTruckControl)
        .Method("LevelRipperControl", &C::LevelRipperControl)
        .Method("MoveCarControlActive", &C::MoveCarControlActive)
        .Method("EnterCharacter", &C::EnterCharacter)
        .Method("ExitCharacter", &C::ExitCharacter)
        .Method("ChangeCam", &C::ChangeCam)
        .Method("CameraChange", &C::CameraChange)
        .Method("FollowCamFunction", &C::FollowCamFunction)
        .Method("AimCamFuncion", &C::AimCamFuncion)
        .Method("ActiveFollowCam", &C::ActiveFollowCam)
        .Method("OrbitCamOn", &C::OrbitCamOn)
        .Method("OrbitCamOff", &C::OrbitCamOff);
    // Adds the road-building methods, such as TaskSetter and PickMarker, to this same type. It
    // comes after the chain above, while the builder is still alive; the road construction
    // controller has methods of the same names, but those are entered separately by
    // RegisterRoadParts.
    AddRoadBuildingOperations(controller);
}

}  // namespace

// Can be called more than once: a later call finds JobsHandler in the registry and returns before
// any helper runs. The helpers themselves make no such check, so they should be reached through
// this function and not called on their own.
void RegisterConstructionTypes() {
    // Runs on every call, even when the construction types are already present, because it stands
    // before the check. It comes first so that the engine's types are entered ahead of the
    // components here, which name Behaviour as their base.
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // One type stands for the whole batch. JobsHandler suits this because the first helper below
    // enters it and no other helper does; registering it from elsewhere beforehand would make this
    // return early and leave out the controllers, rails and road parts.
    if (r.Find<JobsHandler>()) return;
    // From here on the registry is filled in one pass with no early exit, so a new group of
    // construction types belongs in this run of calls, after the check.
    RegisterJobsPanelAndArrows(r);
    RegisterToDoList(r);
    RegisterTaskProgress(r);
    // Also brings in the road-building methods of the train-track controller, through the builder.
    // RegisterRoadParts below does not add them, so leaving out this call would lose them along
    // with the controller.
    RegisterTrainTrackController(r);
    RegisterTrackParts(r);
    RegisterRoadParts(r);
}

}  // namespace gw
