/*
 * Runs a construction level as a chain of numbered tasks: start-up picks the level, each task's
 * set-up hands over one machine or the worker on foot, and finishing a task leads to TaskHandler,
 * which sets up the next one or completes the level. The current task lives both in a field and in
 * the stored "Task" value, and the two are written together before a set-up runs. Rolled markers,
 * planted mines and the explosion report through delayed calls made by name. The button handlers
 * swap driving and work panels, and levels above the last train-track one leave this task chain
 * for their own stages.
 */
#include "construction/game_controller_of_train_track.h"

#include <string>
#include <string_view>

#include "app/gameplay_screens_handler.h"
#include "construction/control_vehicle_character.h"
#include "construction/entered_machine.h"
#include "construction/jobs_handler.h"
#include "construction/road_stages.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input_bindings.h"
#include "platform/packages/camera_shake.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw {

namespace {

// Seconds, like the other delays here.
constexpr float kClosePanelDelay = 0.15f;
constexpr float kMinesReportDelay = 2.0f;      ///< after the third mine is dropped
constexpr float kExplosionReportDelay = 3.0f;  ///< after the mines go off
constexpr float kRoughAreaReportDelay = 0.5f;  ///< after the last rough-area marker is rolled
constexpr int kMinesToPlant = 3;
// Levels 0 to 5 run through TaskHandler and VehicleHandler. From 6 up, Start calls
// BeginRoadBuilding instead, and both of those functions do nothing.
constexpr int kLastTrainTrackLevel = 5;
constexpr int kMarkersToPlant = 6;  ///< presses of the drop button in a road-building level

// The null checks in these helpers let a level leave scene references unassigned: a set-up can
// switch a long list of objects without testing each one.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActiveAll(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) SetActive(object, active);
}

