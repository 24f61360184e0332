#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Button;
class GameObject;
class Text;

/// Runs a road-building scene of its own: the same five stages as the road levels of the
/// train-track controller (plant the markers, dig, level, rip, roll), with its own level objects
/// numbered from 0, the instruction in `TaskText`, and the jobs panel of a level object that has
/// one marked as on the road levels. The marker stage ends when every marker point holds a marker,
/// counted by the stage check itself.
///
/// The worker's marker ray (RayCharacter2) reaches it through `instance`; the work area, the exit
/// gates and the worker report to it when the scene has no train-track controller.
class GameControllerRoadConstruction : public Behaviour {
public:
    /// Machine slots of `Vehicles`.
    enum Slot : int {
        kExcavator = 0,
        kRoadRoller = 1,
        kLevelerRipper = 3,
    };

    Ref<GameObject> MainCamera;                    ///< VehicleFollowCamera, DragMouseOrbit, SmoothFollow
    Ref<GameObject> Character;                     ///< the walking worker
    std::vector<Ref<GameObject>> Vehicles;         ///< the machines, by slot
    std::vector<Ref<GameObject>> MarkerPointsObj;  ///< per level: the marker points as children
    std::vector<Ref<GameObject>> Levels;           ///< the level objects, each with a "MarkerObjPos"
    std::vector<Ref<GameObject>> ExcavationArea;   ///< per level: the area to dig
    Ref<GameObject> Markers;                       ///< the markers to plant
    Ref<GameObject> CharacterControl;              ///< kept for the scene
    Ref<GameObject> ExcavatorControl1;             ///< entered excavator's arm panels
    Ref<GameObject> ExcavatorControl2;
    Ref<GameObject> TruckControl;         ///< entered truck's work panel
    Ref<GameObject> LevelRipControl;      ///< entered leveler/ripper's work panel
    Ref<GameObject> MoveCarControl;       ///< entered machine's driving panel
    Ref<GameObject> ExcavationButton;     ///< entered excavator: opens its arm panels
    Ref<GameObject> TruckButton;          ///< entered truck: opens its work panel
    Ref<GameObject> MovingVehicleButton;  ///< entered machine: back to driving
    Ref<GameObject> LevelRiprringButton;  ///< entered leveler/ripper: opens its work panel
    Ref<GameObject> JoystickCharacter;    ///< the walking joystick
    Ref<GameObject> DrivingCanvas;        ///< the driving interface
    Ref<GameObject> TaskImage;            ///< the hint panel; its Animator has the bool "Helper"
    Ref<GameObject> CamChamgeButton;      ///< the camera-change button
    Ref<Text> TaskText;                   ///< the instruction
    Ref<Button> EnterButton;              ///< gets into the remembered machine
    Ref<Button> ExitButton;               ///< gets out of it
    bool Pick = false;                    ///< pick-up request, served by the worker's marker ray
    bool Drop = false;                    ///< drop request, served by the worker's marker ray
    bool ExitVehicle = false;             ///< the player has left a machine (never cleared)
    bool EnterVerhicle = false;           ///< the player has entered a machine (never cleared)
    bool LevelingEnd = false;             ///< pass ends, set by the exit gates
    bool RollingEnd = false;
    bool RippingEnd = false;
    bool CamCheck = false;      ///< ChangeCam: the orbit camera is on
    bool MarkersBegin = false;  ///< stage flags
    bool MarkersConfirm = false;
    bool ExcavationConfirm = false;
    bool RippingConfirm = false;
    bool LevelingConfirm = false;
    bool RoadRollerConfirm = false;
    int countMarkers = 0;  ///< marked points found by the stage check in progress
    int DigCount = 0;      ///< digs counted by the work area
    /// The scene's road construction controller, set when it is created.
    static inline Ref<GameControllerRoadConstruction> instance;

    void Awake() override;
    void Start() override;

    /// Shows the stage in play in `TaskText`; its guidance follows 4 s later.
    void TaskSetter();
    /// The stage check: ends, in stage order, every stage whose condition already holds.
    void TaskChecker();
    /// Points the player to the stage's work: the marker arrows, the machine's indicator, the area.
    void ArrowsEnableDisable();
    /// Scheduled "CompleteRoad": the finished road has been seen, the level completes.
    void CompleteRoad();
    void PickMarker();
    /// Asks the marker ray to plant the carried marker; the stage check follows 1.5 s later.
    void DropMarker();

    void Helper();
    void EnableText();
    void CloseHelper();
    void DisableText();

    void ChangeCam();
    void EnterCharacter();
    void ExitCharacter();
    void ExcavatorControl();
    void DumpTruckControl();
    void LevelRipperControl();
    void MoveCarControlActive();
    void DeActiveControl();

private:
    void ShowStage(const char* text);
    /// Shows a stage after the markers and marks the level's jobs panel, when it has one.
    void ShowStage(const char* text, const char* heading, int lastGreenDot);
    void CheckMarkerPoints(int level);
};

}  // namespace gw
