/*
 * Sets up the chosen training lesson and excavator, then answers calls from the lesson's steps,
 * timer and buttons. Start turns stored numbers into table entries, keeps one lesson and one
 * machine, destroys the others, and ends with switches particular to some lesson numbers. After
 * that, control comes in through separate calls which mostly show and hide scene objects, skipping
 * empty references. Winning and losing meet in m_won and m_lost, which the ending methods check
 * before acting. Delayed steps are invoked by method name, so renaming such a method means
 * changing its string too.
 */
#include "training/game_controller.h"

#include <string>

#include "app/gameplay_screens_handler.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "shell/ad_initializer.h"
#include "training/text_appearence.h"
#include "training/timer.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw {

namespace {

constexpr float kObjectiveSeconds = 10.0f;
constexpr float kInfoSeconds = 3.0f;
constexpr float kCompleteDelay = 3.0f;
constexpr float kFailDelay = 3.0f;
constexpr float kTimeUpTimeScale = 0.001f;
constexpr float kResetSpeedLimit = 30.0f;   ///< km/h: faster machines are not put back
constexpr float kTrackSpeed = 3.0f;         ///< km/h: the tracks animate above it
// 7200 / 60 = 120 seconds. Start writes this value to the clock and initTimer passes the same one
// to StartTimer, so the time shown before the engine starts matches the countdown.
constexpr float kCoinLessonTime = 7200.0f;  ///< sixtieths of a second: two minutes
constexpr const char* kCompletedText = "Level Completed ...!!!";

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetComponentEnabled(const Ref<GameObject>& object, bool enabled) {
    if (!object) return;
    if (auto* component = object->GetComponent<T>()) component->SetEnabled(enabled);
}

// Does nothing when either the vehicle or the pose is missing, so a lesson without a start pose
// leaves the machine where the scene put it.
void PlaceOn(GameObject* vehicle, const Ref<Transform>& pose) {
    if (!vehicle || !pose) return;
    vehicle->transform()->SetPosition(pose->position());
    vehicle->transform()->SetRotation(pose->rotation());
}

/// A stored number that has no entry in its table plays entry 0 rather than reading past it.
int CheckedIndex(int stored, std::size_t count, const char* what) {
    // With 3 entries, a stored 2 is returned as it is, while 3 or -1 gives 0. Only the returned
    // number changes; the stored setting is not rewritten here. The caller must make sure the
    // table has an entry 0.
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
    Log::Warning(std::string("GameController: ") + what + " " + std::to_string(stored) +
                 " has no entry in the scene (" + std::to_string(count) + " entries); using 0");
    return 0;
}

}  // namespace

void GameController::Awake() {
    Instance = this;
}