// Gives null both for a missing object and for a missing component, so one test at the call site
// covers the two cases.
template <class T>
T* ComponentOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
void SetComponentEnabled(const Ref<GameObject>& object, bool enabled) {
    if (T* component = ComponentOf<T>(object)) component->SetEnabled(enabled);
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void GameControllerOfTrainTrack::Awake() {
    if (!instance) instance = this;
    // The selected level is read before the optional wipe of stored keys below, so this run still
    // plays the chosen level after the wipe.
    LevelCheck = selectLevelByChoice ? levelCheck : Prefs::GetInt("SelectedLevel");
    if (deleteAllStoredKeys) Prefs::DeleteAll();
    // The sign is tested before the cast because a negative level would turn into a huge unsigned
    // index. With six level objects, 5 passes and 6 only logs the warning.
    if (LevelCheck >= 0 && static_cast<std::size_t>(LevelCheck) < Levels.size()) {
        SetActive(Levels[static_cast<std::size_t>(LevelCheck)], true);
    } else {
        Log::Warning("GameControllerOfTrainTrack: level " + std::to_string(LevelCheck) +
                     " has no level object in the scene (" + std::to_string(Levels.size()) + ")");
    }
    // A level may bring its own rough area (the ground its machines worked) in place of the
    // shared one.
    if (GameObject* level = LevelCheck >= 0 && static_cast<std::size_t>(LevelCheck) < Levels.size()
                                ? Levels[static_cast<std::size_t>(LevelCheck)].Get()
                                : nullptr) {
        // The replacement has to happen before play begins, since HandRollerOver shows this object
        // and TaskChecker counts its children. A level without a "RoughArea" child keeps the
        // shared reference.
        if (Transform* own = level->transform()->Find("RoughArea")) RoughAreaObj = own->gameObject();
    }
    // Every machine starts without control, so that the set-up run from Start can hand it to the
    // one the first task needs. Otherwise several machines could answer the same driving keys.
    CarControlDeActive();
}

void GameControllerOfTrainTrack::Start() {
    // A level always begins at its first task: the stored task agrees with `task` from the start.
    task = selectTaskByChoice ? taskNo : 0;
    // This must come before VehicleHandler, which takes its step from the stored value in every
    // level but 3. A value left by an earlier session would otherwise set up a later job first.
    Prefs::SetInt("Task", task);
    VehicleHandler();
    Prefs::SetInt("ExcavationTask", 0);
    Prefs::SetInt("MarkerSet", 1);
    MarkersBegin = true;
    Prefs::SetInt("LevelingTask", 0);
    Prefs::SetInt("RippingTask", 0);
    Prefs::SetInt("RollerTask", 0);
    if (LevelCheck > kLastTrainTrackLevel) BeginRoadBuilding();
    else PutAwayUnusedMachines();
    SetActive(jobsPanel, true);
}

void GameControllerOfTrainTrack::PutAwayUnusedMachines() const {
    // The dump truck parks by the excavator's work; only the gravel level hands it over.
    if (LevelCheck != 2) SetActive(Machine(kDumpTruck), false);
}

void GameControllerOfTrainTrack::Update() {
    TaskChecker();
    // R starts the train-track level again while it is played (not under a pause or result panel).
    if (LevelCheck <= kLastTrainTrackLevel && Time::timeScale >= 1.0f && InputBindings::Pressed(InputAction::Reset)) {
        if (GameplayScreensHandler* screens = GameplayScreensHandler::Instance.Get()) screens->RestartButtonPressed();
    }
}

void GameControllerOfTrainTrack::ShowStep(const std::string& text) {
    if (LevelInfoText) LevelInfoText->SetText(text);
    SetComponentEnabled<AudioSource>(LevelInfoTextObj, true);
    SetActive(LevelInfoTextObj, true);
    // An earlier announcement may have queued a hide a few seconds ahead. Without the cancel, that
    // old timer would take down the new text.
    CancelInvoke("DeActiveText");  // it stays up while the step is due
}

// ---- task set-up ------------------------------------------------------------------------------

GameObject* GameControllerOfTrainTrack::Machine(int slot) const {
    // A slot outside the list gives null instead of an invalid read, and the helpers built on this
    // one then do nothing. A scene may therefore hold fewer machines than there are slot
    // constants.
    if (slot < 0 || static_cast<std::size_t>(slot) >= Vehicles.size()) return nullptr;
    return Vehicles[static_cast<std::size_t>(slot)].Get();
}

CarController* GameControllerOfTrainTrack::Car(int slot) const {
    GameObject* machine = Machine(slot);
    return machine ? machine->GetComponent<CarController>() : nullptr;
}

void GameControllerOfTrainTrack::SetControl(int slot, bool enabled) const {
    if (CarController* car = Car(slot)) car->canControl = enabled;
}

// A kinematic body is not moved by forces or collisions, so the machine stands still while its
// work controls are open. Closing them gives it back to the physics.
void GameControllerOfTrainTrack::SetKinematic(int slot, bool kinematic) const {
    GameObject* machine = Machine(slot);
    if (!machine) return;
    if (auto* body = machine->GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

// Both cameras get the same target but the orbit camera is switched off, so a newly handed-over
// machine starts in the follow view. The follow camera is not switched on here; a set-up that may
// begin with it disabled has to do that itself. A missing machine clears both targets.
void GameControllerOfTrainTrack::FocusOn(int slot) const {
    GameObject* machine = Machine(slot);
    Transform* target = machine ? machine->transform() : nullptr;
    if (auto* follow = ComponentOf<VehicleFollowCamera>(MainCamera)) follow->target = target;
    if (auto* orbit = ComponentOf<DragMouseOrbit>(MainCamera)) {
        orbit->target = target;
        orbit->SetEnabled(false);
    }
}

// Moves the camera straight to the excavator's "MainCamPos" spot. The follow target is cleared
// first, so callers run FocusOn afterwards to set it again; in the reverse order the camera would
// be left with no target.
void GameControllerOfTrainTrack::CameraToExcavator() const {
    if (auto* follow = ComponentOf<VehicleFollowCamera>(MainCamera)) follow->target = nullptr;
    GameObject* excavator = Machine(kExcavator);
    if (!excavator || !MainCamera) return;
    if (Transform* spot = excavator->transform()->Find("MainCamPos")) {
        MainCamera->transform()->SetPosition(spot->position());
    }
}

// Changes only the words. The text object's visibility and sound are left alone, unlike in
// Announce, which is used when a finished job leads to the next.
void GameControllerOfTrainTrack::SetInstruction(const char* text) const {
    if (LevelInfoText) LevelInfoText->SetText(text);
}

// The heading praises the job just done while the text names the next one. Callers pass the new
// step minus one as lastGreenDot: entering step 2 passes 1, the zero-based number of the last
// finished job.
void GameControllerOfTrainTrack::Announce(const char* text, const char* heading, int lastGreenDot) const {
    SetInstruction(text);
    MarkJobs(heading, lastGreenDot);
    SetComponentEnabled<AudioSource>(LevelInfoTextObj, true);
    SetActive(LevelInfoTextObj, true);
}

void GameControllerOfTrainTrack::MarkJobs(const char* heading, int lastGreenDot) const {
    const bool hasLevel = LevelCheck >= 0 && static_cast<std::size_t>(LevelCheck) < Levels.size();
    JobsHandler* jobs =
        hasLevel ? ComponentOf<JobsHandler>(Levels[static_cast<std::size_t>(LevelCheck)]) : nullptr;
    road::MarkJobs(jobs, heading, lastGreenDot);
}

// Hand and hook share one arm, so exactly one is shown: true picks the hook for rails and tracks,
// false the hand for gravel. The panels are also put back to driving mode, with the excavator's
// work button on offer.
void GameControllerOfTrainTrack::ExcavatorWith(bool hook) {
    CurrentVehicle = Machine(kExcavator);
    SetActive(ExcavatorHand, !hook);
    SetActive(ExcavatorHook, hook);
    SetActive(TruckLifterControl, false);
    SetActive(VehicleControlButton, false);
    SetActive(VehicleControlsObj, true);
    SetActive(TruckLiftButton, false);
    SetActive(ExcavatorControlButton, true);
}

void GameControllerOfTrainTrack::ShowDrivingKeys(bool workControls) const {
    if (!VehicleControlsObj) return;
    Transform* keys = VehicleControlsObj->transform()->Find("Keys");
    Text* line = keys ? keys->gameObject()->GetComponent<Text>() : nullptr;
    if (!line) return;
    // The scene's line names the work controls; a machine without them does not.
    static constexpr std::string_view kWork = "  \u00b7  {key:WorkControls}: work controls";
    // The original line is kept on the first call and every later call starts from that copy.
    // Cutting the label's current text instead would lose the work-controls part for good, and a
    // later machine could not show it again.
    if (m_drivingKeys.empty()) m_drivingKeys = line->text;
    std::string shown = m_drivingKeys;
    if (!workControls) {
        if (std::size_t at = shown.find(kWork); at != std::string::npos) shown.erase(at, kWork.size());
    }
    line->SetText(shown);
}

// Shared by the levels that end with rolling. The roller has no work panel, so the blade panel and
// both switching buttons are hidden and only the driving controls remain. Showing the rough area
// puts its markers in play for TaskChecker.
void GameControllerOfTrainTrack::HandRollerOver() {
    ShowDrivingKeys(false);
    FocusOn(kRoadRoller);
    SetControl(kRoadRoller, true);
    SetActive(RoughAreaObj, true);
    SetActive(BladerButton, false);
    SetActive(VehicleControlButton, false);
    SetActive(VehicleControlsObj, true);
    CurrentVehicle = Machine(kRoadRoller);
    SetActive(BladeerControl, false);
}

void GameControllerOfTrainTrack::VehicleHandler() {
    if (LevelCheck < 0 || LevelCheck > kLastTrainTrackLevel) return;
    // Level 3 follows the field and the others the stored value. Start and Advance write both
    // before calling this, so either source gives the same step.
    const int step = LevelCheck == 3 ? task : Prefs::GetInt("Task");
    switch (LevelCheck) {
        case 0: SetUpLevel0(step); break;
        case 1: SetUpLevel1(step); break;
        case 2: SetUpLevel2(step); break;
        case 3: SetUpLevel3(step); break;
        case 4:
            // Levels 4 and 5 have a single job, so only step 0 has a set-up.
            if (step != 0) break;
            CameraToExcavator();
            FocusOn(kExcavator);
            SetControl(kTruck, false);
            SetControl(kExcavator, true);
            ExcavatorWith(true);
            SetInstruction("Set Side Railing in the Area");
            SetActive(Machine(kTruck), false);
            Invoke("DeActiveText", 3.0f);
            break;
        case 5:
            if (step != 0) break;
            FocusOn(kExcavator);
            SetControl(kExcavator, true);
            SetActive(ExcavatorHand, false);
            SetActive(ExcavatorHook, true);
            CurrentVehicle = Machine(kExcavator);
            SetActive(ExcavatorControlButton, true);
            SetInstruction("Set Middle Rail Patches in the Area");
            Invoke("DeActiveText", 3.0f);
            break;
        default: break;
    }
}

void GameControllerOfTrainTrack::SetUpLevel0(int step) {
    if (step == 0) {
        FocusOn(kRockBreaker);
        SetControl(kRockBreaker, true);
        SetActive(CrusherButton, true);
        CurrentVehicle = Machine(kRockBreaker);
        SetInstruction("Crush The Stones With Crusher");
    } else if (step == 1) {
        // The worker now walks, so the camera passes from the two vehicle cameras to SmoothFollow.
        // Leaving a vehicle camera enabled would have two components moving the same camera.
        SetComponentEnabled<VehicleFollowCamera>(MainCamera, false);
        SetComponentEnabled<SmoothFollow>(MainCamera, true);
        SetComponentEnabled<DragMouseOrbit>(MainCamera, false);
        SetControl(kRockBreaker, false);
        for (const Ref<GameObject>* off :
             {&VehicleControlsObj, &VehicleControlButton, &CrusherButton, &CrushControl}) {
            SetActive(*off, false);
        }
        // The machine is removed as well as stripped of control, and its panels are hidden above,
        // so nothing on screen can still operate it.
        SetActive(Machine(kRockBreaker), false);
        SetActive(Character, true);
        SetActive(CharacterJoyStick, true);
        SetActive(BombParent, true);
        road::FaceFirstMarker(Character.Get(), BombParent.Get());  // the worker starts facing the mines
        Announce("Plot Mines on Target to Destroy Big Rocks", "Excellent!!  First Job Has Successfully Done.",
                 0);
        Invoke("DeActiveText", 4.0f);
    } else if (step == 2) {
        SetActive(ExplosionCollider, true);
        road::FaceFirstMarker(Character.Get(), ExplosionCollider.Get());  // away from the rocks, to the zone
        Announce("Get Away From Big Rocks Explode From a Distance", "Well Done!!  Nicely Done.", 1);
        Invoke("DeActiveText", 3.0f);
    }
}

void GameControllerOfTrainTrack::SetUpLevel1(int step) {
    if (step == 0) {
        FocusOn(kBlader);
        SetControl(kBlader, true);
        SetActive(BladerButton, true);
        CurrentVehicle = Machine(kBlader);
        SetInstruction("Use Blader to Destroy Medium Sized Rocks");
    } else if (step == 1) {
        SetControl(kBlader, false);
        HandRollerOver();
        SetActive(Machine(kBlader), false);
        Announce("Use Road Roller to Level the Area", "Excellent!!  Now Go For The Second Job.", 0);
        Invoke("DeActiveText", 3.0f);
    }
}

void GameControllerOfTrainTrack::SetUpLevel2(int step) {
    if (step == 0) {
        CameraToExcavator();
        FocusOn(kExcavator);
        SetControl(kExcavator, true);
        ExcavatorWith(false);
        SetInstruction("Fill the Dumper with Gravel");
        Invoke("DeActiveText", 3.0f);
    } else if (step == 1) {
        // This level keeps its dump truck at start-up, and here it takes over from the excavator,
        // which is switched off below along with its controls.
        SetActive(Machine(kDumpTruck), true);
        SetControl(kDumpTruck, true);
        if (auto* follow = ComponentOf<VehicleFollowCamera>(MainCamera)) follow->target = nullptr;
        FocusOn(kDumpTruck);
        SetActiveAll(deactivateExacavatorControls, false);
        // Only the first two entries belong to this hand-over, and the size test allows a shorter
        // list.
        for (std::size_t i = 0; i < 2 && i < task1ActivateForlevel2.size(); ++i) {
            SetActive(task1ActivateForlevel2[i], true);
        }
        SetActive(VehicleControlsObj, true);
        SetActive(Machine(kExcavator), false);
        SetControl(kExcavator, false);
        CurrentVehicle = Machine(kDumpTruck);
        ShowDrivingKeys(false);
        // FocusOn has just disabled the orbit camera. If the player was in the aim view, the
        // follow camera is off too, and without this line neither would move the camera.
        SetComponentEnabled<VehicleFollowCamera>(MainCamera, true);
        Announce("Use Dumper to throw Gravel in the area", "Excellent!! Good Work Keep It Up.", 0);
        Invoke("DeActiveText", 3.0f);
    } else if (step == 2) {
        // Clears every slot but the roller's instead of naming machines, so it does not matter
        // which ones the earlier jobs left active.
        for (int slot = 0; slot < static_cast<int>(Vehicles.size()); ++slot) {
            if (slot == kRoadRoller) continue;
            SetActive(Machine(slot), false);
            SetControl(slot, false);
        }
        SetActive(Machine(kRoadRoller), true);
        HandRollerOver();
        Announce("Use Road Roller to Level the Ground", "WellDone!! Go Ahead For Next Job.", 1);
        Invoke("DeActiveText", 3.0f);
    }
}

void GameControllerOfTrainTrack::SetUpLevel3(int step) {
    if (step == 0) {
        CameraToExcavator();
        FocusOn(kExcavator);
        SetControl(kExcavator, true);
        // While the excavator works, only the second rail area is shown. The first joins it when
        // the truck takes over in step 1.
        SetActive(AreaRailTwo, true);
        SetActive(AreaRailsOne, false);
        ExcavatorWith(true);
        SetInstruction("Move Tracks on the Target Point");
    } else if (step == 1) {
        SetActiveAll(RailwayTracks, true);
        SetActive(Machine(kTruck), true);
        FocusOn(kTruck);
        SetActive(Machine(kExcavator), false);
        SetControl(kTruck, true);
        SetControl(kExcavator, false);
        SetActive(AreaRailsOne, true);
        SetActive(TruckLiftButton, true);
        CurrentVehicle = Machine(kTruck);
        SetActiveAll(deactivateExacavatorControls, false);
        SetActive(VehicleControlsObj, true);
        SetComponentEnabled<VehicleFollowCamera>(MainCamera, true);
        Announce("Throw Tracks on the Target Point", "Excellent!! First Job Has Successfully Done.", 0);
        Invoke("DeActiveText", 3.0f);
    }
}

// ---- task advance -----------------------------------------------------------------------------

void GameControllerOfTrainTrack::Advance(int n) {
    task = n + 1;
    Prefs::SetInt("Task", task);
    currentTask = task;
    VehicleHandler();
}

// Resets the task without running a set-up, so the scene stays as the last job left it while the
// stored step is ready for a fresh start.
void GameControllerOfTrainTrack::Complete() {
    GameplayScreensHandler::LevelDidCompleted();
    task = 0;
    Prefs::SetInt("Task", 0);
}

// Called when a job is finished, usually by name after a delay. The limit in each case is the last
// step that has a successor: level 0 goes 0, 1, 2 and then completes, while level 1 completes
// after step 1.
void GameControllerOfTrainTrack::TaskHandler() {
    const int n = task;
    switch (LevelCheck) {
        case 0:
            if (n <= 1) {
                Advance(n);
            } else {
                Complete();
                // The level can end while the crusher is still switched on, so its rotation flag
                // is cleared here; the blade's is cleared the same way in level 1.
                CrusherRotate = false;
            }
            break;
        case 1:
            if (n <= 0) {
                Advance(n);
            } else {
                Complete();
                BladerRotate = false;
            }
            break;
        case 2:
            if (n <= 1)
                Advance(n);
            else
                Complete();
            break;
        case 3:
            if (n <= 0)
                Advance(n);
            else
                Complete();
            break;
        case 4:
        case 5:
            // Completion happens only from step 0, but the step is set to 0 whatever it was.
            if (n == 0) Complete();
            task = 0;
            Prefs::SetInt("Task", 0);
            break;
        default: break;  // the road-building levels keep their own stages
    }
}

// Runs every frame. The scan stops at the first child still active, and the job is reported once
// countMarkers equals the number of children. An area with no children never reports, because the
// loop body does not run.
void GameControllerOfTrainTrack::TaskChecker() {
    if (!RoughAreaObj) return;
    Transform* area = RoughAreaObj->transform();
    const int markers = area->childCount();
    for (int i = 0; i < markers; ++i) {
        if (area->GetChild(i)->gameObject()->activeInHierarchy()) break;
        if (countMarkers == markers) {
            Invoke("TaskHandler", kRoughAreaReportDelay);
            // Zeroing the count stops the same finish from being queued again, both later in this
            // loop and in following frames. With 4 children and a count of 4, the report goes out
            // at index 0 and indexes 1 to 3 no longer match.
            countMarkers = 0;
        }
    }
}

// ---- mines ------------------------------------------------------------------------------------

void GameControllerOfTrainTrack::PickBomb() {
    Pick = true;
}

void GameControllerOfTrainTrack::DropBomb() {
    Drop = true;
    // Every press counts, whether or not the worker's ray had a rock to plant on.
    if (Prefs::GetInt("SelectedLevel") < 6) {
        ++BombDropCount;
        // The test is for equality, so the third press queues the report once and a fourth does
        // not queue another. The marker count below works the same way with six presses.
        if (BombDropCount == kMinesToPlant) Invoke("TaskHandler", kMinesReportDelay);
    } else {
        ++countMarker;
        if (countMarker == kMarkersToPlant) Invoke("TaskCheckerForRoadConstruction", road::kMarkerCheckDelay);
    }
}

void GameControllerOfTrainTrack::ExplosionButton() {
    SetComponentEnabled<CameraShake>(MainCamera, true);
    // SmoothFollow has to stop first, or it would keep pulling the camera back to the worker while
    // it is being moved to the viewpoint.
    SetComponentEnabled<SmoothFollow>(MainCamera, false);
    SetActive(ExplodeButton, false);
    GameObject* follow = GameObject::Find("MainCamFollow");
    if (follow && MainCamera) {
        Transform* camera = MainCamera->transform();
        camera->SetParent(follow->transform(), true);
        // The camera is placed exactly on its new parent before the parent moves. It then has no
        // offset, so moving the parent to the explosion site carries the camera to that same
        // position and rotation.
        camera->SetPositionAndRotation(follow->transform()->position(), follow->transform()->rotation());
        if (ExplosiveSite) {
            follow->transform()->SetPositionAndRotation(ExplosiveSite->transform()->position(),
                                                        ExplosiveSite->transform()->rotation());
        }
    } else {
        Log::Warning("GameControllerOfTrainTrack: no \"MainCamFollow\" to watch the explosion from");
    }
    SetActive(BombParent, false);
    SetActiveAll(ExplosionParticles, true);
    if (auto* shake = ComponentOf<CameraShake>(MainCamera))
        shake->ShakeOnce(Magnitude, Roughness, 0.0f, FadeOutTime);
    SetActive(BigRocksParent, false);
    // The delay leaves time to watch the blast. This is the last step of level 0, so the call ends
    // in Complete.
    Invoke("TaskHandler", kExplosionReportDelay);
}

// ---- panels -----------------------------------------------------------------------------------

void GameControllerOfTrainTrack::Helper() {
    EnableText();
}

void GameControllerOfTrainTrack::EnableText() {
    SetActive(LevelInfoTextObj, true);
    if (auto* animator = ComponentOf<Animator>(TaskImage)) animator->SetBool("Helper", true);
}

void GameControllerOfTrainTrack::CloseHelper() {
    DisableText();
}

void GameControllerOfTrainTrack::DisableText() {
    SetActive(LevelInfoTextObj, false);
    SetActive(jobsPanel, true);
    if (auto* animator = ComponentOf<Animator>(TaskImage)) animator->SetBool("Helper", false);
}

// The usual target of the delayed hide. It also disables the sound source, which Announce and
// ShowStep enable again together with the text; DisableText leaves the source as it is.
void GameControllerOfTrainTrack::DeActiveText() {
    SetActive(jobsPanel, true);
    SetActive(LevelInfoTextObj, false);
    SetComponentEnabled<AudioSource>(LevelInfoTextObj, false);
}

void GameControllerOfTrainTrack::ShowInfo() {
    // countInfo is a two-state switch: 0 means hidden and 1 means shown, so each press flips the
    // panel.
    if (countInfo == 0) {
        SetActive(LevelInfoObj, true);
        countInfo = 1;
    } else {
        SetActive(LevelInfoObj, false);
        countInfo = 0;
    }
}

void GameControllerOfTrainTrack::ClosePanel() {
    StartRoutine(ClosePanelLater());
}

Routine GameControllerOfTrainTrack::ClosePanelLater() {
    co_await WaitForSeconds{kClosePanelDelay};
    SetActive(jobsPanel, false);
}

void GameControllerOfTrainTrack::ParticlesRock() {}

void GameControllerOfTrainTrack::ParticlesCutter() {}

// ---- work controls ----------------------------------------------------------------------------

void GameControllerOfTrainTrack::CarControlDeActive() {
    for (int slot = 0; slot < static_cast<int>(Vehicles.size()); ++slot) SetControl(slot, false);
}

void GameControllerOfTrainTrack::DeActiveControl() {
    CarControlDeActive();
}

// Swaps driving for working: the body is frozen, the work panel replaces the driving controls, and
// the button that opened it gives way to the one that leads back. CloseWorkControls undoes each of
// these changes and must get the same slot, panel and button.
void GameControllerOfTrainTrack::OpenWorkControls(int slot, const Ref<GameObject>& panel,
                                                  const Ref<GameObject>& button) {
    SetKinematic(slot, true);
    SetActive(panel, true);
    SetActive(VehicleControlButton, true);
    SetActive(VehicleControlsObj, false);
    SetActive(button, false);
}

void GameControllerOfTrainTrack::CloseWorkControls(int slot, const Ref<GameObject>& panel,
                                                   const Ref<GameObject>& button) {
    SetKinematic(slot, false);
    SetActive(panel, false);
    SetActive(VehicleControlButton, false);
    SetActive(VehicleControlsObj, true);
    SetActive(button, true);
}

void GameControllerOfTrainTrack::CrushOn() {
    // A trigger collider reports contact without blocking, so the drill can sink into a rock
    // instead of being pushed off it. Closing the work controls does not turn it solid again.
    if (auto* drill = ComponentOf<CapsuleCollider>(CrusherObj)) drill->isTrigger = true;
    OpenWorkControls(kRockBreaker, CrushControl, CrusherButton);
}

void GameControllerOfTrainTrack::BladerControlling() {
    OpenWorkControls(kBlader, BladeerControl, BladerButton);
}

void GameControllerOfTrainTrack::TruckBackControl() {
    OpenWorkControls(kTruck, TruckLifterControl, TruckLiftButton);
}

void GameControllerOfTrainTrack::ExcavatorControlling() {
    OpenWorkControls(kExcavator, ExcavatorControl1, ExcavatorControlButton);
    // The excavator has two work panels open at once. The second is the hook version only in task
    // 1 of level 0 and ExcavatorControl2 otherwise.
    SetActive(LevelCheck == 0 && task == 1 ? ExcavatorControlHook : ExcavatorControl2, true);
}

void GameControllerOfTrainTrack::LifterControlling() {
    OpenWorkControls(kExcavator, CrushControl, CrusherButton);
}

// Returns to driving by matching the current machine's object name, so renaming one of these
// objects in the scene would leave its work panel open and its body frozen. A machine with any
// other name is left alone.
void GameControllerOfTrainTrack::VehicleControlling() {
    if (!CurrentVehicle) return;
    const std::string& name = CurrentVehicle->name;
    if (name == "RockBreaker") CloseWorkControls(kRockBreaker, CrushControl, CrusherButton);
    if (name == "Truck") CloseWorkControls(kTruck, TruckLifterControl, TruckLiftButton);
    if (name == "Excavator") {
        CloseWorkControls(kExcavator, ExcavatorControl1, ExcavatorControlButton);
        // Either second panel may have been opened, so both are hidden without checking which.
        SetActive(ExcavatorControl2, false);
        SetActive(ExcavatorControlHook, false);
    }
    if (name == "Blading") CloseWorkControls(kBlader, BladeerControl, BladerButton);
}

void GameControllerOfTrainTrack::CrusherControlOn() {
    CrusherRotate = true;
    // The sound is looked up by object name on each press. If there is no "Driller", the crusher
    // still turns, only silently.
    if (GameObject* driller = GameObject::Find("Driller")) {
        if (auto* sound = driller->GetComponent<AudioSource>()) sound->Play();
    }
}

void GameControllerOfTrainTrack::CrusherControlOff() {
    CrusherRotate = false;
    if (GameObject* driller = GameObject::Find("Driller")) {
        if (auto* sound = driller->GetComponent<AudioSource>()) sound->Stop();
    }
}

void GameControllerOfTrainTrack::BladerOn() {
    BladerRotate = true;
}

void GameControllerOfTrainTrack::BladerOff() {
    BladerRotate = false;
}

// ---- an entered machine's controls -------------------------------------------------------------

namespace {
// Passes this controller's slot numbers to the shared enter and exit code. The values are
// positional, so their order has to follow the fields of entered::Slots.
constexpr entered::Slots kSlots{GameControllerOfTrainTrack::kExcavator,
                                GameControllerOfTrainTrack::kRoadRoller,
                                GameControllerOfTrainTrack::kLevelerRipper};
}  // namespace

void GameControllerOfTrainTrack::ExcavatorControl() {
    entered::ExcavatorControl(*this, kSlots);
}

void GameControllerOfTrainTrack::DumpTruckControl() {
    entered::DumpTruckControl(*this);
}

void GameControllerOfTrainTrack::LevelRipperControl() {
    entered::LevelRipperControl(*this);
}

void GameControllerOfTrainTrack::MoveCarControlActive() {
    entered::MoveCarControlActive(*this, kSlots);
}

// ---- getting in and out -----------------------------------------------------------------------

void GameControllerOfTrainTrack::EnterCharacter() {
    entered::EnterCharacter(*this, kSlots);
}

void GameControllerOfTrainTrack::ExitCharacter() {
    entered::ExitCharacter(*this);
}

// ---- cameras ----------------------------------------------------------------------------------

void GameControllerOfTrainTrack::ChangeCam() {
    entered::ChangeCam(*this);
}

// Toggles between follow and aim view. The flags are set before the call because each function
// returns at once unless its own flag is true. From the aim view, FollowCam is false, so the
// second branch goes back to follow.
void GameControllerOfTrainTrack::CameraChange() {
    if (FollowCam && !AimCam) {
        FollowCam = false;
        AimCam = true;
        AimCamFuncion();
    } else if (!FollowCam) {
        FollowCam = true;
        AimCam = false;
        FollowCamFunction();
    }
}

// Enables one camera and disables the other in the same call, so the two never compete for the
// camera's position; AimCamFuncion does the reverse.
void GameControllerOfTrainTrack::FollowCamFunction() {
    if (!FollowCam) return;
    SetComponentEnabled<VehicleFollowCamera>(MainCamera, true);
    SetComponentEnabled<DragMouseOrbit>(MainCamera, false);
}

void GameControllerOfTrainTrack::AimCamFuncion() {
    if (!AimCam) return;
    SetComponentEnabled<VehicleFollowCamera>(MainCamera, false);
    SetComponentEnabled<DragMouseOrbit>(MainCamera, true);
}

// Enables the follow camera whatever the flags say, and changes neither the flags nor the orbit
// camera.
void GameControllerOfTrainTrack::ActiveFollowCam() {
    SetComponentEnabled<VehicleFollowCamera>(MainCamera, true);
}

void GameControllerOfTrainTrack::OrbitCamOn() {
    ObitCamCheck = true;
}

void GameControllerOfTrainTrack::OrbitCamOff() {
    ObitCamCheck = false;
}

}  // namespace gw
