/*
 * Runs a road-building level as a chain of stages: planting markers, digging, leveling, ripping
 * and rolling. Progress lives in two places that must agree: settings keys such as "MarkerSet" and
 * "ExcavationTask", which the checks and arrows read, and the confirm flags, from which TaskSetter
 * picks the instruction. Start resets the keys and shows the first stage; after each marker drop a
 * delayed TaskChecker counts the planted points and lets the shared road stage code advance the
 * rest. Getting in and out of machines, their controls and the camera switch are handed to the
 * shared `entered` functions, which work on this controller's own fields.
 */
#include "construction/game_controller_road_construction.h"

#include "app/gameplay_screens_handler.h"
#include "construction/entered_machine.h"
#include "construction/jobs_handler.h"
#include "construction/road_stages.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// The shared machine functions take the slots as data because `Vehicles` is ordered differently
// here than in the train-track controller: the leveler/ripper is 3 here and 6 there.
constexpr entered::Slots kSlots{GameControllerRoadConstruction::kExcavator,
                                GameControllerRoadConstruction::kRoadRoller,
                                GameControllerRoadConstruction::kLevelerRipper};

// Gives null for an index outside the list, so a level number without an entry is skipped by the
// callers: index 3 in a list of three yields null.
GameObject* Element(const std::vector<Ref<GameObject>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

template <class T>
T* ComponentOf(GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void GameControllerRoadConstruction::Awake() {
    // The first controller to wake keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void GameControllerRoadConstruction::Start() {
    const int level = Prefs::GetInt("SelectedLevel");
    // All levels are hidden first, so only the selected one remains visible.
    for (const Ref<GameObject>& object : Levels) entered::Show(object, false);
    GameObject* levelObject = Element(Levels, level);
    if (levelObject) {
        levelObject->SetActive(true);
    } else {
        Log::Warning("GameControllerRoadConstruction: level " + std::to_string(level) +
                     " has no level object (" + std::to_string(Levels.size()) + ")");
    }
    // The store outlives the scene, so progress left by an earlier run is cleared here.
    // "MarkerSet" at 1 together with MarkersBegin opens the marker stage, and both must be set
    // before TaskSetter runs.
    Prefs::SetInt("ExcavationTask", 0);
    Prefs::SetInt("MarkerSet", 1);
    MarkersBegin = true;
    Prefs::SetInt("LevelingTask", 0);
    Prefs::SetInt("RippingTask", 0);
    Prefs::SetInt("RollerTask", 0);
    // The markers move to the level's spot before FaceFirstMarker is given them below. Without a
    // level object or a "MarkerObjPos" child they stay where the scene put them.
    if (Markers && levelObject) {
        if (Transform* spot = levelObject->transform()->Find("MarkerObjPos"))
            Markers->transform()->SetPosition(spot->position());
    }
    DeActiveControl();
    road::ResetPassWork();
    road::FaceFirstMarker(Character.Get(), Markers.Get());
    TaskSetter();
}

// ---- stages -----------------------------------------------------------------------------------

void GameControllerRoadConstruction::ShowStage(const char* text) {
    if (TaskText) TaskText->SetText(text);
    EnableText();
    // The hint closes and the arrows appear after the same delay, so the instruction is read
    // first. Both calls only apply current state, so repeats queued by several TaskSetter rows end
    // in the same result.
    Invoke("DisableText", road::kGuidanceDelay);
    Invoke("ArrowsEnableDisable", road::kGuidanceDelay);
}

void GameControllerRoadConstruction::ShowStage(const char* text, const char* heading, int lastGreenDot) {
    ShowStage(text);
    // A level object with a jobs panel has it marked as on the construction site's road levels.
    road::MarkRoadJobs(ComponentOf<JobsHandler>(Element(Levels, Prefs::GetInt("SelectedLevel"))), heading,
                       lastGreenDot);
}

void GameControllerRoadConstruction::TaskSetter() {
    // Confirmed stages stay confirmed: each row overwrites the one before, the latest shows.
    if (MarkersBegin) {
        ShowStage("Set Markers");
        road::MarkRoadJobs(ComponentOf<JobsHandler>(Element(Levels, Prefs::GetInt("SelectedLevel"))), nullptr, 0);
    }
    if (MarkersConfirm)
        ShowStage("Go To Excavator ,drive and clean Marked Areas", "WellDone!! Go Ahead For Next Job.", 1);
    if (ExcavationConfirm)
        ShowStage("Go To Leveling Machine and Level area", "Excellent!! Good Work Keep It Up.", 2);
    if (LevelingConfirm)
        ShowStage("Turn back ,drive through area to rip the area.", "Excellent!! Good Work Keep It Up.", 3);
    if (RippingConfirm)
        ShowStage("Go To RoadRolling Machine and level the ripped area", "WellDone!! Perfectly Done.", 4);
    // RoadRollerConfirm stays set, so a further TaskSetter call while the ending is pending would
    // otherwise repeat this block and schedule a second completion.
    if (RoadRollerConfirm && !IsInvoking("CompleteRoad")) {
        // The road is done: the instruction's panel (the text's parent) and the driving hint leave,
        // the site's controls close (no key reaches a machine any more), the finished road is shown
        // for a moment, then the complete screen.
        GameObject* levelObject = Element(Levels, Prefs::GetInt("SelectedLevel"));
        road::MarkJobs(ComponentOf<JobsHandler>(levelObject), nullptr, road::kRoadStages);  // all done
        // Stays null without a TaskText; a text without a parent serves as its own panel.
        GameObject* panel = nullptr;
        if (TaskText) {
            Transform* parent = TaskText->transform()->parent();
            panel = parent ? parent->gameObject() : TaskText->gameObject();
            panel->SetActive(false);
        }
        entered::Show(DrivingCanvas, false);
        DeActiveControl();
        road::CloseSite(panel);
        road::ShowFinishedRoad(levelObject, MainCamera.Get());
        Invoke("CompleteRoad", road::kRoadShotSeconds);
    }
}

// Reached by its name through Invoke, so the string in TaskSetter must change along with it.
void GameControllerRoadConstruction::CompleteRoad() {
    GameplayScreensHandler::LevelDidCompleted();
}

// Expects countMarkers to be 0 on entry. A point counts as planted when it has more children than
// an empty one. With four points, three planted leave the count at 3 and the stage open; the
// fourth brings it to 4 and ends it. A parent without points never ends the stage.
void GameControllerRoadConstruction::CheckMarkerPoints(int level) {
    GameObject* points = Element(MarkerPointsObj, level);
    if (!points) return;
    Transform* parent = points->transform();
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        GameObject* point = parent->GetChild(i)->gameObject();
        if (point->transform()->childCount() > road::kEmptyPointChildren) {
            ++countMarkers;
            track::ShowChild(point, 1, false);
            if (countMarkers == count) {
                // Keys and flags all change before TaskSetter, which chooses its row from the
                // flags; the arrows read the keys later, when the delay has passed.
                Prefs::SetInt("ExcavationTask", 1);
                MarkersBegin = false;
                MarkersConfirm = true;
                Prefs::SetInt("MarkerSet", 0);
                TaskSetter();
            }
        } else {
            MarkersConfirm = false;
        }
    }
}

void GameControllerRoadConstruction::TaskChecker() {
    const int level = Prefs::GetInt("SelectedLevel");
    if (Prefs::GetInt("MarkerSet") == 1) {
        CheckMarkerPoints(level);
        // Each check counts afresh. If 2 were carried over from one check, the next would reach 4
        // of four points after finding only two more planted.
        countMarkers = 0;
    }
    road::AdvanceStages(*this, [level] { road::HideWorkAreaMarker(level); });
}

// Machine indicators and the dig area are switched both on and off here from the keys, so a
// finished stage loses its pointer on the next call. Marker arrows are only switched on;
// CheckMarkerPoints hides them point by point.
void GameControllerRoadConstruction::ArrowsEnableDisable() {
    const int level = Prefs::GetInt("SelectedLevel");
    if (Prefs::GetInt("MarkerSet") == 1) {
        if (GameObject* points = Element(MarkerPointsObj, level)) {
            Transform* parent = points->transform();
            for (int i = 0; i < parent->childCount(); ++i)
                track::ShowChild(parent->GetChild(i)->gameObject(), 1, true);
        }
    }
    const bool digging = Prefs::GetInt("ExcavationTask") == 1;
    track::ShowChild(entered::Machine(*this, kExcavator), 0, digging);
    track::ShowElement(ExcavationArea, level, digging);
    track::ShowChild(entered::Machine(*this, kLevelerRipper), 0, Prefs::GetInt("LevelingTask") == 1);
    track::ShowChild(entered::Machine(*this, kRoadRoller), 0, Prefs::GetInt("RollerTask") == 1);
}

void GameControllerRoadConstruction::PickMarker() {
    Pick = true;
}

void GameControllerRoadConstruction::DropMarker() {
    Drop = true;
    // The check counts a point's children, so it waits until the ray has had time to serve the
    // drop request.
    Invoke("TaskChecker", road::kMarkerCheckDelay);
}

// ---- hint panel -------------------------------------------------------------------------------

void GameControllerRoadConstruction::Helper() {
    EnableText();
}

void GameControllerRoadConstruction::EnableText() {
    // The panel is opened and closed through its animator's bool rather than by activating the
    // object; without a panel or animator nothing happens.
    if (TaskImage) {
        if (auto* animator = TaskImage->GetComponent<Animator>()) animator->SetBool("Helper", true);
    }
}

void GameControllerRoadConstruction::CloseHelper() {
    DisableText();
}

void GameControllerRoadConstruction::DisableText() {
    if (TaskImage) {
        if (auto* animator = TaskImage->GetComponent<Animator>()) animator->SetBool("Helper", false);
    }
}

// ---- machines and cameras ---------------------------------------------------------------------

void GameControllerRoadConstruction::ChangeCam() {
    entered::ChangeCam(*this);
}

void GameControllerRoadConstruction::EnterCharacter() {
    entered::EnterCharacter(*this, kSlots);
}

void GameControllerRoadConstruction::ExitCharacter() {
    entered::ExitCharacter(*this);
}

void GameControllerRoadConstruction::ExcavatorControl() {
    entered::ExcavatorControl(*this, kSlots);
}

void GameControllerRoadConstruction::DumpTruckControl() {
    entered::DumpTruckControl(*this);
}

void GameControllerRoadConstruction::LevelRipperControl() {
    entered::LevelRipperControl(*this);
}

void GameControllerRoadConstruction::MoveCarControlActive() {
    entered::MoveCarControlActive(*this, kSlots);
}

// Besides serving the interface, this closes the machine controls at the start of the level and
// again when the road is finished.
void GameControllerRoadConstruction::DeActiveControl() {
    entered::DeActiveControl(*this);
}

}  // namespace gw