void GameController::Start() {
    levelNo = Prefs::GetInt("SelectedTrainingLevel", 0);
    vehicleNo = Prefs::GetInt("SelectedVehicleNum", 0);
    // Must be loaded before the first Update, which writes TotalScore back under the same key and
    // would otherwise store 0 over the player's coins.
    TotalScore = Prefs::GetInt("TotalCoins", 0);
    if (TotalScoreText) TotalScoreText->text = std::to_string(TotalScore);
    // An empty table skips the check, so levelNo can then hold any stored number. Later uses of
    // levelsInfo[levelNo] therefore need their own guard.
    if (!levelsInfo.empty()) levelNo = CheckedIndex(levelNo, levelsInfo.size(), "lesson");
    if (!vehicles.empty()) vehicleNo = CheckedIndex(vehicleNo, vehicles.size(), "vehicle");

    const std::string lessonText = levelsInfo.empty() ? std::string() : levelsInfo[levelNo].levelObjText;
    if (ObjectiveText) {
        if (auto* typewriter = ObjectiveText->gameObject()->GetComponent<TextAppearence>()) {
            typewriter->fullText = lessonText;
        }
    }

    // Common starting state for all lessons. The lesson blocks further down override parts of it,
    // so they have to come after these lines.
    SetActive(InnerCamera, false);
    SetActive(BlackOut, false);
    SetActive(StartEngineBtnForL1, false);
    SetActive(StartEngineBtn, true);
    SetActive(Exc_LevelFail_Col, false);
    SetActive(Exc_TrenchBoxTrigger, false);
    SetActive(Exc_L6_CoinsTrigger, false);
    SetActive(TimerObj, false);
    SetActive(ScoreObj, false);

    // initLevels must run before initVehicle: it fills selectedLevelInfo, whose playerPos is where
    // initVehicle places the machine.
    initObjective();
    initLevels();
    initVehicle();

    if (levelNo == 0) {
        SetActive(InnerCamera, true);
        for (const Ref<GameObject>* off :
             {&MainCamera, &SideCamera, &StartEngineBtnForL1, &StartEngineBtn, &VehicleControlButton,
              &VehicleControlsObj, &ExcavatorControlButton}) {
            SetActive(*off, false);
        }
        SetActive(Exc_LevelFail_Col, true);
        // The machine is held still in this lesson until StartEngineNow releases it. The cab
        // camera's listener is likewise off until the engine start turns it on.
        SetSelectedKinematic(true);
        SetInnerListener(false);
    }
    if (levelNo == 1) {
        SetActive(ExcavatorHand, false);
        SetActive(InnerCamera, true);
        for (const Ref<GameObject>* off : {&MainCamera, &SideCamera, &StartEngineBtn, &VehicleControlButton,
                                           &VehicleControlsObj, &ExcavatorControlButton}) {
            SetActive(*off, false);
        }
        SetSelectedKinematic(true);
        SetInnerListener(false);
    }
    if (levelNo == 3) {
        SetActive(ExcavatorHand, false);
        SetActive(Exc_TrenchBoxTrigger, true);
    }
    if (levelNo == 4) {
        SetActive(ExcavatorHand, true);
        SetActive(ExcavatorHook, false);
    }
    if (levelNo == 5) {
        SetActive(Exc_L6_CoinsTrigger, true);
        // The clock shows the full two minutes and starts with the engine.
        if (TimeController) TimeController->CurrentTime = kCoinLessonTime;
        SetActive(TimerObj, true);
        SetActive(ScoreObj, true);
    }
    // Comes last so that it has the final say on bucket and hook: a collecting lesson ends up with
    // the hook even if a block above showed the bucket.
    if (selectedLevelInfo.isCollectingObjects) {
        SetActive(ExcavatorHand, false);
        SetActive(ExcavatorHook, true);
    }
}

void GameController::initObjective() {
    SetActive(ObjectiveScreen, true);
    if (ObjectiveText && !levelsInfo.empty()) ObjectiveText->text = levelsInfo[levelNo].levelObjText;
    Invoke("hideObjective", kObjectiveSeconds);
}

// selectedLevelInfo is a copy of the entry, so later changes to levelsInfo do not reach it. With
// an empty table it keeps its default contents.
void GameController::initLevels() {
    for (std::size_t i = 0; i < levelsInfo.size(); ++i) {
        if (static_cast<int>(i) == levelNo) {
            SetActive(levelsInfo[i].levelObject, true);
            selectedLevelInfo = levelsInfo[i];
        } else if (levelsInfo[i].levelObject) {
            GameObject::Destroy(levelsInfo[i].levelObject.Get());
        }
    }
}

void GameController::initVehicle() {
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (static_cast<int>(i) == vehicleNo) {
            selectedVehicle = vehicles[i];
            // Placed while still to be activated, so a machine that starts inactive is already at
            // the lesson's pose when it comes alive.
            PlaceOn(selectedVehicle.Get(), selectedLevelInfo.playerPos);
            SetActive(selectedVehicle, true);
        } else if (vehicles[i]) {
            GameObject::Destroy(vehicles[i].Get());
        }
    }
}

void GameController::initTimer() {
    if (TimeController) TimeController->StartTimer(kCoinLessonTime);
}

void GameController::Update() {
    // Storing every frame means code that changes TotalScore need not save it.
    Prefs::SetInt("TotalCoins", TotalScore);
    if (TotalScoreText) TotalScoreText->text = std::to_string(TotalScore);
    // Strictly above the limit: at exactly 3 km/h the track animators are off.
    const bool tracksRun = SelectedSpeed() > kTrackSpeed;
    SetComponentEnabled<Animator>(ExcavatorChainL, tracksRun);
    SetComponentEnabled<Animator>(ExcavatorChainR, tracksRun);
}

void GameController::showObjective(std::string Str) {
    SetActive(ObjectiveScreen, true);
    if (ObjectiveText) ObjectiveText->text = std::move(Str);
    Invoke("hideObjective", kObjectiveSeconds);
}

void GameController::hideObjective() {
    Time::timeScale = 1.0f;
    SetActive(ObjectiveScreen, false);
}

void GameController::CloseObjective() {
    hideObjective();
}

// Relies on ObjectiveText still holding the last text. Returning early when the panel is up also
// avoids queuing another hide.
void GameController::showInfo() {
    if (!ObjectiveScreen || ObjectiveScreen->activeSelf()) return;
    ObjectiveScreen->SetActive(true);
    Invoke("hideObjective", kInfoSeconds);
}

