/*
 * Puts the training types into the type registry, each under a string name with its fields and
 * methods. RegisterTrainingTypes is the way in: it registers the engine's types, stops if the
 * controller type is already known, then adds the controller and the presentation types itself and
 * hands the remaining groups to their own functions. Those groups rely on its check;
 * RegisterSceneHelperTypes, for one, has none of its own. A type added to this sequence belongs
 * below the check, or a second call would register it again.
 */
#include "training/register_types.h"

#include "platform/engine_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"
#include "training/arm_ground_guard.h"
#include "training/black_out_handler.h"
#include "training/driving_aid_types.h"
#include "training/excavator_arm_types.h"
#include "training/game_controller.h"
#include "training/hide_anim.h"
#include "training/lesson_prop_types.h"
#include "training/lesson_types.h"
#include "training/level_info.h"
#include "training/scene_helpers.h"
#include "training/text_appearence.h"
#include "training/timer.h"

namespace gw {

namespace {

// The quoted names and the member pointers are separate. The compiler checks that
// &GameController::levelNo exists, but not that the string beside it matches, so a rename in C++
// alone leaves the old name in the registry. Names here equal their members letter for letter,
// unusual spellings such as AimCamFuncion included; keep both sides in step when changing one.
void RegisterGameController(TypeRegistry& r) {
    // Registered as a plain struct: it names no Behaviour base and lists only data, in contrast to
    // the components below.
    r.Struct<LevelInfo>("LevelInfo")
        .Field("playerPos", &LevelInfo::playerPos)
        .Field("levelObject", &LevelInfo::levelObject)
        .Field("levelObjText", &LevelInfo::levelObjText)
        .Field("isCollectingObjects", &LevelInfo::isCollectingObjects);
    // Only what is listed here is reachable by name through the registry. Direct C++ calls need no
    // entry: ParkingCheck calls SetResetPose, which is not in this list. A listed method should
    // keep a single overload, since a second one would leave its bare member pointer ambiguous.
    // Several of the fields are read directly by the lesson guides as well, such as StartEngineBtn
    // and ExcavatorControl1 in LoadSteps and levelNo in LessonTitle, so a rename reaches beyond
    // this table.
    r.Component<GameController>("GameController")
        .Base<Behaviour>()
        .Field("levelsInfo", &GameController::levelsInfo)
        .Field("vehicles", &GameController::vehicles)
        .Field("TimeController", &GameController::TimeController)
        .Field("StartEngineBtnForL1", &GameController::StartEngineBtnForL1)
        .Field("StartEngineBtnForL2", &GameController::StartEngineBtnForL2)
        .Field("AnimObjForL1", &GameController::AnimObjForL1)
        .Field("AnimBGForL1", &GameController::AnimBGForL1)
        .Field("AnimObjForL2", &GameController::AnimObjForL2)
        .Field("AnimBGForL2", &GameController::AnimBGForL2)
        .Field("CamChangeForL2", &GameController::CamChangeForL2)
        .Field("StartEngineBtn", &GameController::StartEngineBtn)
        .Field("ExcavatorControl1", &GameController::ExcavatorControl1)
        .Field("ExcavatorControl2", &GameController::ExcavatorControl2)
        .Field("VehicleControlButton", &GameController::VehicleControlButton)
        .Field("VehicleControlsObj", &GameController::VehicleControlsObj)
        .Field("ExcavatorControlButton", &GameController::ExcavatorControlButton)
        .Field("BlackOut", &GameController::BlackOut)
        .Field("ScoreObj", &GameController::ScoreObj)
        .Field("TimerObj", &GameController::TimerObj)
        .Field("CamButton", &GameController::CamButton)
        .Field("MainCamera", &GameController::MainCamera)
        .Field("InnerCamera", &GameController::InnerCamera)
        .Field("SideCamera", &GameController::SideCamera)
        .Field("ExcavatorBody", &GameController::ExcavatorBody)
        .Field("ExcavatorForeArm", &GameController::ExcavatorForeArm)
        .Field("ExcavatorArm", &GameController::ExcavatorArm)
        .Field("ExcavatorHand", &GameController::ExcavatorHand)
        .Field("ExcavatorHook", &GameController::ExcavatorHook)
        .Field("ExcavatorChainL", &GameController::ExcavatorChainL)
        .Field("ExcavatorChainR", &GameController::ExcavatorChainR)
        .Field("Exc_LevelFail_Col", &GameController::Exc_LevelFail_Col)
        .Field("Exc_TrenchBoxTrigger", &GameController::Exc_TrenchBoxTrigger)
        .Field("Exc_L6_CoinsTrigger", &GameController::Exc_L6_CoinsTrigger)
        .Field("TotalScoreText", &GameController::TotalScoreText)
        .Field("ObjectiveText", &GameController::ObjectiveText)
        .Field("ObjectiveScreen", &GameController::ObjectiveScreen)
        .Field("ProgressObj", &GameController::ProgressObj)
        .Field("ProgressText", &GameController::ProgressText)
        .Field("timeUpScreen", &GameController::timeUpScreen)
        .Field("GameCompleteScreen", &GameController::GameCompleteScreen)
        .Field("GameFailedScreen", &GameController::GameFailedScreen)
        .Field("selectedLevelInfo", &GameController::selectedLevelInfo)
        .Field("selectedVehicle", &GameController::selectedVehicle)
        .Field("TotalScore", &GameController::TotalScore)
        .Field("levelNo", &GameController::levelNo)
        .Field("vehicleNo", &GameController::vehicleNo)
        .Field("FollowCam", &GameController::FollowCam)
        .Field("AimCam", &GameController::AimCam)
        .Field("SideCam", &GameController::SideCam)
        .Method("initObjective", &GameController::initObjective)
        .Method("initLevels", &GameController::initLevels)
        .Method("initVehicle", &GameController::initVehicle)
        .Method("initTimer", &GameController::initTimer)
        .Method("showObjective", &GameController::showObjective)
        .Method("hideObjective", &GameController::hideObjective)
        .Method("CloseObjective", &GameController::CloseObjective)
        .Method("showInfo", &GameController::showInfo)
        .Method("ShowProgress", &GameController::ShowProgress)
        .Method("GameComplete", &GameController::GameComplete)
        .Method("GameCompleteNow", &GameController::GameCompleteNow)
        .Method("GameFailed", &GameController::GameFailed)
        .Method("GameFailedNow", &GameController::GameFailedNow)
        .Method("timeUp", &GameController::timeUp)
        .Method("IncreamentScore", &GameController::IncreamentScore)
        .Method("StartEngineNowForL1", &GameController::StartEngineNowForL1)
        .Method("StartEngineNow", &GameController::StartEngineNow)
        .Method("ExcavatorControlsOn", &GameController::ExcavatorControlsOn)
        .Method("ExcavatorControlsOff", &GameController::ExcavatorControlsOff)
        .Method("ResetVehicle", &GameController::ResetVehicle)
        .Method("CameraChange", &GameController::CameraChange)
        .Method("CamChangeL2", &GameController::CamChangeL2)
        .Method("FollowCamFunction", &GameController::FollowCamFunction)
        .Method("AimCamFuncion", &GameController::AimCamFuncion)
        .Method("SideCamFuncion", &GameController::SideCamFuncion);
}

// The pointers to members are formed in a free function, so the members named here must be
// accessible from outside their classes; making one private stops this from compiling.
void RegisterPresentation(TypeRegistry& r) {
    r.Component<Timer>("Timer")
        .Base<Behaviour>()
        .Field("MaxTime", &Timer::MaxTime)
        .Field("CurrentTime", &Timer::CurrentTime)
        .Field("CurrentTimeSeconds", &Timer::CurrentTimeSeconds)
        .Field("Interval", &Timer::Interval)
        .Field("formatedTime", &Timer::formatedTime)
        .Field("TimerText", &Timer::TimerText)
        .Field("gController", &Timer::gController)
        .Field("HurryText", &Timer::HurryText)
        .Field("isHurry", &Timer::isHurry)
        .Field("isRunning", &Timer::isRunning)
        .Field("isCheckPointFormat", &Timer::isCheckPointFormat)
        .Method("StartTimer", &Timer::StartTimer)
        .Method("TimerTickMS", &Timer::TimerTickMS)
        .Method("TimeOver", &Timer::TimeOver)
        .Method("GetTImeValueFormated", &Timer::GetTImeValueFormated)
        .Method("HideHurry", &Timer::HideHurry)
        .Method("InitHuury", &Timer::InitHuury)
        .Method("ResetTimer", &Timer::ResetTimer)
        .Method("StopTimer", &Timer::StopTimer)
        .Method("PauseTimer", &Timer::PauseTimer)
        .Method("ResumeTimer", &Timer::ResumeTimer);
    // Only data is listed: the typing begins from the Start override, so ShowText needs no entry
    // to run. currentText is progress rather than a setting; ShowText overwrites it with a longer
    // piece of fullText at each step and compares it with the panel to notice a foreign message.
    r.Component<TextAppearence>("TextAppearence")
        .Base<Behaviour>()
        .Field("delay", &TextAppearence::delay)
        .Field("currentText", &TextAppearence::currentText)
        .Field("fullText", &TextAppearence::fullText);
    r.Component<HideAnim>("HideAnim")
        .Base<Behaviour>()
        .Field("AnimObj", &HideAnim::AnimObj)
        .Field("AnimBG", &HideAnim::AnimBG)
        .Method("HideAnimNow", &HideAnim::HideAnimNow)
        .Method("LetsStartClicked", &HideAnim::LetsStartClicked);
    // This type lists a method and no fields, so the registry offers nothing of it to read or set
    // by name.
    r.Component<BlackOutHandler>("BlackOutHandler")
        .Base<Behaviour>()
        .Method("HideBO", &BlackOutHandler::HideBO);
}

}  // namespace

// The order matters at the top: engine types, then the check, then the controller. The groups that
// follow take no registry argument; RegisterSceneHelperTypes, for example, fetches it through
// TypeRegistry::Get itself.
void RegisterTrainingTypes() {
    // Stands before the check, so it runs on every call, including those that return early.
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // The controller type serves as the mark that all of this has been done. On the first call
    // Find yields nothing and everything below runs; on a second call it finds the type and
    // returns. The mark holds only while GameController is registered nowhere else beforehand,
    // because an earlier registration would make this function skip all the other types too.
    if (r.Find<GameController>()) return;
    // Comes first after the check, so the mark is already set while the other groups register.
    RegisterGameController(r);
    RegisterPresentation(r);
    // The machine parts the lessons drive.
    RegisterExcavatorArmTypes();
    RegisterDrivingAidTypes();
    // The lesson checkpoints and the working lessons.
    RegisterLessonTypes();
    // What the working lessons put on the site: dug heaps, loading arrows, hook loads.
    RegisterLessonPropTypes();
    // What the training scene wires its buttons and lesson objects with.
    RegisterSceneHelperTypes();
    RegisterArmGroundGuardType();
}

}  // namespace gw
