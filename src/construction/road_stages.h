#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/store/settings_store.h"

namespace gw {

class GameObject;
class JobsHandler;

/// What the road-building levels share between the two construction controllers and the parts
/// that report to them: the stage timings and thresholds, and where the reports go.
///
/// A report goes to the train-track controller when the scene has one, else to the road
/// construction controller: the terrain's work area, the exit gates and the worker on foot serve
/// whichever of the two runs the scene.
namespace road {

constexpr float kGuidanceDelay = 4.0f;     ///< s from a shown stage to its guidance
constexpr float kMarkerCheckDelay = 1.5f;  ///< s from a marker drop to the stage check
constexpr float kGateCheckDelay = 3.0f;    ///< s from passing an exit gate to the stage check
constexpr int kEmptyPointChildren = 2;     ///< an empty marker point: its base and its arrow
constexpr int kDigsToExcavate = 3;         ///< counted digs that end the excavation
constexpr int kRoadStages = 5;             ///< markers, digging, leveling, ripping, rolling

constexpr float kPassWorkMetres = 10.0f;  ///< m driven with the tool working that a pass needs

enum class Pass { Leveling, Ripping, Rolling };

/// The work done on each pass of the level under way: metres driven over the area with the pass's
/// tool working (the blade down on the ground, the ripper in it, the roller on the leveled area).
/// A gate ends a pass only once enough was done, so driving through with the tools up does nothing.
/// Cleared at the start of every road level.
void ResetPassWork();
void AddPassWork(Pass pass, float metres);
float PassWork(Pass pass);
/// The pass has had the work it needs (kPassWorkMetres).
bool PassWorked(Pass pass);
/// What the player is told at a gate reached without the pass's work.
const char* PassWorkHint(Pass pass);
/// Shows `text` in the instruction panel of the scene's controller, for a while.
void ShowHint(const char* text);

/// The excavation-area marker of the level under way among `areas` (one per road level of the
/// scene's controller), or null.
GameObject* MarkedArea(const std::vector<Ref<GameObject>>& areas);
/// `worldPosition` lies over the marked area `area` (any of its planes, itself or its children,
/// shown or not), seen from above.
bool OverMarkedArea(const GameObject* area, const Vector3& worldPosition);

/// A dig in the work area: counted on the scene's controller while fewer than `limit` were
/// counted; a counted dig hides the level's marker among `areas` (one per road level of the
/// controller) and runs the controller's stage check. False when the dig was not counted.
bool ReportDig(int limit, const std::vector<Ref<GameObject>>& areas);
/// Digs counted on the scene's controller (0 without one).
int DigCount();
/// A machine passed an exit gate: the pass is over on the scene's controller.
void EndPass(Pass pass);
/// Runs the stage check of the scene's controller.
void CheckStages();
/// The player has left a machine at least once (the worker on foot takes the walking view).
bool LeftMachine();
/// Hides element `index` of the excavation-area markers of the work area on the scene object
/// named "Terrain".
void HideWorkAreaMarker(int index);

constexpr float kRoadShotSeconds = 2.5f;  ///< s the finished road is shown before the complete screen

/// The road is finished: its surface ("FinishedRoad" of `levelObject`, or of the scene) is shown at
/// once and `camera` leaves the machine to look down along the work area ("WorkArea/RayZone"), so
/// the player sees the road before the complete screen opens. The camera's follow behaviours stop.
void ShowFinishedRoad(GameObject* levelObject, GameObject* camera);
/// Hides the site's controls and panels (the parent of `siteWidget`): no key or click reaches a
/// machine, the worker or a site button from here to the result screen.
void CloseSite(GameObject* siteWidget);
/// The walking hint of the road levels (the "Keys" text under the walking joystick `joystick`) names
/// what the worker does there: walk, pick up and plant a marker, restart.
void NameWalkingKeys(GameObject* joystick);
/// The leveling is over: every height the tools changed goes back to the start (the pits filled),
/// the gravel bed painted by the blade stays. On the scene object named "Terrain".
void RestoreLeveledGround();

/// Marks the jobs panel: `heading` above the list (none: unchanged) and dots 0 to `lastGreenDot`
/// pure green. No panel, nothing.
void MarkJobs(JobsHandler* jobs, const char* heading, int lastGreenDot);
/// Marks a road level's jobs panel for the stage shown: `heading` above the list (none: unchanged),
/// the dots of the jobs done (0 to `underWay` - 1) pure green and the dot of the job under way
/// (`underWay`) amber. No panel, nothing.
void MarkRoadJobs(JobsHandler* jobs, const char* heading, int underWay);
/// Turns the worker on the spot, on the ground plane, to face the first marker to plant (child 0
/// of `markers`), so the walking camera behind it starts with the markers in view.
void FaceFirstMarker(GameObject* character, GameObject* markers);

/// The stages after the markers, on either controller: a stored stage that is under way and whose
/// work is done (three digs; a pass ended at its gate) hands over to the next stored stage, sets
/// its confirmation and shows the stages again (`TaskSetter`). `dug` runs when the excavation ends.
template <class Controller, class Dug>
void AdvanceStages(Controller& c, Dug dug) {
    if (Prefs::GetInt("ExcavationTask") == 1 && c.DigCount >= kDigsToExcavate) {
        Prefs::SetInt("ExcavationTask", 0);
        Prefs::SetInt("LevelingTask", 1);
        c.ExcavationConfirm = true;
        dug();
        c.TaskSetter();
    }
    if (Prefs::GetInt("LevelingTask") == 1 && c.LevelingEnd) {
        Prefs::SetInt("LevelingTask", 0);
        RestoreLeveledGround();
        c.LevelingConfirm = true;
        Prefs::SetInt("RippingTask", 1);
        c.TaskSetter();
    }
    if (Prefs::GetInt("RippingTask") == 1 && c.RippingEnd) {
        Prefs::SetInt("RippingTask", 0);
        Prefs::SetInt("RollerTask", 1);
        c.RippingConfirm = true;
        c.TaskSetter();
    }
    if (Prefs::GetInt("RollerTask") == 1 && c.RollingEnd) {
        Prefs::SetInt("RollerTask", 0);
        c.RoadRollerConfirm = true;
        c.TaskSetter();
    }
}

}  // namespace road
}  // namespace gw