void GameController::ShowProgress(std::string text) {
    // Taken before the text is moved from below, since a moved-from string can no longer tell
    // whether there was a count. The comparisons that follow leave the label and box untouched
    // when nothing changed.
    const bool shown = !text.empty();
    if (ProgressText && ProgressText->text != text) ProgressText->text = std::move(text);
    if (ProgressObj && ProgressObj->activeSelf() != shown) ProgressObj->SetActive(shown);
}

// A step that has already claimed the win through WinLesson gets nothing from this call and must
// bring about GameCompleteNow itself.
void GameController::GameComplete() {
    // Reported again (a later load, a second drop): the first report's completion stands.
    if (m_won) return;
    // WinLesson also returns true for a win already claimed, so without the check above every
    // repeated report would queue another completion.
    if (!WinLesson()) return;
    showObjective(kCompletedText);
    Invoke("GameCompleteNow", kCompleteDelay);
}

void GameController::GameCompleteNow() {
    if (m_lost) return;
    m_won = true;
    GameplayScreensHandler::LevelDidCompleted();
}

// Asking again after a win still gives true; only a loss, or a level the screens handler calls
// over before any claim here, gives false.
bool GameController::WinLesson() {
    if (m_lost || GameplayScreensHandler::LevelIsOver()) return false;
    if (m_won) return true;
    m_won = true;
    return true;
}

// Does not set m_lost, so a win claimed during the 3 s delay still counts and GameFailedNow then
// does nothing.
void GameController::GameFailed() {
    if (LessonOver()) return;
    Invoke("GameFailedNow", kFailDelay);
}

void GameController::GameFailedNow() {
    if (m_won || GameplayScreensHandler::LevelIsOver()) return;
    // False when timeUp or an earlier failure has already recorded the loss, so the shell is told
    // once.
    const bool first = !m_lost;
    m_lost = true;
    // Several failures reported within the delay each queue a call; the first to run drops the
    // rest.
    CancelInvoke("GameFailedNow");
    SetActive(GameFailedScreen, true);
    if (first) AdInitializer::ShowGameFaillScreenAdd();
}

void GameController::timeUp() {
    if (m_won) return;
    const bool first = !m_lost;
    m_lost = true;
    Time::timeScale = kTimeUpTimeScale;
    SetActive(timeUpScreen, true);
    // Out of time is a lesson lost, not one finished: the shell hears a failure (once).
    if (first) AdInitializer::ShowGameFaillScreenAdd();
}

// The sum stops at the limits of int instead of wrapping. Update shows and stores the new total.
void GameController::IncreamentScore(int Score) {
    TotalScore = SaturatingAdd(TotalScore, Score);
}

// Leaves the body kinematic if Start made it so: the arm joysticks come up, but the machine itself
// stays put.
void GameController::StartEngineNowForL1() {
    SetActive(BlackOut, true);
    SetInnerListener(true);
    SetActive(StartEngineBtnForL1, false);
    SetActive(AnimObjForL1, false);
    SetActive(AnimBGForL1, false);
    if (CarController* car = SelectedCar()) car->ToggleEngine();
    SetActive(ExcavatorControl1, true);
    SetActive(ExcavatorControl2, true);
}

void GameController::StartEngineNow() {
    SetActive(BlackOut, true);
    SetActive(StartEngineBtn, false);
    SetActive(ExcavatorControlButton, true);
    SetActive(VehicleControlsObj, true);
    SetInnerListener(true);
    if (CarController* car = SelectedCar()) {
        // Cleared first so that the toggle starts from "not running" and a second press does not
        // switch the engine off.
        car->engineRunning = false;
        car->ToggleEngine();
    }
    SetSelectedKinematic(false);
    // The isRunning check keeps another press from giving the player a fresh two minutes.
    if (levelNo == 5 && TimeController && !TimeController->isRunning) initTimer();
    // Must follow the general part, because it hides the controls shown just above. CamChangeL2
    // brings the driving controls and camera button back.
    if (levelNo == 0) {
        SetActive(AnimObjForL2, false);
        SetActive(AnimBGForL2, false);
        SetActive(CamChangeForL2, true);
        SetActive(CamButton, false);
        SetActive(VehicleControlsObj, false);
        SetActive(ExcavatorControlButton, false);
    }
}

void GameController::ExcavatorControlsOn() {
    // A kinematic body is not moved by forces, so the machine stands firm while the arm works.
    // ExcavatorControlsOff releases it again.
    SetSelectedKinematic(true);
    SetActive(ExcavatorControl1, true);
    SetActive(ExcavatorControl2, true);
    SetActive(VehicleControlButton, true);
    SetActive(VehicleControlsObj, false);
    SetActive(ExcavatorControlButton, false);
}

