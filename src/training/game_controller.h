#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "training/level_info.h"

namespace gw {

class CarController;
class GameObject;
class Text;
class Timer;

/// Runs the training scene: keeps the chosen lesson and excavator, sets the lesson up, and serves
/// the lesson's checkpoints, the level timer and the on-screen buttons (objective panel,
/// completion, failure, time up, engine start, drive and arm modes, cameras, reset, coins).
class GameController : public Behaviour {
public:
    /// The scene's controller, set when it is created (before any component starts).
    static inline Ref<GameController> Instance;

    std::vector<LevelInfo> levelsInfo;      ///< the lessons, by lesson number from 0
    std::vector<Ref<GameObject>> vehicles;  ///< the excavator models, by vehicle number from 0
    Ref<Timer> TimeController;              ///< the level countdown
    Ref<GameObject> StartEngineBtnForL1;    ///< starts the engine with the arm joysticks
    Ref<GameObject> StartEngineBtnForL2;    ///< second start button, shown by the intro in lesson 1
    Ref<GameObject> AnimObjForL1;           ///< intro animation hidden by StartEngineNowForL1
    Ref<GameObject> AnimBGForL1;
    Ref<GameObject> AnimObjForL2;  ///< intro animation hidden by StartEngineNow in lesson 0
    Ref<GameObject> AnimBGForL2;
    Ref<GameObject> CamChangeForL2;          ///< switches to the follow camera and the driving controls
    Ref<GameObject> StartEngineBtn;          ///< the ordinary start-engine button
    Ref<GameObject> ExcavatorControl1;       ///< first arm joystick
    Ref<GameObject> ExcavatorControl2;       ///< second arm joystick
    Ref<GameObject> VehicleControlButton;    ///< back to driving
    Ref<GameObject> VehicleControlsObj;      ///< the driving controls
    Ref<GameObject> ExcavatorControlButton;  ///< over to arm control
    Ref<GameObject> BlackOut;     ///< flash overlay: each activation plays one flash, then it hides
    Ref<GameObject> ScoreObj;     ///< the coin score display
    Ref<GameObject> TimerObj;     ///< the timer display
    Ref<GameObject> CamButton;    ///< the camera-cycle button
    Ref<GameObject> MainCamera;   ///< follow camera: a VehicleFollowCamera and a DragMouseOrbit
    Ref<GameObject> InnerCamera;  ///< cab (aim) camera with the scene's audio listener
    Ref<GameObject> SideCamera;   ///< side camera with a DragMouseOrbit
    Ref<GameObject> ExcavatorBody;
    Ref<GameObject> ExcavatorForeArm;
    Ref<GameObject> ExcavatorArm;
    Ref<GameObject> ExcavatorHand;      ///< the bucket
    Ref<GameObject> ExcavatorHook;      ///< the hook
    Ref<GameObject> ExcavatorChainL;    ///< left track; its animator runs while the machine moves
    Ref<GameObject> ExcavatorChainR;    ///< right track
    Ref<GameObject> Exc_LevelFail_Col;  ///< the level-fail collider, live in lesson 0 only
    Ref<GameObject> Exc_TrenchBoxTrigger;
    Ref<GameObject> Exc_L6_CoinsTrigger;
    Ref<Text> TotalScoreText;         ///< shows TotalScore
    Ref<Text> ObjectiveText;          ///< the objective; its object carries the TextAppearence typewriter
    Ref<GameObject> ObjectiveScreen;  ///< the panel holding ObjectiveText
    Ref<GameObject> ProgressObj;      ///< the box of the progress count, shown while there is one
    Ref<Text> ProgressText;           ///< the count of a counted task ("2 of 3")
    Ref<GameObject> timeUpScreen;
    Ref<GameObject> GameCompleteScreen;  ///< kept for the scene; completion goes to the screens handler
    Ref<GameObject> GameFailedScreen;
    LevelInfo selectedLevelInfo;      ///< the chosen lesson's entry, set at start
    Ref<GameObject> selectedVehicle;  ///< the chosen excavator, set at start
    int TotalScore = 0;               ///< the player's coins while the scene runs (stored every frame)
    int levelNo = 0;                  ///< the chosen lesson, from 0
    int vehicleNo = 0;                ///< the chosen vehicle, from 0
    bool FollowCam = true;            ///< camera cycle: the follow camera is selected
    bool AimCam = false;              ///< camera cycle: the cab camera is selected
    bool SideCam = false;             ///< camera cycle: the side camera is selected

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- start-up steps ----
    void initObjective();
    void initLevels();
    void initVehicle();
    void initTimer();

    // ---- objective panel ----
    /// Shows `Str` on the objective panel; hidden by the earliest "hideObjective" due (10 s here).
    void showObjective(std::string Str);
    void hideObjective();
    void CloseObjective();
    /// Shows the last objective again for 3 s, unless the panel is up already.
    void showInfo();
    /// Shows `text` as the lesson's progress count until it changes; an empty text hides the box.
    void ShowProgress(std::string text);

    // ---- end of the lesson: the first of winning and losing holds, the other is ignored ----
    /// "Level Completed ...!!!", and the completion 3 s later.
    void GameComplete();
    /// The completion proper, unless the lesson was lost meanwhile.
    void GameCompleteNow();
    /// The failure screen 3 s later.
    void GameFailed();
    /// The failure screen now, unless the lesson was won already.
    void GameFailedNow();
    /// The countdown ran out: the game all but stops behind the time-up screen (unless won).
    void timeUp();
    /// Claims the win for a lesson whose completion follows later (a success step that completes
    /// after its own delay). False when the lesson has ended already.
    bool WinLesson();
    /// The lesson has been won or lost.
    bool LessonOver() const { return m_won || m_lost; }
    bool LessonWon() const { return m_won; }
    void IncreamentScore(int Score);

    // ---- engine and control modes ----
    void StartEngineNowForL1();
    void StartEngineNow();
    void ExcavatorControlsOn();
    void ExcavatorControlsOff();
    /// Puts the excavator back on its reset pose when it is slower than 30 km/h, and sends
    /// "ResetLesson" to every component of the kept lesson object (active or not), so each puts
    /// its own working state back (heaps, loads, steps that must go back). Nothing once the
    /// lesson has ended.
    void ResetVehicle();
    /// From now on the reset puts the excavator on `pose` instead of the lesson's start pose (a
    /// step that holds the machine in place, such as parking, keeps it there).
    void SetResetPose(const Vector3& position, const Quaternion& rotation);

    // ---- cameras: follow -> cab -> side -> follow ----
    void CameraChange();
    void CamChangeL2();
    void FollowCamFunction();
    void AimCamFuncion();
    void SideCamFuncion();

private:
    CarController* SelectedCar() const;
    /// The chosen excavator's reported speed in km/h (0 without a car controller).
    float SelectedSpeed() const;
    void SetSelectedKinematic(bool kinematic) const;
    void SetInnerListener(bool enabled) const;

    bool m_won = false;
    bool m_lost = false;
    bool m_hasResetPose = false;
    Vector3 m_resetPosition;
    Quaternion m_resetRotation;
};

}  // namespace gw
