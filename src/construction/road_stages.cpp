/*
 * Connects the parts that report road work to whichever construction controller runs the scene,
 * asking for the train-track one first. A dig is counted, its marker hidden and the stage check
 * run in one call; a gate instead raises a pass flag with EndPass, which takes effect at the next
 * stage check. Metres worked are kept here in one array shared by the machines' reports, the gate
 * test and the progress panel. The remaining functions dress the scene around the stages: jobs
 * panel, hints, closing camera view and terrain markers.
 */
#include "construction/road_stages.h"

#include <cmath>
#include <cstdint>

#include "construction/game_controller_of_train_track.h"
#include "construction/game_controller_road_construction.h"
#include "construction/jobs_handler.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/audio/audio_listener.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "worksite/deformationactivator.h"
#include "worksite/reset_terrain_height.h"

namespace gw::road {

namespace {

// On the train-track controller the stored levels 6 to 10 are the road levels, so level 8 uses
// element 2 of a per-level list. The road construction controller uses its level number as the
// index directly.
constexpr int kFirstRoadLevel = 6;
constexpr int kLastRoadLevel = 10;

const Color kJobDone(0.0f, 1.0f, 0.0f, 1.0f);       ///< a finished job's dot
const Color kJobUnderWay(1.0f, 0.7f, 0.0f, 1.0f);   ///< the dot of the job under way

/// The pass flag of `pass` on a controller (both name them alike).
template <class C>
bool& PassFlag(C& controller, Pass pass) {
    // Rolling leaves the switch for the last return, so every path yields a reference to a real
    // flag.
    switch (pass) {
        case Pass::Leveling: return controller.LevelingEnd;
        case Pass::Ripping: return controller.RippingEnd;
        case Pass::Rolling: break;
    }
    return controller.RollingEnd;
}

/// Counts a dig on `controller` (at most `limit`); false when not counted.
template <class C>
bool CountDig(C& controller, int limit) {
    // With a limit of 3, three calls count 1, 2 and 3; the fourth returns false and leaves the
    // count alone.
    if (controller.DigCount >= limit) return false;
    ++controller.DigCount;
    return true;
}

// Metres per pass, indexed by the order of the Pass enumerators, so a new pass needs a new slot.
// It belongs to no scene object and outlives a scene change, which is why each level must call
// ResetPassWork.
float g_passWork[3] = {0.0f, 0.0f, 0.0f};

std::size_t PassIndex(Pass pass) {
    return static_cast<std::size_t>(pass);
}

}  // namespace

void ResetPassWork() {
    for (float& work : g_passWork) work = 0.0f;
}

void AddPassWork(Pass pass, float metres) {
    // Zero and negative distances are dropped, so a total only grows until the reset.
    if (metres > 0.0f) g_passWork[PassIndex(pass)] += metres;
}

float PassWork(Pass pass) {
    return g_passWork[PassIndex(pass)];
}

bool PassWorked(Pass pass) {
    return PassWork(pass) >= kPassWorkMetres;
}

const char* PassWorkHint(Pass pass) {
    switch (pass) {
        case Pass::Leveling: return "Lower the blade onto the ground and drive through the area again.";
        case Pass::Ripping: return "Lower the ripper into the ground and drive back through the area.";
        case Pass::Rolling: break;
    }
    return "Drive the roller over the whole leveled area to the gate.";
}

void ShowHint(const char* text) {
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get()) {
        track->ShowStep(text);
        track->Invoke("DisableText", kGuidanceDelay);
    } else if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get()) {
        if (roads->TaskText) roads->TaskText->SetText(text);
        roads->EnableText();
        roads->Invoke("DisableText", kGuidanceDelay);
    }
}

