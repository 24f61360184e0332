#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Button;
class CarController;
class GameObject;
class GameplayScreensHandler;
class Routine;
class Text;
class Transform;

/// Runs the construction scene ("Gameplay"): keeps the chosen level object, hands the player the
/// machine each task of the train-track levels (0 to 5) needs, advances the tasks as the work-site
/// components report them, and ends the level through the gameplay screens. It also serves the
/// on-screen buttons: the machines' driving and work controls, getting in and out of machines,
/// the cameras, the mines and their explosion, and the instruction, hint and info panels.
///
/// The work-site and character components reach it only through `instance`.
class GameControllerOfTrainTrack : public Behaviour {
public:
    /// Machine slots of `Vehicles`.
    enum Slot : int {
        kRockBreaker = 0,
        kExcavator = 1,
        kRoadRoller = 2,
        kTruck = 3,
        kBlader = 4,
        kDumpTruck = 5,
        kLevelerRipper = 6,
    };

    std::vector<Ref<GameObject>> Vehicles;    ///< the machines, by slot (at least 7)
    std::vector<Ref<GameObject>> Levels;      ///< one level object per level number, each with a JobsHandler
    std::vector<Ref<GameObject>> Rocks;       ///< kept for the scene
    std::vector<Ref<GameObject>> smallRocks;  ///< kept for the scene
    std::vector<Ref<GameObject>> RailwayTracks;       ///< track pieces shown for the track-throwing task
    std::vector<Ref<GameObject>> ExplosionParticles;  ///< explosion effects shown when the mines go off
    Ref<GameObject> CrusherObj;                       ///< the rock breaker's drill (a capsule collider)
    Ref<GameObject> ExcavatorHand;                    ///< the excavator's bucket
    Ref<GameObject> ExcavatorHook;                    ///< the excavator's hook
    Ref<GameObject> Blader1;                          ///< kept for the scene
    Ref<GameObject> Blader2;                          ///< kept for the scene
    Ref<GameObject> CrusherButton;                    ///< opens the rock breaker's work controls
    Ref<GameObject> BladerButton;                     ///< opens the blader's work controls
    Ref<GameObject> LifterButton;                     ///< kept for the scene
    Ref<GameObject> TruckLiftButton;                  ///< opens the truck's lift controls
    Ref<GameObject> VehicleControlButton;             ///< back from work controls to driving
    Ref<GameObject> TruckLifterControl;               ///< the truck's lift panel
    Ref<GameObject> ExcavatorControl1;                ///< excavator arm panel, always opened
    Ref<GameObject> ExcavatorControl2;                ///< excavator arm panel for the bucket
    Ref<GameObject> ExcavatorControlHook;             ///< excavator arm panel for the hook
    Ref<GameObject> ExcavatorControlButton;           ///< opens the excavator's work controls
    Ref<GameObject> VehicleControlsObj;               ///< the driving panel
    Ref<GameObject> CrushControl;                     ///< the rock breaker's work panel
    Ref<GameObject> BladeerControl;                   ///< the blader's work panel
    Ref<GameObject> ExcavatorPosition;                ///< kept for the scene
    Ref<GameObject> CurrentVehicle;                   ///< the machine the work-control switches act on
    Ref<GameObject> MainCamera;         ///< VehicleFollowCamera, DragMouseOrbit, SmoothFollow, CameraShake
    Ref<Text> LevelInfoText;            ///< the instruction text
    Ref<GameObject> LevelInfoTextObj;   ///< the instruction panel; carries an AudioSource
    Ref<GameObject> LevelInfoObj;       ///< the information panel toggled by ShowInfo
    Ref<GameObject> AreaRailsOne;       ///< target area of the track-throwing task
    Ref<GameObject> AreaRailTwo;        ///< target area of the track-moving task
    Ref<GameObject> CharacterJoyStick;  ///< the walking joystick shown for the mines task
    Ref<GameObject> Character;          ///< the walking worker
    Ref<GameObject> ExplosionCollider;  ///< the safe zone the mines may be set off from
    Ref<GameObject> ExplodeButton;      ///< sets the mines off
    Ref<GameObject> ExplosiveSite;      ///< the pose the explosion is watched from
    Ref<GameObject> RoughAreaObj;       ///< parent of the rough-area markers
    Ref<GameObject> BigRocksParent;     ///< parent of the big rocks
    Ref<GameObject> BombParent;         ///< parent of the mines
    bool CrusherRotate = false;         ///< the drill spins
    bool BladerRotate = false;          ///< the blade spins
    bool ObitCamCheck = false;          ///< set by OrbitCamOn, cleared by OrbitCamOff
    bool Pick = false;                  ///< pick-up request, served by the worker's ray
    bool Drop = false;                  ///< drop request, served by the worker's ray
    float Magnitude = 2.0f;             ///< explosion camera shake
    float Roughness = 10.0f;            ///< explosion camera shake
    float FadeOutTime = 5.0f;           ///< s, explosion camera shake
    int LevelCheck = 0;                 ///< the level number in play
    int currentTask = 0;                ///< copy of `task` after each advance
    int countMarkers = 0;               ///< rough-area markers rolled (raised by RemovePatch)
    int BombDropCount = 0;              ///< presses of the mine drop button in levels 0 to 5
    bool MarkersConfirm = false;        ///< kept for the scene
    /// Kept for the scene; the screens are reached through GameplayScreensHandler::Instance.
    static inline Ref<GameplayScreensHandler> Instance;
    bool FollowCam = true;             ///< camera cycle: the follow camera is selected
    bool AimCam = false;               ///< camera cycle: the orbit camera is selected
    bool selectTaskByChoice = false;   ///< test option: start at task `taskNo`
    int taskNo = 0;                    ///< the start task of the test option
    bool selectLevelByChoice = false;  ///< test option: play level `levelCheck`
    int levelCheck = 0;                ///< the level of the test option
    bool deleteAllStoredKeys = false;  ///< test option: clear the settings store at start
    std::vector<Ref<GameObject>>
        deactivateExacavatorControls;  ///< excavator work controls hidden when another machine takes over
    std::vector<Ref<GameObject>> task1ActivateForlevel2;  ///< shown for the gravel-tipping task (at least 2)
    /// The scene's controller, set when it is created (before any component starts).
    static inline Ref<GameControllerOfTrainTrack> instance;
    std::vector<Ref<GameObject>> ExcavationArea;   ///< road-building levels: the areas to dig
    std::vector<Ref<GameObject>> MarkerPointsObj;  ///< road-building levels: marker point parents
    Ref<GameObject> Markers;                       ///< road-building levels: the markers to plant
    Ref<GameObject> CharacterControl;              ///< kept for the scene
    Ref<GameObject> TruckControl;                  ///< entered truck's work panel
    Ref<GameObject> LevelRipControl;               ///< entered leveler/ripper's work panel
    Ref<GameObject> MoveCarControl;                ///< entered machine's driving panel
    Ref<GameObject> ExcavationButton;              ///< entered excavator: opens its arm panels
    Ref<GameObject> TruckButton;                   ///< entered truck: opens its work panel
    Ref<GameObject> MovingVehicleButton;           ///< entered machine: back to driving
    Ref<GameObject> LevelRiprringButton;           ///< entered leveler/ripper: opens its work panel
    Ref<GameObject> JoystickCharacter;             ///< the walking joystick
    Ref<GameObject> DrivingCanvas;                 ///< the driving interface
    Ref<GameObject> TaskImage;                     ///< the hint panel; its Animator has the bool "Helper"
    Ref<GameObject> CamChamgeButton;               ///< the camera-change button
    Ref<Text> TaskText;                            ///< kept for the scene
    Ref<Button> EnterButton;                       ///< gets into the remembered machine
    Ref<Button> ExitButton;                        ///< gets out of it
    bool ExitVehicle = false;                      ///< the player has left a machine (never cleared)
    bool EnterVerhicle = false;                    ///< the player has entered a machine (never cleared)
    bool LevelingEnd = false;                      ///< road-building pass ends
    bool RollingEnd = false;
    bool RippingEnd = false;
    bool CamCheck = false;      ///< ChangeCam: the orbit camera is on
    bool MarkersBegin = false;  ///< road-building stage flags
    bool ConfirmMarkers = false;
    bool ExcavationConfirm = false;
    bool RippingConfirm = false;
    bool LevelingConfirm = false;
    bool RoadRollerConfirm = false;
    int countMarker = 0;        ///< road-building levels: presses of the drop button
    int DigCount = 0;           ///< road-building levels: digs counted
    int task = 0;               ///< the current task of levels 0 to 5
    int countInfo = 0;          ///< ShowInfo: 1 while the information panel is shown
    Ref<GameObject> jobsPanel;  ///< the jobs panel

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- tasks of levels 0 to 5 ----
    /// Sets up the task in play: current machine, controls, cameras and instruction.
    void VehicleHandler();
    /// The task in play is done: the next task, or the level's completion.
    void TaskHandler();
    /// The rough-area check: reports 0.5 s after the last marker has been rolled.
    void TaskChecker();
    /// Names a step the task in play still needs (its work counted, a finish still to reach) on
    /// the instruction panel.
    void ShowStep(const std::string& text);

