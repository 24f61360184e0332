// The road-building levels (6 to 10) of the train-track controller: plant the markers, dig out
// the marked area, level it, rip it on the way back, roll it.

#include "app/gameplay_screens_handler.h"
#include "construction/game_controller_of_train_track.h"
#include "construction/jobs_handler.h"
#include "construction/road_stages.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/smooth_follow.h"
#include "platform/render/animator.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// Both ends are inclusive. Level minus kFirstRoadLevel is the index into MarkerPointsObj and
// ExcavationArea: level 6 uses element 0, level 10 element 4.
constexpr int kFirstRoadLevel = 6;
constexpr int kLastRoadLevel = 10;

bool IsRoadLevel(int level) {
    return level >= kFirstRoadLevel && level <= kLastRoadLevel;
}

// Gives null for an index outside the list, an empty slot or a level object without a JobsHandler.
JobsHandler* JobsOf(const std::vector<Ref<GameObject>>& levels, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) return nullptr;
    GameObject* object = levels[static_cast<std::size_t>(level)].Get();
    return object ? object->GetComponent<JobsHandler>() : nullptr;
}

}  // namespace

// Opens the site with the worker on foot. DeActiveControl comes before the character and its
// joystick are shown, and the pass records are reset before TaskSetter puts up the first
// instruction.
void GameControllerOfTrainTrack::BeginRoadBuilding() {
    const int level = Prefs::GetInt("SelectedLevel");
    if (Markers) {
        Markers->SetActive(true);
        if (level >= 0 && static_cast<std::size_t>(level) < Levels.size() &&
            Levels[static_cast<std::size_t>(level)]) {
            // A level without a "MarkerObjPos" child leaves the markers where the scene put them.
            if (Transform* spot = Levels[static_cast<std::size_t>(level)]->transform()->Find("MarkerObjPos"))
                Markers->transform()->SetPosition(spot->position());
        }
    }
    DeActiveControl();
    road::ResetPassWork();
    TaskSetter();
    track::Show(Character.Get(), true);
    track::Show(JoystickCharacter.Get(), true);
    road::NameWalkingKeys(JoystickCharacter.Get());
    track::Show(DrivingCanvas.Get(), false);
    // The train-track levels' own driving panel has no place here: a machine is driven from the
    // driving interface it shows once the worker gets in.
    track::Show(VehicleControlsObj.Get(), false);
    road::FaceFirstMarker(Character.Get(), Markers.Get());
    if (MainCamera) {
        if (auto* smooth = MainCamera->GetComponent<SmoothFollow>()) smooth->SetEnabled(true);
    }
}

// ---- stages -----------------------------------------------------------------------------------

void GameControllerOfTrainTrack::ShowRoadStage(const char* text, const char* heading, int lastGreenDot) {
    // The text appears at once; after kGuidanceDelay it is taken away and the arrows are
    // refreshed. ArrowsEnableDisable reads the stage flags when it fires, so the arrows match the
    // stage in play then, not the one in play when the call was scheduled.
    SetInstruction(text);
    road::MarkRoadJobs(JobsOf(Levels, LevelCheck), heading, lastGreenDot);
    EnableText();
    Invoke("DisableText", road::kGuidanceDelay);
    Invoke("ArrowsEnableDisable", road::kGuidanceDelay);
}

void GameControllerOfTrainTrack::TaskSetter() {
    // Confirmed stages stay confirmed: each row overwrites the one before, the latest shows.
    if (MarkersBegin) {
        SetInstruction("Set Markers");
        road::MarkRoadJobs(JobsOf(Levels, LevelCheck), nullptr, 0);
        Invoke("ArrowsEnableDisable", road::kGuidanceDelay);
    }
    // Rows must stay in stage order. With ConfirmMarkers and ExcavationConfirm both set, this row
    // writes the excavator text and the next replaces it, so the player is sent to the leveling
    // machine.
    if (ConfirmMarkers)
        ShowRoadStage("Go To Excavator and drive to clean the Marked Area",
                      "WellDone!! Go Ahead For Next Job.", 1);
    if (ExcavationConfirm)
        ShowRoadStage("Go To Leveling Machine and Level area", "Excellent!! Good Work Keep It Up.", 2);
    if (LevelingConfirm)
        ShowRoadStage("Turn back ,drive through area to rip the area.", "Excellent!! Good Work Keep It Up.",
                      3);
    if (RippingConfirm)
        ShowRoadStage("Go To RoadRolling Machine and level the ripped area", "WellDone!! Perfectly Done.", 4);
    // TaskSetter can run again while the finished road is being shown. The IsInvoking test keeps
    // that second run from closing the site again and scheduling another completion.
    if (RoadRollerConfirm && !IsInvoking("CompleteRoad")) {
        // The road is done: every job marked, the site's controls closed (no key reaches a machine
        // or the worker any more), a look at the finished road, then the complete screen.
        road::MarkJobs(JobsOf(Levels, LevelCheck), nullptr, road::kRoadStages);  // all done
        track::Show(LevelInfoTextObj.Get(), false);
        track::Show(DrivingCanvas.Get(), false);
        DeActiveControl();
        road::CloseSite(LevelInfoTextObj.Get());
        const int level = Prefs::GetInt("SelectedLevel");
        GameObject* levelObject =
            level >= 0 && static_cast<std::size_t>(level) < Levels.size() ? Levels[static_cast<std::size_t>(level)].Get()
                                                                            : nullptr;
        road::ShowFinishedRoad(levelObject, MainCamera.Get());
        Invoke("CompleteRoad", road::kRoadShotSeconds);
    }
}