GameObject* MarkedArea(const std::vector<Ref<GameObject>>& areas) {
    // The stored level may hold anything: work it out wide enough not to overflow.
    const std::int64_t level = Prefs::GetInt("SelectedLevel");
    const std::int64_t index = GameControllerOfTrainTrack::instance ? level - kFirstRoadLevel : level;
    // On the train-track controller a stored level below 6 gives a negative index and ends here as
    // null, as does a level past the end of the list.
    if (index < 0 || static_cast<std::uint64_t>(index) >= areas.size()) return nullptr;
    return areas[static_cast<std::size_t>(index)].Get();
}

// Walks the area and its children depth first and stops at the first plane hit. An object without
// a MeshRenderer covers no ground itself, but its children are still tested.
bool OverMarkedArea(const GameObject* area, const Vector3& worldPosition) {
    if (!area) return false;
    constexpr float kHalfPlane = 5.0f;  // a plane primitive is 10 m square before scaling
    const Transform* t = area->transform();
    if (area->GetComponent<MeshRenderer>()) {
        // In local space the plane's position, rotation and scale are already accounted for: on a
        // plane scaled by 2, a point 8 m from the centre along x is at local 4, inside the limit
        // of 5. Local y is ignored, so height above the plane does not matter.
        const Vector3 local = t->InverseTransformPoint(worldPosition);
        if (std::fabs(local.x) <= kHalfPlane && std::fabs(local.z) <= kHalfPlane) return true;
    }
    for (int i = 0; i < t->childCount(); ++i)
        if (OverMarkedArea(t->GetChild(i)->gameObject(), worldPosition)) return true;
    return false;
}

bool ReportDig(int limit, const std::vector<Ref<GameObject>>& areas) {
    const int level = Prefs::GetInt("SelectedLevel");
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get()) {
        if (!CountDig(*track, limit)) return false;
        // A dig outside levels 6 to 10 still counts and runs the check; only the marker step is
        // skipped, as there is no element for it.
        if (level >= kFirstRoadLevel && level <= kLastRoadLevel)
            track::ShowElement(areas, level - kFirstRoadLevel, false);
        // Must follow the count, since the excavation ends on the DigCount this check reads.
        track->TaskCheckerForRoadConstruction();
        return true;
    }
    if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get()) {
        if (!CountDig(*roads, limit)) return false;
        track::ShowElement(areas, level, false);
        roads->TaskChecker();
        return true;
    }
    return false;
}

int DigCount() {
    if (GameControllerOfTrainTrack* track = GameControllerOfTrainTrack::instance.Get()) return track->DigCount;
    if (GameControllerRoadConstruction* roads = GameControllerRoadConstruction::instance.Get()) return roads->DigCount;
    return 0;
}

// Only raises the flag: it neither tests PassWorked nor runs the stage check, so the caller
// decides whether the work suffices and calls CheckStages afterwards.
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

namespace {

// Dots after `last` keep their colour, and empty slots or dots without an Image are passed over.
// With last and underWay both 2, dots 0 and 1 turn green and dot 2 amber.
void ColourDots(JobsHandler* jobs, const char* heading, int last, int underWay) {
    if (!jobs) return;
    if (heading && jobs->jobsHeadingTextBox) jobs->jobsHeadingTextBox->SetText(heading);
    for (int i = 0; i <= last && static_cast<std::size_t>(i) < jobs->dots.size(); ++i) {
        GameObject* dot = jobs->dots[static_cast<std::size_t>(i)].Get();
        if (Image* image = dot ? dot->GetComponent<Image>() : nullptr)
            image->color = i == underWay ? kJobUnderWay : kJobDone;
    }
}

}  // namespace

void MarkJobs(JobsHandler* jobs, const char* heading, int lastGreenDot) {
    // No dot has index -1, so none is amber.
    ColourDots(jobs, heading, lastGreenDot, -1);
}

void MarkRoadJobs(JobsHandler* jobs, const char* heading, int underWay) {
    ColourDots(jobs, heading, underWay, underWay);
}

