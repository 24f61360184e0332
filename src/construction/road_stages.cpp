/*
 * Passes the road levels' reports to the construction controller of the scene, looking for the
 * train-track one first on each call, so it alone is served if both exist. A counted dig runs the
 * stage check at once, while EndPass only sets a flag that waits for a later CheckStages. With no
 * controller, the reports change nothing and the functions that return a value give false.
 */
#include "construction/road_stages.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/game_controller_road_construction.h"
#include "construction/jobs_handler.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "worksite/deformationactivator.h"

namespace gw::road {

namespace {

// The train-track controller's road code keeps the same range and the same offset for its own
// marker lists, so the two must change together.
constexpr int kFirstRoadLevel = 6;
constexpr int kLastRoadLevel = 10;

/// The pass flag of `pass` on a controller (both name them alike).
template <class C>
bool& PassFlag(C& controller, Pass pass) {
    switch (pass) {
        case Pass::Leveling: return controller.LevelingEnd;
        case Pass::Ripping: return controller.RippingEnd;
        // Rolling leaves the switch for the return below, so a value outside the enumerators also
        // ends in a valid reference.
        case Pass::Rolling: break;
    }
    return controller.RollingEnd;
}

/// Counts a dig on `controller` (at most `limit`); false when not counted.
template <class C>
bool CountDig(C& controller, int limit) {
    // With a limit of 3, counts 0, 1 and 2 are raised and a fourth dig is refused. The caller then
    // returns early, so a refused dig hides no marker and runs no check.
    if (controller.DigCount >= limit) return false;
    ++controller.DigCount;
    return true;
}

}  // namespace

bool ReportDig(int limit, const std::vector<Ref<GameObject>>& areas) {
    const int level = Prefs::GetInt("SelectedLevel");
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get()) {
        if (!CountDig(*track, limit)) return false;
        // Levels 6 to 10 use markers 0 to 4, so level 8 hides areas[2]. On another level the dig
        // still counts, but no marker changes.
        if (level >= kFirstRoadLevel && level <= kLastRoadLevel)
            track::ShowElement(areas, level - kFirstRoadLevel, false);
        track->TaskCheckerForRoadConstruction();
        return true;
    }
    if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get()) {
        if (!CountDig(*roads, limit)) return false;
        // Here the level is the marker index itself, without the offset of 6; an index outside the
        // list is ignored.
        track::ShowElement(areas, level, false);
        roads->TaskChecker();
        return true;
    }
    return false;
}

void EndPass(Pass pass) {
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get())
        PassFlag(*track, pass) = true;
    else if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get())
        PassFlag(*roads, pass) = true;
}

void CheckStages() {
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get())
        track->TaskCheckerForRoadConstruction();
    else if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get())
        roads->TaskChecker();
}

bool LeftMachine() {
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get())
        return track->ExitVehicle;
    if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get())
        return roads->ExitVehicle;
    return false;
}

void MarkJobs(JobsHandler* jobs, const char* heading, int lastGreenDot) {
    if (!jobs) return;
    if (jobs->jobsHeadingTextBox) jobs->jobsHeadingTextBox->SetText(heading);
    // Stops at the end of the panel's list if that comes first: lastGreenDot 4 with three dots
    // colours dots 0, 1 and 2. A negative value colours none.
    for (int i = 0; i <= lastGreenDot && static_cast<std::size_t>(i) < jobs->dots.size(); ++i) {
        GameObject* dot = jobs->dots[static_cast<std::size_t>(i)].Get();
        if (Image* image = dot ? dot->GetComponent<Image>() : nullptr)
            image->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    }
}

void FaceFirstMarker(GameObject* character, GameObject* markers) {
    if (!character || !markers || markers->transform()->childCount() == 0) return;
    Transform* worker = character->transform();
    Vector3 target = markers->transform()->GetChild(0)->position();
    // Taking the worker's own height keeps the line of sight level, so the worker turns without
    // tilting up or down.
    target.y = worker->position().y;
    // A marker almost straight above or below leaves a direction too short to give a heading, so
    // the worker keeps the present one.
    if ((target - worker->position()).Magnitude() > 0.01f) worker->LookAt(target);
}

void HideWorkAreaMarker(int index) {
    GameObject* terrain = GameObject::Find("Terrain");
    if (!terrain) return;
    if (auto* workArea = terrain->GetComponent<deformationactivator>())
        track::ShowElement(workArea->ExcavationArea, index, false);
}

}  // namespace gw::road