    // ---- mines ----
    void ExplosionButton();
    void PickBomb();
    void DropBomb();

    // ---- instruction, hint and info panels ----
    void Helper();
    void EnableText();
    void CloseHelper();
    void DisableText();
    void DeActiveText();
    void ShowInfo();
    void ClosePanel();
    /// Interface events that do nothing.
    void ParticlesRock();
    void ParticlesCutter();

    // ---- work controls of machines handed over by the task ----
    void CarControlDeActive();
    void DeActiveControl();
    void CrushOn();
    void BladerControlling();
    void TruckBackControl();
    void ExcavatorControlling();
    void LifterControlling();
    void VehicleControlling();
    void CrusherControlOn();
    void CrusherControlOff();
    void BladerOn();
    void BladerOff();

    // ---- controls of an entered machine ----
    void ExcavatorControl();
    void DumpTruckControl();
    void LevelRipperControl();
    void MoveCarControlActive();
    void EnterCharacter();
    void ExitCharacter();

    // ---- cameras ----
    void ChangeCam();
    void CameraChange();
    void FollowCamFunction();
    void AimCamFuncion();
    void ActiveFollowCam();
    void OrbitCamOn();
    void OrbitCamOff();

    // ---- road-building levels (6 to 10) ----
    /// Shows the stage in play: the instruction, the jobs heading and its green dots; the stage's
    /// guidance follows 4 s later. Every confirmed stage applies in turn, so the latest one shows.
    void TaskSetter();
    /// The stage check: ends, in stage order, every stage whose condition already holds (markers
    /// planted, the third counted dig, the leveling, ripping and rolling passes through their gates).
    void TaskCheckerForRoadConstruction();
    /// Points the player to the stage's work: the marker arrows, the machine's indicator and the
    /// excavation area.
    void ArrowsEnableDisable();
    /// Scheduled "CompleteRoad": the finished road has been seen, the level completes.
    void CompleteRoad();
    void PickMarker();
    /// Asks the worker's ray to plant the carried marker; the stage check follows 1.5 s later.
    void DropMarker();

private:
    /// The player starts a road-building level on foot, with the markers at the level's spot.
    void BeginRoadBuilding();
    /// A train-track level keeps out of sight a machine parked by its work that it never hands over.
    void PutAwayUnusedMachines() const;
    /// One row of TaskSetter after the marker stage.
    void ShowRoadStage(const char* text, const char* heading, int lastGreenDot);
    /// The marker part of the stage check for the marker points of `level`.
    void CheckMarkerPoints(int level);
    /// Colours the current level's jobs heading and its dots up to `lastGreenDot`.
    void MarkJobs(const char* heading, int lastGreenDot) const;

    GameObject* Machine(int slot) const;
    CarController* Car(int slot) const;
    void SetControl(int slot, bool enabled) const;
    void SetKinematic(int slot, bool kinematic) const;
    void FocusOn(int slot) const;
    void CameraToExcavator() const;
    void Announce(const char* text, const char* heading, int lastGreenDot) const;
    void ExcavatorWith(bool hook);
    /// The road roller takes over for rolling the rough area.
    void HandRollerOver();
    /// The driving panel's key line, naming the work controls only for a machine that has them.
    void ShowDrivingKeys(bool workControls) const;
    /// A machine handed over by the task switches between driving and its work panel.
    void OpenWorkControls(int slot, const Ref<GameObject>& panel, const Ref<GameObject>& button);
    void CloseWorkControls(int slot, const Ref<GameObject>& panel, const Ref<GameObject>& button);
    void SetInstruction(const char* text) const;
    void SetUpLevel0(int step);
    void SetUpLevel1(int step);
    void SetUpLevel2(int step);
    void SetUpLevel3(int step);
    void Advance(int n);
    void Complete();
    Routine ClosePanelLater();

    mutable std::string m_drivingKeys;  ///< the driving panel's key line as the scene gives it
};

}  // namespace gw