void FaceFirstMarker(GameObject* character, GameObject* markers) {
    if (!character || !markers || markers->transform()->childCount() == 0) return;
    Transform* worker = character->transform();
    Vector3 target = markers->transform()->GetChild(0)->position();
    // Taking the worker's own height keeps the turn level; otherwise the worker would tilt towards
    // a higher or lower marker.
    target.y = worker->position().y;
    // Closer than 1 cm there is no usable direction to face, so the worker keeps its heading.
    if ((target - worker->position()).Magnitude() > 0.01f) worker->LookAt(target);
}

namespace {

// The level's own part wins over one elsewhere in the scene with the same path, which is only the
// fallback.
Transform* PartOf(GameObject* levelObject, const char* path) {
    if (levelObject) {
        if (Transform* found = levelObject->transform()->Find(path)) return found;
    }
    GameObject* root = GameObject::Find(path);
    return root ? root->transform() : nullptr;
}

}  // namespace

void ShowFinishedRoad(GameObject* levelObject, GameObject* camera) {
    // Done before the camera checks, so the road appears even when there is no camera or work area
    // to frame it.
    if (Transform* road = PartOf(levelObject, "FinishedRoad")) road->gameObject()->SetActive(true);
    Transform* area = PartOf(levelObject, "WorkArea/RayZone");
    if (!camera || !area) return;
    for (Behaviour* behaviour : camera->GetComponents<Behaviour>()) {
        // Camera and listener must stay enabled to keep picture and sound; the other behaviours
        // are stopped so that none moves the view set below.
        if (dynamic_cast<Camera*>(behaviour) || dynamic_cast<AudioListener*>(behaviour)) continue;
        behaviour->SetEnabled(false);
    }
    // From behind the road's start, high up, along the road's own direction.
    const Vector3 centre = area->position();
    Vector3 along = area->forward();
    along.y = 0.0f;
    // An area facing straight up or down has no horizontal direction left to normalise, so the
    // world's forward stands in.
    if (along.Magnitude() < 0.01f) along = Vector3::forward();
    along = along.Normalized();
    Transform* view = camera->transform();
    // With the centre at the origin and the road along +z, the camera sits at (0, 14, -16) and
    // looks at (0, 0, 2), about 38 degrees downwards.
    view->SetPosition(centre - along * 16.0f + Vector3(0.0f, 14.0f, 0.0f));
    view->LookAt(centre + along * 2.0f);
}

void CloseSite(GameObject* siteWidget) {
    if (!siteWidget) return;
    // A widget without a parent is hidden itself.
    Transform* site = siteWidget->transform()->parent();
    (site ? site->gameObject() : siteWidget)->SetActive(false);
}

void NameWalkingKeys(GameObject* joystick) {
    Transform* keys = joystick ? joystick->transform()->Find("Keys") : nullptr;
    if (Text* text = keys ? keys->gameObject()->GetComponent<Text>() : nullptr)
        text->SetText("Walk: {key:DriveForward} {key:DriveLeft} {key:DriveBack} {key:DriveRight}\n"
                      "{key:Use}: pick up or plant a marker\n{key:Reset}: restart");
}

// AdvanceStages calls this between the end of leveling and the showing of the ripping stage.
// Without a terrain or its ResetTerrainHeight the heights stay as they are.
void RestoreLeveledGround() {
    GameObject* terrain = GameObject::Find("Terrain");
    if (auto* keeper = terrain ? terrain->GetComponent<ResetTerrainHeight>() : nullptr) keeper->RestoreAllHeights();
}

// Touches the marker alone: unlike ReportDig it counts no dig and runs no stage check.
void HideWorkAreaMarker(int index) {
    GameObject* terrain = GameObject::Find("Terrain");
    if (!terrain) return;
    if (auto* workArea = terrain->GetComponent<deformationactivator>())
        track::ShowElement(workArea->ExcavationArea, index, false);
}

}  // namespace gw::road