// Reached through Invoke by its name, so the strings in TaskSetter must change along with it.
void GameControllerOfTrainTrack::CompleteRoad() {
    GameplayScreensHandler::LevelDidCompleted();
}

void GameControllerOfTrainTrack::CheckMarkerPoints(int level) {
    // The cast also rejects levels below 6: level 5 gives -1, which becomes a huge unsigned value
    // and fails the same size test.
    if (static_cast<std::size_t>(level - kFirstRoadLevel) >= MarkerPointsObj.size()) return;
    GameObject* points = MarkerPointsObj[static_cast<std::size_t>(level - kFirstRoadLevel)].Get();
    if (!points) return;
    // Level 6 counts an empty point (its arrow and base) as marked; the others need the marker.
    const int marked = level == kFirstRoadLevel ? road::kEmptyPointChildren : road::kEmptyPointChildren + 1;
    Transform* parent = points->transform();
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        GameObject* point = parent->GetChild(i)->gameObject();
        // A marker is recognised by the point's number of children, so adding any other child to a
        // point in the scene would make it look marked.
        if (point->transform()->childCount() >= marked) {
            track::ShowChild(point, 1, false);
            // The stage moves on when countMarker equals the number of points. With 5 points and a
            // count of 4, marked points merely lose their child 1.
            if (countMarker == count) {
                // All flags are written before TaskSetter runs. Clearing MarkersBegin and setting
                // ConfirmMarkers selects the excavator row, ExcavationTask lets the delayed arrow
                // refresh point at the excavator, and MarkerSet at 0 stops later calls from
                // checking the points again.
                Prefs::SetInt("ExcavationTask", 1);
                MarkersBegin = false;
                ConfirmMarkers = true;
                Prefs::SetInt("MarkerSet", 0);
                TaskSetter();
            }
        } else {
            ConfirmMarkers = false;
        }
    }
}

void GameControllerOfTrainTrack::TaskCheckerForRoadConstruction() {
    const int level = Prefs::GetInt("SelectedLevel");
    if (Prefs::GetInt("MarkerSet") == 1) {
        if (IsRoadLevel(level)) CheckMarkerPoints(level);
        countMarker = 0;  // the drop presses are counted again from here
    }
    // Runs whether or not markers were checked above. The callback holds its own copy of the level
    // and passes a zero-based index, so level 8 hides marker 2.
    road::AdvanceStages(*this, [level] {
        if (IsRoadLevel(level)) road::HideWorkAreaMarker(level - kFirstRoadLevel);
    });
}

// ---- guidance and markers ---------------------------------------------------------------------

void GameControllerOfTrainTrack::ArrowsEnableDisable() {
    // The machine and excavation arrows are set from the flags in both directions, so one call
    // lights the current stage and clears finished ones, and repeated calls do no harm. The marker
    // points' arrows are just switched on here; CheckMarkerPoints hides them.
    const int level = Prefs::GetInt("SelectedLevel");
    const bool road = IsRoadLevel(level);
    if (Prefs::GetInt("MarkerSet") == 1 && road) {
        const std::size_t index = static_cast<std::size_t>(level - kFirstRoadLevel);
        if (index < MarkerPointsObj.size() && MarkerPointsObj[index]) {
            Transform* points = MarkerPointsObj[index]->transform();
            for (int i = 0; i < points->childCount(); ++i)
                track::ShowChild(points->GetChild(i)->gameObject(), 1, true);
        }
    }
    const bool digging = Prefs::GetInt("ExcavationTask") == 1;
    track::ShowChild(Machine(kExcavator), 0, digging);
    if (road) track::ShowElement(ExcavationArea, level - kFirstRoadLevel, digging);
    track::ShowChild(Machine(kLevelerRipper), 0, Prefs::GetInt("LevelingTask") == 1);
    track::ShowChild(Machine(kRoadRoller), 0, Prefs::GetInt("RollerTask") == 1);
}

void GameControllerOfTrainTrack::PickMarker() {
    Pick = true;
}

// This raises the flag without moving the marker. The check counts the children of each point, so
// it waits kMarkerCheckDelay to let the drop take place first.
void GameControllerOfTrainTrack::DropMarker() {
    Drop = true;
    Invoke("TaskCheckerForRoadConstruction", road::kMarkerCheckDelay);
}

}  // namespace gw
