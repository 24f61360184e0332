/*
 * Runs the road construction controller against a hand-built scene and checks the stored stage
 * keys, the instruction text, the job dots, the indicators and the pass rays. Start stores the
 * level number, builds the scene around an inactive controller and then activates it, so a test
 * has to call Start before it touches any other helper. From there a test plays the player: it
 * plants markers, reports digs, moves machines through the ray zone and lets simulated time run
 * past the controller's delays. Stage progress lives in Prefs, which is why some tests write a key
 * directly instead of playing up to that stage. A derived fixture adds a pair of eyes with a ray,
 * and checks how markers are picked up and planted through the same controller.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/gameplay_screens_handler.h"
#include "construction/control_vehicle_character.h"
#include "construction/game_controller_of_train_track.h"
#include "construction/game_controller_road_construction.h"
#include "construction/jobs_handler.h"
#include "construction/ray_character2.h"
#include "construction/road_fixture.h"
#include "construction/road_stages.h"
#include "construction/train_track_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "register_game_types.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/deformationactivator.h"

namespace gw::test {
namespace {

/// A scene run by the road construction controller alone: its four machines (excavator, road
/// roller, truck, leveler/ripper, each with its indicator as child 0 and an "Exit" spot), three
/// level objects with three marker points each, the walking worker with its ControlVehicleCharacter,
/// the camera, panels, the terrain's work area and the ray zone with its gates. No train-track
/// controller: the reports reach the road controller.
class RoadConstruction : public ::testing::Test {
protected:
    // The index is the machine's slot in rc->Vehicles and in machines, so the order matters: 0
    // digs, 1 rolls, 2 is the truck, 3 levels and rips. Reordering the names would make the tests
    // drive and check the wrong machine.
    static constexpr std::array<const char*, 4> kMachineNames = {"Excavator", "RoadRoller", "Truck",
                                                                 "LevelerRipper"};

    // The time scale and the current vehicle are static, so a value left by another test in the
    // same process would carry over; both are put back before a scene is built.
    RoadConstruction() {
        RegisterGameTypes();
        Time::timeScale = 1.0f;
        ControlVehicleCharacter::CurrentVehicle.Reset();
    }

    static GameObject* Part(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    // Levels count from zero here, so level must be 0, 1 or 2. The number is stored first because
    // the controller takes its level from Prefs, not from a parameter.
    void Start(int level) {
        Prefs::SetInt("SelectedLevel", level);
        screens = Part("Screens", true)->AddComponent<GameplayScreensHandler>();
        screens->GCScreen = Part("GameCompleteScreen", false);
        camera = Part("MainCamera", true);
        follow = camera->AddComponent<VehicleFollowCamera>();
        camera->AddComponent<DragMouseOrbit>()->SetEnabled(false);
        smooth = camera->AddComponent<SmoothFollow>();
        smooth->SetEnabled(false);

        // The root stays inactive while the controller's fields are being filled. It is activated
        // only at the end, so the controller never starts with half of its references missing.
        GameObject* root = Part("RoadController", false);
        rc = root->AddComponent<GameControllerRoadConstruction>();
        rc->MainCamera = camera;
        for (std::size_t slot = 0; slot < kMachineNames.size(); ++slot) {
            GameObject* m = GameObject::Create(kMachineNames[slot]);
            // Slots stand 10 m apart along x (0, 10, 20, 30), well clear of one another with boxes
            // 2 m wide.
            m->transform()->SetPosition({static_cast<float>(slot) * 10.0f, 1.0f, 0});
            // Kinematic bodies stay where a test puts them instead of falling or being pushed. A
            // test about holding a machine still has to switch this off first.
            m->AddComponent<Rigidbody>()->isKinematic = true;
            m->AddComponent<BoxCollider>()->size = {2, 1, 3};
            // Starts as true so that the start test can see the controller take the controls away.
            m->AddComponent<CarController>()->canControl = true;
            GameObject::Create("Indicator", m->transform())->SetActive(false);
            GameObject::Create("Exit", m->transform())->transform()->SetLocalPosition({3, 0, 0});
            machines.push_back(m);
            rc->Vehicles.emplace_back(m);
        }
        workArea = Part("Terrain", true)->AddComponent<deformationactivator>();
        for (int n = 0; n < 3; ++n) {
            // The three levels start active, so finding just one of them active after the start
            // proves that the controller switched the others off.
            GameObject* lv = Part("Level" + std::to_string(n), true);
            // The spots lie at x = 0, 5 and 10, a different place for each level, so markers moved
            // to the wrong level's spot would be noticed.
            GameObject::Create("MarkerObjPos", lv->transform())
                ->transform()
                ->SetPosition({5.0f * static_cast<float>(n), 0, 7});
            rc->Levels.emplace_back(lv);
            AddJobsPanel(lv);
            GameObject* parent = Part("MarkerPoints" + std::to_string(n), true);
            points.push_back(MarkerPoints(parent, 3, 50.0f + 10.0f * static_cast<float>(n)));
            rc->MarkerPointsObj.emplace_back(parent);
            // The two area lists start in opposite states: the controller's are hidden, so a test
            // can see one being shown, and the work area's are shown, so a test can see a dig hide
            // one.
            rc->ExcavationArea.emplace_back(Part("ExcavationArea" + std::to_string(n), false));
            workArea->ExcavationArea.emplace_back(Part("DigHere" + std::to_string(n), true));
        }
        rc->Markers = Part("Markers", true);
        // With the group moved to level 1's spot (5, 0, 7), this marker stands at (-7, 0, 0). The
        // worker at the origin faces +z, so it must make a quarter turn to the left to face it.
        GameObject::Create("Marker1", rc->Markers->transform())->transform()->SetLocalPosition({-12, 0, -7});
        // The panels share a name but are separate objects, told apart only by the field that
        // holds them. They start hidden, so one found active was switched on by the code under
        // test or by the test itself.
        for (Ref<GameObject>* panel :
             {&rc->ExcavatorControl1, &rc->ExcavatorControl2, &rc->TruckControl, &rc->LevelRipControl,
              &rc->MoveCarControl, &rc->ExcavationButton, &rc->TruckButton, &rc->MovingVehicleButton,
              &rc->LevelRiprringButton, &rc->JoystickCharacter, &rc->DrivingCanvas, &rc->CamChamgeButton}) {
            *panel = Part("Panel", false);
        }
        // The level begins on foot, so the walking joystick is the one control already showing.
        rc->JoystickCharacter->SetActive(true);
        taskPanel = Part("TaskPanel", true);
        rc->TaskText = GameObject::Create("TaskText", taskPanel->transform())->AddComponent<Text>();
        rc->TaskImage = Part("TaskImage", true);
        animator = rc->TaskImage->AddComponent<Animator>();
        rc->EnterButton = Part("EnterButton", false)->AddComponent<Button>();
        rc->ExitButton = Part("ExitButton", false)->AddComponent<Button>();

        character = Part("Character", true);
        character->tag = "Character";
        worker = character->AddComponent<ControlVehicleCharacter>();
        worker->MainCam = camera;
        // The worker shares the controller's joystick and driving canvas, so whichever of the two
        // components switches them, the tests look at the same objects.
        worker->JoystickCharacter = rc->JoystickCharacter;
        worker->DrivingCanvas = rc->DrivingCanvas;
        rc->Character = character;
        area.Build();

        root->SetActive(true);
        world.Step();
    }

    std::string Task() const { return rc->TaskText->text; }
    // One character per job in stage order: '1' is a green dot, 'a' an amber one for the job under
    // way, '0' a job still to come. "11a00" means two jobs done and the third in progress.
    std::string GreenDots(int level) const {
        return GreenDotsOf(*rc->Levels[static_cast<std::size_t>(level)]->GetComponent<JobsHandler>());
    }
    std::string Heading(int level) const {
        return rc->Levels[static_cast<std::size_t>(level)]
            ->GetComponent<JobsHandler>()
            ->jobsHeadingTextBox->text;
    }
    bool Helper() const { return animator->GetBool("Helper"); }
    const std::vector<GameObject*>& Points(int level) const {
        return points[static_cast<std::size_t>(level)];
    }
    // The steps after the move let physics notice the zone and the gates. In these tests z = 0 is
    // inside the ray zone, 20 is at the exit gate and -20 at the second exit.
    void Drive(GameObject* machine, float z) {
        RoadWorkArea::DriveTo(machine, z);
        world.Step(3);
    }
    /// Plants a marker in every point of `level` up to `count` and presses the drop button.
    void PlantAndDrop(int level, int count) {
        for (int i = 0; i < count; ++i) Plant(Points(level)[static_cast<std::size_t>(i)]);
        // The press only schedules the check, which comes between 1.4 and 1.6 seconds later.
        // Callers must simulate past that before they read the stage keys.
        rc->DropMarker();
    }

    // Declared first, so the world exists before the constructor body runs and outlives the
    // members below it. The raw pointers that follow are only handles; the fixture never deletes
    // through them.
    TestWorld world;
    GameplayScreensHandler* screens = nullptr;
    GameControllerRoadConstruction* rc = nullptr;
    GameObject* camera = nullptr;
    GameObject* taskPanel = nullptr;  ///< the instruction's panel, parent of TaskText
    VehicleFollowCamera* follow = nullptr;
    SmoothFollow* smooth = nullptr;
    Animator* animator = nullptr;
    GameObject* character = nullptr;
    ControlVehicleCharacter* worker = nullptr;
    deformationactivator* workArea = nullptr;
    RoadWorkArea area;
    std::vector<GameObject*> machines;
    // Indexed by level, then by point within the level.
    std::vector<std::vector<GameObject*>> points;
};

TEST_F(RoadConstruction, StartsTheStoredLevelFromZeroAtTheMarkerStage) {
    // Must come before Start: the "10000" expected below then shows that the leftover key was
    // cleared, not just that the marker key was set.
    Prefs::SetInt("LevelingTask", 1);  // left by an earlier visit
    Start(1);
    EXPECT_EQ(GameControllerRoadConstruction::instance.Get(), rc);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(rc->Levels[static_cast<std::size_t>(n)]->activeSelf(), n == 1) << n;
    EXPECT_EQ(StageKeys(), "10000");
    const Vector3 spot = rc->Levels[1]->transform()->Find("MarkerObjPos")->position();
    EXPECT_NEAR((rc->Markers->transform()->position() - spot).Magnitude(), 0.0f, 1e-4f);
    for (GameObject* m : machines) EXPECT_FALSE(m->GetComponent<CarController>()->canControl) << m->name;
    EXPECT_EQ(Task(), "Set Markers");
    EXPECT_EQ(GreenDots(1), "a0000");
    EXPECT_TRUE(Helper());
    // The worker has turned from +z to the first marker, off to its left.
    const Vector3 toMarker =
        rc->Markers->transform()->GetChild(0)->position() - character->transform()->position();
    // Both vectors have length one, so a dot product of 1 means the same direction. The height is
    // dropped because the worker turns only on the ground plane.
    EXPECT_NEAR(
        Vector3::Dot(character->transform()->forward(), Vector3(toMarker.x, 0, toMarker.z).Normalized()),
        1.0f, 1e-4f);
    // 3.9 s and then 0.2 s more bracket the four-second delay: nothing has changed just before it,
    // and the helper is gone and the arrows are out just after.
    world.Simulate(3.9);
    EXPECT_TRUE(Helper());
    EXPECT_FALSE(ArrowShown(Points(1)[0]));
    world.Simulate(0.2);
    EXPECT_FALSE(Helper());
    for (GameObject* point : Points(1)) EXPECT_TRUE(ArrowShown(point));
    EXPECT_FALSE(ArrowShown(Points(0)[0]));
}

TEST_F(RoadConstruction, TheMarkerStageEndsWhenTheCheckFindsEveryPointHoldingAMarker) {
    Start(0);
    world.Simulate(4.1);
    // Two of the three points are filled, so the check runs but must not end the stage. It still
    // hides the arrows of the filled points and leaves the third one showing.
    PlantAndDrop(0, 2);
    world.Simulate(1.6);
    EXPECT_EQ(StageKeys(), "10000");
    EXPECT_EQ(rc->countMarkers, 0) << "counted afresh by every check";
    EXPECT_FALSE(ArrowShown(Points(0)[0]));
    EXPECT_TRUE(ArrowShown(Points(0)[2]));

    // The next check counts the three points again from zero and finds 3 of 3. Had the earlier 2
    // been kept, the total would have been 5.
    Plant(Points(0)[2]);
    rc->DropMarker();
    world.Simulate(1.4);
    EXPECT_EQ(StageKeys(), "10000");
    world.Simulate(0.2);
    EXPECT_EQ(StageKeys(), "01000");
    EXPECT_TRUE(rc->MarkersConfirm);
    EXPECT_FALSE(rc->MarkersBegin);
    EXPECT_EQ(Task(), "Go To Excavator ,drive and clean Marked Areas");
    world.Simulate(4.1);
    EXPECT_TRUE(IndicatorShown(machines[0]));
    EXPECT_TRUE(rc->ExcavationArea[0]->activeSelf());
}

TEST_F(RoadConstruction, TheWorkAreaAndTheGatesReportToItWithoutATrainTrackController) {
    Start(2);
    ASSERT_FALSE(GameControllerOfTrainTrack::instance);
    PlantAndDrop(2, 3);
    world.Simulate(1.6);
    ASSERT_EQ(StageKeys(), "01000");
    EXPECT_EQ(GreenDots(2), "1a000");
    EXPECT_EQ(Heading(2), "WellDone!! Go Ahead For Next Job.");
    EXPECT_EQ(GreenDots(1), "00000") << "only the level in play";

    // The first dig already hides the level's own marker, index 2 here, while the stage goes on;
    // only the third dig moves the keys to "00100".
    EXPECT_TRUE(road::ReportDig(4, workArea->ExcavationArea));
    EXPECT_FALSE(workArea->ExcavationArea[2]->activeSelf()) << "its levels count from zero";
    EXPECT_TRUE(workArea->ExcavationArea[1]->activeSelf());
    EXPECT_TRUE(road::ReportDig(4, workArea->ExcavationArea));
    EXPECT_EQ(StageKeys(), "01000");
    EXPECT_TRUE(road::ReportDig(4, workArea->ExcavationArea));
    EXPECT_EQ(rc->DigCount, 3);
    EXPECT_EQ(StageKeys(), "00100");
    EXPECT_EQ(Task(), "Go To Leveling Machine and Level area");
    EXPECT_EQ(GreenDots(2), "11a00") << "the jobs done green, the one under way amber";
    EXPECT_EQ(Heading(2), "Excellent!! Good Work Keep It Up.");
    world.Simulate(4.1);
    EXPECT_TRUE(IndicatorShown(machines[3]));
    EXPECT_FALSE(IndicatorShown(machines[0]));

    GameObject* leveler = machines[3];
    Drive(leveler, 0);
    EXPECT_TRUE(area.levelerRay->activeSelf());
    // Takes the place of lowering the blade and driving. Reaching the gate without this work does
    // not end a pass, as the ripping part below shows.
    road::AddPassWork(road::Pass::Leveling, road::kPassWorkMetres);  // the blade down on the way
    Drive(leveler, 20);
    EXPECT_TRUE(rc->LevelingEnd);
    // The gate sets the end flag at once, but the stage keys follow about three seconds later, so
    // the wait has to run past that delay.
    world.Simulate(3.1);
    EXPECT_EQ(StageKeys(), "00010");
    EXPECT_EQ(Task(), "Turn back ,drive through area to rip the area.");
    EXPECT_EQ(GreenDots(2), "111a0");
    // A run without any ripping work: the gate is reached, yet the pass stays open. The machine
    // then goes back into the zone and repeats the run with the work added.
    Drive(leveler, 0);
    Drive(leveler, -20);
    EXPECT_FALSE(rc->RippingEnd) << "driven back with the ripper up";
    Drive(leveler, 0);
    road::AddPassWork(road::Pass::Ripping, road::kPassWorkMetres);
    Drive(leveler, -20);
    EXPECT_TRUE(rc->RippingEnd);
    world.Simulate(3.1);
    EXPECT_EQ(StageKeys(), "00001");
    EXPECT_EQ(Task(), "Go To RoadRolling Machine and level the ripped area");
    EXPECT_EQ(GreenDots(2), "1111a");
    EXPECT_EQ(Heading(2), "WellDone!! Perfectly Done.");
    world.Simulate(4.1);
    EXPECT_TRUE(IndicatorShown(machines[1]));

    // Switched on by hand because this test never gets into a machine; otherwise the check that
    // the canvas is closed at the end would pass without proving anything.
    rc->DrivingCanvas->SetActive(true);  // the player drives the roller
    Drive(machines[1], 0);
    EXPECT_TRUE(area.rollerRay->activeSelf());
    road::AddPassWork(road::Pass::Rolling, road::kPassWorkMetres);
    Drive(machines[1], 20);
    world.Simulate(3.1);
    EXPECT_FALSE(screens->GCScreen->activeSelf()) << "the finished road is seen first";
    world.Simulate(road::kRoadShotSeconds);
    EXPECT_TRUE(screens->GCScreen->activeSelf());
    EXPECT_EQ(GreenDots(2), "11111");
    EXPECT_EQ(StageKeys(), "00000");
    EXPECT_FALSE(taskPanel->activeSelf()) << "no instruction over the complete screen";
    EXPECT_FALSE(rc->DrivingCanvas->activeSelf());
}

TEST_F(RoadConstruction, GettingInAndOutUsesItsOwnMachineSlotsAndTheWorkerTakesTheWalkingView) {
    Start(0);
    // Written directly to make the leveler's job pending without playing the earlier stages. The
    // indicator expected after getting out depends on it.
    Prefs::SetInt("LevelingTask", 1);
    GameObject* leveler = machines[3];
    // Getting in, getting out and the work panels act on this static reference, so it must be set
    // before the controller is called.
    ControlVehicleCharacter::CurrentVehicle = leveler->transform();
    rc->EnterCharacter();
    EXPECT_TRUE(rc->EnterVerhicle);
    EXPECT_FALSE(character->activeSelf());
    EXPECT_TRUE(leveler->GetComponent<CarController>()->canControl);
    EXPECT_EQ(follow->target.Get(), leveler->transform());
    EXPECT_TRUE(rc->LevelRiprringButton->activeSelf());
    EXPECT_FALSE(rc->JoystickCharacter->activeSelf());
    EXPECT_TRUE(rc->DrivingCanvas->activeSelf());

    rc->ExitCharacter();
    EXPECT_TRUE(rc->ExitVehicle);
    EXPECT_TRUE(character->activeSelf());
    // The leveler is slot 3 at (30, 1, 0) and its exit spot is 3 m to the side, so the worker
    // should reappear at (33, 1, 0).
    EXPECT_NEAR(
        (character->transform()->position() - leveler->transform()->Find("Exit")->position()).Magnitude(),
        0.0f, 1e-4f);
    EXPECT_FALSE(leveler->GetComponent<CarController>()->canControl);
    EXPECT_TRUE(smooth->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(rc->JoystickCharacter->activeSelf()) << "the worker reads the road controller's leave";
    EXPECT_FALSE(rc->DrivingCanvas->activeSelf());
    EXPECT_TRUE(IndicatorShown(leveler)) << "its stage is still to do";

    // The excavator is slot 0: its work panel holds it still, driving again frees it.
    GameObject* excavator = machines[0];
    // The fixture's machines start kinematic, so without this the check that the work panel holds
    // the excavator still would pass even if nothing happened.
    excavator->GetComponent<Rigidbody>()->isKinematic = false;
    ControlVehicleCharacter::CurrentVehicle = excavator->transform();
    rc->ExcavatorControl();
    EXPECT_TRUE(excavator->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(rc->ExcavatorControl1->activeSelf());
    rc->MoveCarControlActive();
    EXPECT_FALSE(excavator->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(rc->ExcavatorControl1->activeSelf());
    EXPECT_TRUE(rc->ExcavationButton->activeSelf());
}

// --- the marker ray ---------------------------------------------------------------------------------

class MarkerRay : public RoadConstruction {
protected:
    // The scene is started first because the ray answers the pick and drop requests held by the
    // controller. The eyes look along +z from z = -40, far from the machines, so only what a test
    // places there is in front of them.
    void SetUp() override {
        Start(0);
        GameObject* eyes = Part("Eyes", true);
        eyes->transform()->SetPosition({0, 1, -40});
        ray = eyes->AddComponent<RayCharacter2>();
        ray->PickButton = Part("PickButton", false);
        ray->DropButton = Part("DropButton", false);
        // The hand is a child of the eyes, so a thing parented to it travels with them.
        ray->Hand = GameObject::Create("Hand", eyes->transform());
        ray->Hand->transform()->SetLocalPosition({0.4f, -0.2f, 0.5f});
    }
    /// A solid thing tagged `tag` 3 m in front of the eyes.
    static GameObject* InFront(const std::string& tag, bool capsule) {
        GameObject* go = Part(tag, true);
        go->tag = tag;
        go->transform()->SetPosition({0, 1, -37});
        // Markers use a capsule and the rock a box, so between them the tests cover the trigger
        // switch on both collider kinds.
        if (capsule)
            go->AddComponent<CapsuleCollider>()->radius = 0.4f;
        else
            go->AddComponent<BoxCollider>()->size = {1, 1, 1};
        return go;
    }
    void Step() { world.Step(3); }
    bool PickShown() const { return ray->PickButton->activeSelf(); }
    bool DropShown() const { return ray->DropButton->activeSelf(); }

    RayCharacter2* ray = nullptr;
};

TEST_F(MarkerRay, OffersMarkersOnlyButAPendingPickTakesWhateverIsInFront) {
    GameObject* rock = InFront("Rock", false);
    Step();
    EXPECT_FALSE(PickShown());
    // The request stays pending until the ray's next step, which clears it. The tag decides only
    // whether the button is offered, not what a pending request takes.
    rc->PickMarker();
    Step();
    EXPECT_FALSE(rc->Pick);
    EXPECT_EQ(ray->currentMarker.Get(), rock);
    EXPECT_EQ(rock->transform()->parent(), ray->Hand->transform());
    // The carried thing becomes a trigger, so it is no longer solid while in the hand; planting
    // turns this off again, as the next test checks.
    EXPECT_TRUE(rock->GetComponent<BoxCollider>()->isTrigger);
}

TEST_F(MarkerRay, PlantsTheCarriedMarkerInAnEmptyPointWhichTheCheckThenCounts) {
    GameObject* marker = InFront("Marker", true);
    Step();
    EXPECT_TRUE(PickShown());
    rc->PickMarker();
    Step();
    ASSERT_EQ(ray->currentMarker.Get(), marker);
    EXPECT_FALSE(PickShown());

    // A full point offers no drop; an empty one does.
    GameObject* point = Points(0)[0];
    Plant(point);
    // The point is brought to the place where the marker stood, which is free now that the marker
    // is in the hand.
    point->transform()->SetPosition({0, 1, -37});
    Step();
    EXPECT_FALSE(DropShown());
    // An empty point has two children of its own, so the planted marker is child 2. Removing it
    // makes the point count as empty again.
    GameObject::Destroy(point->transform()->GetChild(2)->gameObject());
    Step();
    EXPECT_TRUE(DropShown());

    // With the other two points filled, the carried marker is the only one missing: 2 + 1 = 3
    // completes the level.
    Plant(Points(0)[1]);
    Plant(Points(0)[2]);
    // One press does two things: it asks the ray to plant the marker and schedules the check. The
    // ray answers within the next steps, well before the check counts the points.
    rc->DropMarker();
    Step();
    EXPECT_FALSE(rc->Drop);
    EXPECT_FALSE(ray->currentMarker);
    EXPECT_EQ(marker->transform()->parent(), point->transform());
    EXPECT_FALSE(marker->GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(DropShown());
    world.Simulate(1.6);
    EXPECT_EQ(StageKeys(), "01000") << "the planted marker completes the points";
}

}  // namespace
}  // namespace gw::test