void GameController::ExcavatorControlsOff() {
    SetSelectedKinematic(false);
    SetActive(ExcavatorControlButton, true);
    SetActive(VehicleControlButton, false);
    SetActive(VehicleControlsObj, true);
    SetActive(ExcavatorControl1, false);
    SetActive(ExcavatorControl2, false);
}

void GameController::ResetVehicle() {
    if (LessonOver()) return;
    // At exactly 30 km/h the reset is refused. Without a car controller the speed reads 0, so the
    // reset goes ahead.
    if (SelectedSpeed() >= kResetSpeedLimit) return;
    const bool hasEntry = levelNo >= 0 && static_cast<std::size_t>(levelNo) < levelsInfo.size();
    if (m_hasResetPose && selectedVehicle) {
        selectedVehicle->transform()->SetPosition(m_resetPosition);
        selectedVehicle->transform()->SetRotation(m_resetRotation);
    } else if (hasEntry) {
        PlaceOn(selectedVehicle.Get(), levelsInfo[levelNo].playerPos);
    } else {
        return;
    }
    if (selectedVehicle) {
        if (auto* body = selectedVehicle->GetComponent<Rigidbody>()) {
            // Moving the transform does not stop the body; without this it would carry its old
            // motion on from the reset pose.
            body->SetVelocity(Vector3{});
            body->SetAngularVelocity(Vector3{});
        }
    }
    // Inactive objects must be reached as well: a dug-out DugHeap hides its own object and shows
    // it again in ResetLesson.
    if (GameObject* lessonObject = hasEntry ? levelsInfo[levelNo].levelObject.Get() : nullptr)
        lessonObject->BroadcastMessage("ResetLesson", {}, true);
}

void GameController::SetResetPose(const Vector3& position, const Quaternion& rotation) {
    m_hasResetPose = true;
    m_resetPosition = position;
    m_resetRotation = rotation;
}

// The flags go follow, cab, side, follow; "neither follow nor cab" stands for side. They are set
// before the camera method is called because each method returns at once unless its own flag is
// true.
void GameController::CameraChange() {
    if (FollowCam && !AimCam) {
        FollowCam = false;
        AimCam = true;
        SideCam = false;
        AimCamFuncion();
    } else if (!FollowCam && !AimCam) {
        FollowCam = true;
        AimCam = false;
        SideCam = false;
        FollowCamFunction();
    } else if (AimCam && !FollowCam) {
        FollowCam = false;
        AimCam = false;
        SideCam = true;
        SideCamFuncion();
    }
}

void GameController::CamChangeL2() {
    // Takes effect only while FollowCam is true, its starting value. Start shows the cab camera in
    // lesson 0 without changing the flags, so the switch works from there.
    FollowCamFunction();
    SetActive(ExcavatorControlButton, false);
    SetActive(VehicleControlButton, false);
    SetActive(CamChangeForL2, false);
    SetActive(VehicleControlsObj, true);
    SetActive(CamButton, true);
}

void GameController::FollowCamFunction() {
    if (!FollowCam) return;
    SetActive(InnerCamera, false);
    SetActive(SideCamera, false);
    SetActive(MainCamera, true);
    SetComponentEnabled<VehicleFollowCamera>(MainCamera, true);
    SetComponentEnabled<DragMouseOrbit>(MainCamera, false);
}

void GameController::AimCamFuncion() {
    if (!AimCam) return;
    SetActive(InnerCamera, true);
    SetActive(MainCamera, false);
    SetActive(SideCamera, false);
}

void GameController::SideCamFuncion() {
    if (!SideCam) return;
    SetActive(InnerCamera, false);
    SetActive(MainCamera, false);
    SetActive(SideCamera, true);
    SetComponentEnabled<DragMouseOrbit>(SideCamera, true);
}

CarController* GameController::SelectedCar() const {
    return selectedVehicle ? selectedVehicle->GetComponent<CarController>() : nullptr;
}

float GameController::SelectedSpeed() const {
    const CarController* car = SelectedCar();
    return car ? car->speed : 0.0f;
}

void GameController::SetSelectedKinematic(bool kinematic) const {
    if (!selectedVehicle) return;
    if (auto* body = selectedVehicle->GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

void GameController::SetInnerListener(bool enabled) const {
    SetComponentEnabled<AudioListener>(InnerCamera, enabled);
}

}  // namespace gw
