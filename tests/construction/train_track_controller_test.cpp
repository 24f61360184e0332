/*
 * Plays levels of the train-track controller by calling the methods its buttons and task reports
 * use, then checks the machine, instruction, panels, cameras and stored keys that result. A test
 * begins a level with Begin, or builds the scene first where something must be set before the
 * controller wakes. TaskHandler carries the progress: it advances the task in the controller and
 * in the stored key together, and the last report of a level completes it and slows the time.
 * Delayed effects are checked by simulating to just before and just after they are due. The enter
 * and leave tests add physics contact, because the machine to enter is the one whose entrance the
 * worker last touched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "construction/train_track_fixture.h"
#include "platform/core/scene_manager.h"

namespace gw::test {
namespace {

using Controller = TrainTrackFixture;

// --- start-up ----------------------------------------------------------------------------------

struct StartCase {
    int level;
    const char* machine;  ///< driven, current and followed
    const char* instruction;
    bool hook;  ///< the excavator carries its hook (levels with the excavator)
};

// Every row runs on a freshly built fixture, so machines and panels changed by one level do not
// reach the next.
class ControllerStart : public TrainTrackFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ControllerStart, BeginsTheLevelAtItsFirstTaskWithItsMachine) {
    const StartCase& c = GetParam();
    // Both keys start nonzero, so the zeros expected below prove a reset and not merely a missing
    // key.
    Prefs::SetInt("Task", 2);  // left by an earlier visit that ended mid-level
    Prefs::SetInt("RollerTask", 1);
    Build();
    Select(c.level);
    // Activation wakes the controller, so the level has to be selected before it. The instance is
    // checked ahead of the first frame, which lets other components find it in their own start.
    root->SetActive(true);
    EXPECT_EQ(GameControllerOfTrainTrack::instance.Get(), gc) << "published before any start";
    world.Step();

    EXPECT_EQ(gc->LevelCheck, c.level);
    EXPECT_EQ(gc->task, 0);
    EXPECT_EQ(Prefs::GetInt("Task"), 0) << "the stored task agrees with the task in play";
    EXPECT_EQ(Driven(), c.machine);
    EXPECT_EQ(Current(), c.machine);
    EXPECT_EQ(FollowTarget(), c.machine);
    // The orbit camera already has its target while still switched off, so a camera button only
    // needs to enable it.
    ASSERT_TRUE(orbit->target);
    EXPECT_EQ(orbit->target->gameObject()->name, c.machine);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_EQ(Instruction(), c.instruction);
    // Goes through all eleven level objects, so a second level left on beside the chosen one would
    // fail.
    for (int level = 0; level <= 10; ++level) {
        EXPECT_EQ(levels[static_cast<std::size_t>(level)]->activeSelf(), level == c.level) << level;
    }
    EXPECT_TRUE(gc->jobsPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("MarkerSet"), 1);
    EXPECT_EQ(Prefs::GetInt("RollerTask"), 0);
    EXPECT_TRUE(gc->MarkersBegin);
    // The hook column is read for the excavator only; `false` in the other machines' rows claims
    // nothing.
    if (std::string(c.machine) == "Excavator") {
        EXPECT_EQ(gc->ExcavatorHook->activeSelf(), c.hook);
        EXPECT_EQ(gc->ExcavatorHand->activeSelf(), !c.hook);
        EXPECT_TRUE(gc->ExcavatorControlButton->activeSelf());
    }
}

// Levels 2 to 5 share the excavator. Level 2 expects the hand shown and the hook hidden, levels 3
// to 5 the reverse.
INSTANTIATE_TEST_SUITE_P(
    Levels, ControllerStart,
    ::testing::Values(StartCase{0, "RockBreaker", "Crush The Stones With Crusher", false},
                      StartCase{1, "Blading", "Use Blader to Destroy Medium Sized Rocks", false},
                      StartCase{2, "Excavator", "Fill the Dumper with Gravel", false},
                      StartCase{3, "Excavator", "Move Tracks on the Target Point", true},
                      StartCase{4, "Excavator", "Set Side Railing in the Area", true},
                      StartCase{5, "Excavator", "Set Middle Rail Patches in the Area", true}));

TEST_F(Controller, TheTestOptionsChooseLevelAndTaskAndALiveControllerStaysTheInstance) {
    Prefs::SetInt("UnlockedLevelsCount", 1);
    Build();
    gc->selectLevelByChoice = true;
    // `levelCheck` is the choice put in and `LevelCheck` the level in play; the two differ only in
    // the case of one letter.
    gc->levelCheck = 3;
    gc->selectTaskByChoice = true;
    gc->taskNo = 1;
    // The options must be in place before this call, because the controller picks its level and
    // task as it begins.
    Begin(0);  // the stored selection says 0
    EXPECT_EQ(gc->LevelCheck, 3);
    EXPECT_EQ(Instruction(), "Throw Tracks on the Target Point");
    EXPECT_EQ(Driven(), "Truck");
    EXPECT_TRUE(MachineOf(3)->activeSelf());
    EXPECT_FALSE(MachineOf(1)->activeSelf());
    EXPECT_TRUE(gc->RailwayTracks[0]->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Task"), 1);

    GameObject* second = Part("SecondController", true);
    // This controller wakes while the first is still alive, so it must leave the published
    // instance alone.
    second->AddComponent<GameControllerOfTrainTrack>();
    EXPECT_EQ(GameControllerOfTrainTrack::instance.Get(), gc);

    // The next scene's controller takes over from a destroyed one.
    GameObject::Destroy(root);
    GameObject::Destroy(second);
    // The frame lets the destruction go through before the third controller wakes and looks at the
    // instance.
    world.Step();
    auto* third = Part("ThirdController", true)->AddComponent<GameControllerOfTrainTrack>();
    EXPECT_EQ(GameControllerOfTrainTrack::instance.Get(), third);
}

TEST_F(Controller, DeletingAllStoredKeysHappensAfterTheLevelIsRead) {
    Build();
    gc->deleteAllStoredKeys = true;
    Prefs::SetInt("TotalCoins", 500);
    Begin(1);
    // Had the keys been wiped first, the selection of level 1 would have been lost with them.
    EXPECT_EQ(gc->LevelCheck, 1);
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
}

// --- tasks and completion ----------------------------------------------------------------------

/// What the level shows after a report (a call of TaskHandler).
struct Step {
    const char* instruction;  ///< "" once the level is complete
    const char* driven;       ///< the machine under the player's control ("" for none)
    const char* heading;      ///< the jobs heading ("" when unchanged)
    const char* dots;         ///< green dots
};

// Step i describes the level after report i + 1. The state before the first report is not in the
// table; the start-up test covers it.
struct TaskCase {
    int level;
    std::vector<Step> steps;  ///< one per report; the last completes the level
};

class ControllerTasks : public TrainTrackFixture, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(ControllerTasks, EachReportAdvancesTheStoredTaskAndTheLastCompletesAndUnlocks) {
    const TaskCase& c = GetParam();
    Begin(c.level);
    // Both flags are set, so the end of the test can tell which of them completion clears.
    gc->CrusherRotate = true;
    gc->BladerRotate = true;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i + 1));
        const Step& s = c.steps[i];
        const bool last = i + 1 == c.steps.size();
        EXPECT_FALSE(Completed());
        gc->TaskHandler();
        world.Step();
        // Level 2 has three steps, so its reports give tasks 1 and 2 and then 0, as completion
        // returns to the first task.
        const int task = last ? 0 : static_cast<int>(i) + 1;
        EXPECT_EQ(gc->task, task);
        EXPECT_EQ(Prefs::GetInt("Task"), task);
        // The last row of a level holds empty strings that are not compared, because completion
        // takes the place of a new task.
        if (!last) {
            EXPECT_EQ(gc->currentTask, task);
            EXPECT_EQ(Instruction(), s.instruction);
            EXPECT_EQ(Driven(), s.driven);
            // Looks at the first character: an empty heading means there is nothing to compare.
            if (*s.heading) {
                EXPECT_EQ(Heading(c.level), s.heading);
                EXPECT_TRUE(gc->LevelInfoTextObj->activeSelf());
            }
            // The string has one digit per dot, so "11000" means the first two of five are green.
            EXPECT_EQ(GreenDots(c.level), s.dots);
        }
    }
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Time::timeScale, 0.01f);
    // The count includes level 0: finishing level 2 leaves levels 0 to 3 open, which makes 4.
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), c.level + 2) << "the next level is unlocked";
    // Completion stops only the level's own tool. After level 2 both flags are still set; after
    // level 0 only the blade's is.
    EXPECT_EQ(gc->CrusherRotate, c.level != 0) << "the drill stops with level 0";
    EXPECT_EQ(gc->BladerRotate, c.level != 1) << "the blade stops with level 1";
}

// The number of rows is the number of reports a level needs: three for levels 0 and 2, two for
// levels 1 and 3, one for the rail levels 4 and 5. An empty machine name means that no machine is
// under control.
INSTANTIATE_TEST_SUITE_P(
    Levels, ControllerTasks,
    ::testing::Values(TaskCase{0,
                               {{"Plot Mines on Target to Destroy Big Rocks", "",
                                 "Excellent!!  First Job Has Successfully Done.", "10000"},
                                {"Get Away From Big Rocks Explode From a Distance", "",
                                 "Well Done!!  Nicely Done.", "11000"},
                                {"", "", "", ""}}},
                      TaskCase{1,
                               {{"Use Road Roller to Level the Area", "RoadRoller",
                                 "Excellent!!  Now Go For The Second Job.", "10000"},
                                {"", "", "", ""}}},
                      TaskCase{2,
                               {{"Use Dumper to throw Gravel in the area", "DumpTruck",
                                 "Excellent!! Good Work Keep It Up.", "10000"},
                                {"Use Road Roller to Level the Ground", "RoadRoller",
                                 "WellDone!! Go Ahead For Next Job.", "11000"},
                                {"", "", "", ""}}},
                      TaskCase{3,
                               {{"Throw Tracks on the Target Point", "Truck",
                                 "Excellent!! First Job Has Successfully Done.", "10000"},
                                {"", "", "", ""}}},
                      TaskCase{4, {{"", "", "", ""}}}, TaskCase{5, {{"", "", "", ""}}}));

TEST_F(Controller, TheNextButtonPlaysTheNextLevelFromItsFirstTaskWithAFreshController) {
    // The builder runs Build again, which points the fixture's own members at the new scene; `gc`
    // below is therefore the new controller.
    world.scenes->builders["Gameplay"] = [this] {
        Build();
        root->SetActive(true);
    };
    // The loading scene only passes on to the scene whose name was stored, so the button leads
    // through two loads, and the four frames below have to cover both.
    world.scenes->builders["BRIXInGameLoading"] = [] {
        SceneManager::LoadScene(Prefs::GetString("BRIXSceneToLoadName"));
    };
    Prefs::SetInt("UnlockedLevelsCount", 3);
    Begin(2);
    for (int report = 0; report < 3; ++report) gc->TaskHandler();
    ASSERT_TRUE(Completed());
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), 4) << "the fourth construction level is open";

    // Kept for comparison only: its scene is left behind, so the pointer must not be followed
    // after the button press.
    GameControllerOfTrainTrack* finished = gc;
    screens->NextLevelButtonPressed();
    world.Step(4);
    ASSERT_NE(gc, finished);
    EXPECT_EQ(GameControllerOfTrainTrack::instance.Get(), gc);
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 3);
    EXPECT_EQ(gc->LevelCheck, 3);
    EXPECT_EQ(gc->task, 0);
    EXPECT_EQ(Instruction(), "Move Tracks on the Target Point");
    // Completion had set the scale to 0.01; without a reset the new level would run at a hundredth
    // of its speed.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Completed());
}

TEST_F(Controller, TheRailLevelsCompleteAgainOnEveryFurtherReport) {
    // Nine is well above the six that level 5 needs to be open, so completing it has nothing to
    // unlock.
    Prefs::SetInt("UnlockedLevelsCount", 9);  // a level played again
    Begin(5);
    gc->TaskHandler();
    ASSERT_TRUE(Completed());
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), 9) << "only the highest unlocked level unlocks another";
    // Restores the normal speed by hand, so that the slow-down after the second report can only
    // come from that report.
    Time::timeScale = 1.0f;
    gc->TaskHandler();
    EXPECT_EQ(Time::timeScale, 0.01f) << "the second report completes again";
    EXPECT_EQ(gc->task, 0);
    EXPECT_EQ(Prefs::GetInt("Task"), 0);
}

TEST_F(Controller, ADoubleReportAdvancesTwice) {
    Begin(2);
    // No frame passes between the two calls, so this would catch a report being held back or
    // merged with the next. Task 0 goes straight to 2.
    gc->TaskHandler();
    gc->TaskHandler();
    world.Step();
    EXPECT_EQ(gc->task, 2);
    EXPECT_EQ(Instruction(), "Use Road Roller to Level the Ground");
}

TEST_F(Controller, RollingInLevelTwoLeavesOnlyTheRoadRoller) {
    Begin(2);
    gc->TaskHandler();
    // Slots are fixed: 0 is the rock breaker, 1 the excavator, 2 the road roller, 3 the truck, 4
    // the blader, 5 the dump truck and 6 the leveler ripper.
    ASSERT_TRUE(MachineOf(5)->activeSelf()) << "the dump truck came with the tipping task";
    EXPECT_FALSE(MachineOf(1)->activeSelf());
    EXPECT_TRUE(gc->task1ActivateForlevel2[1]->activeSelf());
    EXPECT_FALSE(gc->deactivateExacavatorControls[0]->activeSelf());
    gc->TaskHandler();
    // Checks all seven slots, so a machine left over from digging or tipping would be caught.
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(MachineOf(slot)->activeSelf(), slot == 2) << slot;
    EXPECT_EQ(Driven(), "RoadRoller");
    EXPECT_TRUE(gc->RoughAreaObj->activeSelf());
    EXPECT_EQ(FollowTarget(), "RoadRoller");
}

TEST_F(Controller, LevelOneHandsTheRollerOverAndRemovesTheBlader) {
    Begin(1);
    // Opens the blade's panel and hides the driving controls first, so the report has something to
    // close and to bring back.
    gc->BladerControlling();
    gc->TaskHandler();
    EXPECT_FALSE(MachineOf(4)->activeSelf());
    EXPECT_FALSE(gc->BladeerControl->activeSelf());
    EXPECT_FALSE(gc->BladerButton->activeSelf());
    EXPECT_FALSE(gc->VehicleControlButton->activeSelf());
    EXPECT_TRUE(gc->VehicleControlsObj->activeSelf());
    EXPECT_TRUE(gc->RoughAreaObj->activeSelf());
    EXPECT_EQ(Current(), "RoadRoller");
}

// --- the rough-area check ----------------------------------------------------------------------

struct RoughCase {
    int markers;
    int rolled;  ///< markers rolled (counted, then gone), from the first
    bool reports;
};

class RoughArea : public TrainTrackFixture, public ::testing::WithParamInterface<RoughCase> {};

TEST_P(RoughArea, ReportsHalfASecondAfterTheLastMarkerIsRolledAndOnlyOnce) {
    const RoughCase& c = GetParam();
    Begin(1);
    gc->TaskHandler();  // rolling
    // The area's children are the markers to roll, so detaching them from the front until
    // `markers` remain gives the case its size.
    Transform* area = gc->RoughAreaObj->transform();
    while (area->childCount() > c.markers) area->GetChild(0)->SetParent(nullptr);
    // The order matters: the count is raised before the check, and the marker is hidden after it,
    // so TaskChecker still finds the last marker active.
    for (int i = 0; i < c.rolled; ++i) {
        // As a rolled marker does: count, check, go.
        ++gc->countMarkers;
        gc->TaskChecker();
        area->GetChild(i)->gameObject()->SetActive(false);
        world.Step();
    }
    // With the loop's last frame this makes about 0.42 s, short of the half second; the next 0.2 s
    // go past it.
    world.Simulate(0.4);
    EXPECT_FALSE(Completed());
    world.Simulate(0.2);
    EXPECT_EQ(Completed(), c.reports);
    world.Simulate(2.0);
    EXPECT_EQ(gc->task, c.reports ? 0 : 1) << "a second report would have advanced again";
}

// In the empty area nothing is rolled and TaskChecker is not called, so that row shows that no
// report comes by itself. The 3 and 2 row leaves one marker over.
INSTANTIATE_TEST_SUITE_P(Cases, RoughArea,
                         ::testing::Values(RoughCase{0, 0, false}, RoughCase{3, 2, false},
                                           RoughCase{3, 3, true}));

// --- mines and the explosion -------------------------------------------------------------------

TEST_F(Controller, TheThirdMineDropReportsTwoSecondsLaterAndLaterDropsNothing) {
    Begin(0);
    gc->TaskHandler();  // the mines
    EXPECT_TRUE(character->activeSelf());
    EXPECT_TRUE(gc->CharacterJoyStick->activeSelf());
    EXPECT_TRUE(gc->BombParent->activeSelf());
    EXPECT_FALSE(MachineOf(0)->activeSelf());
    // On foot the smooth camera is in use; the follow camera belongs to the machines.
    EXPECT_TRUE(smooth->enabled());
    EXPECT_FALSE(follow->enabled());

    gc->PickBomb();
    EXPECT_TRUE(gc->Pick);
    // Two drops and then three seconds, longer than the report's delay, show that the number of
    // drops is what is missing.
    gc->DropBomb();
    gc->DropBomb();
    EXPECT_TRUE(gc->Drop);
    world.Simulate(3.0);
    EXPECT_EQ(gc->task, 1) << "two drops are not enough";
    gc->DropBomb();
    // The third drop starts a delay of two seconds: 1.9 s leave the task at 1, and 2.1 s have
    // moved it to 2.
    world.Simulate(1.9);
    EXPECT_EQ(gc->task, 1);
    world.Simulate(0.2);
    EXPECT_EQ(gc->task, 2);
    EXPECT_TRUE(gc->ExplosionCollider->activeSelf());
    // Drops four and five are still counted but do not report, so the report belongs to the third
    // drop alone.
    gc->DropBomb();
    gc->DropBomb();
    world.Simulate(3.0);
    EXPECT_EQ(gc->task, 2);
    EXPECT_EQ(gc->BombDropCount, 5);
}

TEST_F(Controller, TheDropButtonOfTheRoadLevelsCountsMarkersNotMines) {
    Begin(7);
    // The same button method goes by the level in play. `countMarker` here is a different member
    // from `countMarkers`, which the rough-area check uses.
    gc->DropBomb();
    EXPECT_EQ(gc->countMarker, 1);
    EXPECT_EQ(gc->BombDropCount, 0);
}

TEST_F(Controller, TheExplosionIsWatchedFromTheSiteAndCompletesTheLevelThreeSecondsLater) {
    Begin(0);
    gc->TaskHandler();
    gc->TaskHandler();
    // The button and the drill are switched on by hand, so the checks that they go off again have
    // something to show.
    gc->ExplodeButton->SetActive(true);
    gc->CrusherRotate = true;

    gc->ExplosionButton();
    // The camera hangs below the follow object and both stand at the site, so the view is right
    // whichever of the two is looked at.
    EXPECT_EQ(camera->transform()->parent(), camFollow->transform());
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), site->transform()->position()), 0.0f,
                1e-3f);
    EXPECT_NEAR(Vector3::Distance(camFollow->transform()->position(), site->transform()->position()), 0.0f,
                1e-3f);
    EXPECT_TRUE(shake->enabled());
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_FALSE(smooth->enabled());
    EXPECT_FALSE(gc->ExplodeButton->activeSelf());
    EXPECT_FALSE(gc->BombParent->activeSelf());
    EXPECT_FALSE(gc->BigRocksParent->activeSelf());
    for (const Ref<GameObject>& effect : gc->ExplosionParticles) EXPECT_TRUE(effect->activeSelf());

    // The completion is due after three seconds: absent at 2.9 s and present at 3.1 s.
    world.Simulate(2.9);
    EXPECT_FALSE(Completed());
    world.Simulate(0.2);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(gc->CrusherRotate);
}

// --- machine work controls ---------------------------------------------------------------------

TEST_F(Controller, WorkControlsOpenAndCloseForEachHandedOverMachine) {
    Begin(0);
    // One row per machine: the method that opens its work controls, its slot, the panel that opens
    // and the button that gives way to it.
    struct Case {
        void (GameControllerOfTrainTrack::*open)();
        int slot;
        Ref<GameObject> panel;
        Ref<GameObject> button;
    };
    const std::vector<Case> cases = {
        {&GameControllerOfTrainTrack::CrushOn, 0, gc->CrushControl, gc->CrusherButton},
        {&GameControllerOfTrainTrack::BladerControlling, 4, gc->BladeerControl, gc->BladerButton},
        {&GameControllerOfTrainTrack::TruckBackControl, 3, gc->TruckLifterControl, gc->TruckLiftButton},
        {&GameControllerOfTrainTrack::ExcavatorControlling, 1, gc->ExcavatorControl1,
         gc->ExcavatorControlButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MachineOf(c.slot)->name);
        // Sets the driving controls and the button to the opposite of what is expected, so the
        // call has to change them.
        gc->VehicleControlsObj->SetActive(true);
        c.button->SetActive(true);
        std::invoke(c.open, gc);
        // The body turns kinematic while the tool is worked, which keeps the machine in place;
        // going back to driving must undo that.
        EXPECT_TRUE(Kinematic(c.slot));
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_FALSE(c.button->activeSelf());
        EXPECT_TRUE(gc->VehicleControlButton->activeSelf());
        EXPECT_FALSE(gc->VehicleControlsObj->activeSelf());

        // VehicleControlling decides by the current machine what to close, so each row has to make
        // its own machine current first.
        gc->CurrentVehicle = MachineOf(c.slot);
        gc->VehicleControlling();
        EXPECT_FALSE(Kinematic(c.slot));
        EXPECT_FALSE(c.panel->activeSelf());
        EXPECT_TRUE(c.button->activeSelf());
        EXPECT_FALSE(gc->VehicleControlButton->activeSelf());
        EXPECT_TRUE(gc->VehicleControlsObj->activeSelf());
    }
    EXPECT_TRUE(gc->CrusherObj->GetComponent<CapsuleCollider>()->isTrigger)
        << "the drill touches rocks as a trigger";

    // A current machine of another name (the dump truck) changes nothing.
    gc->TruckBackControl();
    // The open panel belongs to the truck in slot 3, while slot 5 is the dump truck, so the truck
    // stays kinematic with its panel open.
    gc->CurrentVehicle = MachineOf(5);
    gc->VehicleControlling();
    EXPECT_TRUE(Kinematic(3));
    EXPECT_TRUE(gc->TruckLifterControl->activeSelf());
    EXPECT_TRUE(gc->VehicleControlButton->activeSelf());
}

TEST_F(Controller, TheExcavatorOpensItsBucketOrHookPanel) {
    Begin(2);
    gc->ExcavatorControlling();
    // The panel depends on level and task: level 2 opens the second panel, level 0 the first one
    // in its first task and the hook panel in its second.
    EXPECT_TRUE(gc->ExcavatorControl2->activeSelf());
    EXPECT_FALSE(gc->ExcavatorControlHook->activeSelf());
    gc->VehicleControlling();  // the excavator is current
    EXPECT_FALSE(gc->ExcavatorControl1->activeSelf());
    EXPECT_FALSE(gc->ExcavatorControl2->activeSelf());

    // Only level 0's second task takes the hook panel.
    gc->LevelCheck = 0;
    // Level and task are set directly to reach this choice without replaying the reports; the rest
    // of the scene stays that of level 2.
    gc->task = 1;
    gc->ExcavatorControlling();
    EXPECT_TRUE(gc->ExcavatorControlHook->activeSelf());
    EXPECT_FALSE(gc->ExcavatorControl2->activeSelf());
}

TEST_F(Controller, TheToolsSpinOnlyWhileSwitchedOn) {
    Begin(0);
    // Switching off before anything was switched on must neither start the sound nor set the flag.
    gc->CrusherControlOff();  // nothing runs yet
    EXPECT_FALSE(gc->CrusherRotate);
    EXPECT_FALSE(driller->isPlaying());
    gc->CrusherControlOn();
    EXPECT_TRUE(gc->CrusherRotate);
    EXPECT_TRUE(driller->isPlaying());
    gc->CrusherControlOff();
    EXPECT_FALSE(gc->CrusherRotate);
    EXPECT_FALSE(driller->isPlaying());
    gc->BladerOn();
    EXPECT_TRUE(gc->BladerRotate);
    gc->BladerOff();
    EXPECT_FALSE(gc->BladerRotate);
}

// --- cameras -----------------------------------------------------------------------------------

TEST_F(Controller, CameraButtonsToggleBetweenFollowAndOrbit) {
    Begin(0);
    gc->ChangeCam();
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(orbit->enabled());
    gc->ChangeCam();
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(orbit->enabled());

    // CameraChange makes the same switch as ChangeCam but also records it: AimCam is set on going
    // to orbit, FollowCam on coming back.
    gc->CameraChange();
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(orbit->enabled());
    EXPECT_TRUE(gc->AimCam);
    gc->CameraChange();
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(orbit->enabled());
    EXPECT_TRUE(gc->FollowCam);

    // With both flags set there is no telling which camera is in use, so the call must leave
    // cameras and flags alone.
    gc->FollowCam = true;
    gc->AimCam = true;
    gc->CameraChange();  // both set: nothing happens
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(gc->FollowCam && gc->AimCam);

    follow->SetEnabled(false);
    gc->ActiveFollowCam();
    EXPECT_TRUE(follow->enabled());
    gc->OrbitCamOn();
    EXPECT_TRUE(gc->ObitCamCheck);
    gc->OrbitCamOff();
    EXPECT_FALSE(gc->ObitCamCheck);
}

// --- instruction, hint and info panels ---------------------------------------------------------

TEST_F(Controller, PanelsShowAndHideAsTheirButtonsAndTimersSay) {
    Begin(0);
    gc->TaskHandler();  // announces, hides 4 s later
    EXPECT_TRUE(gc->LevelInfoTextObj->activeSelf());
    EXPECT_TRUE(gc->LevelInfoTextObj->GetComponent<AudioSource>()->enabled());
    // Hidden by hand, so that its return shows the timer brings the jobs panel back as it hides
    // the announcement.
    gc->jobsPanel->SetActive(false);
    // The panel hides after 4 s: still there at 3.9 s, gone at 4.1 s.
    world.Simulate(3.9);
    EXPECT_TRUE(gc->LevelInfoTextObj->activeSelf());
    world.Simulate(0.2);
    EXPECT_FALSE(gc->LevelInfoTextObj->activeSelf());
    EXPECT_FALSE(gc->LevelInfoTextObj->GetComponent<AudioSource>()->enabled());
    EXPECT_TRUE(gc->jobsPanel->activeSelf());

    auto* animator = gc->TaskImage->GetComponent<Animator>();
    gc->Helper();
    EXPECT_TRUE(gc->LevelInfoTextObj->activeSelf());
    EXPECT_TRUE(animator->GetBool("Helper"));
    // The jobs panel is hidden again, so CloseHelper has to show it for the check below to pass.
    gc->jobsPanel->SetActive(false);
    gc->CloseHelper();
    EXPECT_FALSE(gc->LevelInfoTextObj->activeSelf());
    EXPECT_TRUE(gc->jobsPanel->activeSelf());
    EXPECT_FALSE(animator->GetBool("Helper"));

    gc->ShowInfo();
    EXPECT_TRUE(gc->LevelInfoObj->activeSelf());
    gc->ShowInfo();
    EXPECT_FALSE(gc->LevelInfoObj->activeSelf());

    gc->ClosePanel();
    // Closing is delayed: the panel is still up after 0.1 s and gone by 0.2 s.
    world.Simulate(0.1);
    EXPECT_TRUE(gc->jobsPanel->activeSelf());
    world.Simulate(0.1);
    EXPECT_FALSE(gc->jobsPanel->activeSelf());
}

// --- getting in and out of machines ------------------------------------------------------------

/// The worker walks (on a kinematic body) into a machine's entrance trigger.
class EnterLeave : public TrainTrackFixture {
protected:
    // Prepares the worker and the machines before Begin starts the level, so the controller wakes
    // with everything in place.
    void SetUp() override {
        Build();
        // WalkAway brings the worker back to this spot, so it has to stay clear of the entrances.
        character->transform()->SetPosition({0, 1, -30});
        character->AddComponent<Rigidbody>()->isKinematic = true;
        character->AddComponent<CapsuleCollider>();
        walker = character->AddComponent<ControlVehicleCharacter>();
        // The worker gets the same canvas, joystick and button as the controller, so both act on
        // the same objects and the tests can watch them through `gc`.
        walker->MainCam = camera;
        walker->DrivingCanvas = gc->DrivingCanvas;
        walker->JoystickCharacter = gc->JoystickCharacter;
        walker->EnterButton = gc->EnterButton->gameObject();
        for (GameObject* machine : machines) {
            GameObject* entrance = GameObject::Create("Entrance", machine->transform());
            entrance->tag = "Entrance";
            // The entrance is a child and moves with its machine; WalkTo finds it by its name.
            entrance->transform()->SetLocalPosition({-3, 0, 0});
            auto* box = entrance->AddComponent<BoxCollider>();
            box->size = {1.5f, 2, 1.5f};
            box->isTrigger = true;
            // Kinematic machines do not fall or roll, so their entrances stay where WalkTo puts
            // the worker.
            machine->GetComponent<Rigidbody>()->isKinematic = true;
        }
        Begin(0);
        gc->TaskHandler();  // the mines task: the worker walks
        world.Step();
    }

    /// Walks the worker into the entrance of machine `slot`, and then out of it again.
    void WalkTo(int slot) {
        GameObject* machine = MachineOf(slot);
        // Begin hides the machines a level does not use, and a hidden machine's entrance cannot be
        // touched.
        machine->SetActive(true);
        character->transform()->SetPosition(machine->transform()->Find("Entrance")->position());
        // Three frames of 1/60 s make 0.05 s, enough for two physics steps of 0.02 s to notice the
        // new contact.
        world.Step(3);
    }
    void WalkAway() {
        // Leaving the entrance matters between rows: the next walk must begin a new contact for
        // the worker to remember that machine.
        character->transform()->SetPosition({0, 1, -30});
        world.Step(3);
    }
    bool Indicator(int slot) const {
        return MachineOf(slot)->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    bool Driver(int slot) const {
        auto* config = MachineOf(slot)->GetComponent<VehicleCameraConfig>();
        // A machine without a camera config counts as having no driver, the same as one whose
        // figure is hidden.
        return config && config->driverFigure->activeSelf();
    }
    bool Controlled(int slot) const { return MachineOf(slot)->GetComponent<CarController>()->canControl; }

    ControlVehicleCharacter* walker = nullptr;
};

TEST_F(EnterLeave, EachMachineKindIsEnteredAndLeftWithItsPanelsCameraAndWorker) {
    struct Case {
        int slot;
        bool driver;
        Ref<GameObject> workButton;  ///< shown on entering (none for the roller and the truck)
        const char* current;         ///< the controller's current machine after entering
    };
    // The rows depend on their order: the truck does not become current, so its row expects the
    // machine entered just before it.
    const std::vector<Case> cases = {
        {1, true, gc->ExcavationButton, "Excavator"},
        {2, true, {}, "RoadRoller"},
        {6, false, gc->LevelRiprringButton, "LevelerRipper"},
        {3, false, {}, "LevelerRipper"},  // the truck leaves the current machine as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MachineOf(c.slot)->name);
        WalkTo(c.slot);
        // EnterCharacter acts on this static reference, so nothing below would mean anything if
        // the contact had not set it.
        ASSERT_EQ(ControlVehicleCharacter::CurrentVehicle.Get(), MachineOf(c.slot)->transform());
        EXPECT_TRUE(gc->EnterButton->gameObject()->activeSelf());
        // Shown by hand, so that entering has to hide it.
        MachineOf(c.slot)->transform()->GetChild(0)->gameObject()->SetActive(true);

        gc->EnterCharacter();
        world.Step();
        EXPECT_TRUE(gc->EnterVerhicle);
        EXPECT_FALSE(character->activeSelf());
        EXPECT_TRUE(Controlled(c.slot));
        EXPECT_EQ(Driver(c.slot), c.driver);
        EXPECT_FALSE(Indicator(c.slot));
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(FollowTarget(), MachineOf(c.slot)->name);
        EXPECT_EQ(orbit->target.Get(), MachineOf(c.slot)->transform());
        EXPECT_TRUE(follow->enabled());
        EXPECT_FALSE(smooth->enabled());
        EXPECT_TRUE(gc->DrivingCanvas->activeSelf());
        EXPECT_FALSE(gc->JoystickCharacter->activeSelf());
        EXPECT_TRUE(gc->CamChamgeButton->activeSelf());
        EXPECT_FALSE(gc->EnterButton->gameObject()->activeSelf());
        EXPECT_TRUE(gc->ExitButton->gameObject()->activeSelf());
        if (c.workButton) {
            EXPECT_TRUE(c.workButton->activeSelf());
        }

        gc->ExitCharacter();
        world.Step();
        EXPECT_TRUE(gc->ExitVehicle);
        EXPECT_TRUE(character->activeSelf());
        // The worker reappears at the machine's "Exit" point and not where the machine was
        // entered.
        const Vector3 exit = MachineOf(c.slot)->transform()->Find("Exit")->position();
        EXPECT_LT(Vector3::Distance(character->transform()->position(), exit), 0.01f);
        EXPECT_FALSE(Controlled(c.slot));
        EXPECT_FALSE(Driver(c.slot));
        EXPECT_FALSE(follow->enabled());
        EXPECT_TRUE(smooth->enabled());
        EXPECT_FALSE(orbit->enabled());
        EXPECT_FALSE(gc->DrivingCanvas->activeSelf()) << "back on foot";
        EXPECT_TRUE(gc->JoystickCharacter->activeSelf());
        EXPECT_FALSE(gc->CamChamgeButton->activeSelf());
        EXPECT_FALSE(gc->EnterButton->gameObject()->activeSelf());
        EXPECT_FALSE(gc->ExitButton->gameObject()->activeSelf());
        if (c.workButton) {
            EXPECT_FALSE(c.workButton->activeSelf());
        }
        WalkAway();
    }
}

TEST_F(EnterLeave, LeavingShowsTheIndicatorOnlyWhileTheMachinesStageIsPending) {
    struct Case {
        int slot;
        const char* key;  ///< the stage key, or "" for none
        int value;
        bool shown;
    };
    // The leveler ripper answers to either of two keys, since it serves both stages. The truck has
    // no stage of its own and stays unmarked even while another machine's key is set.
    const std::vector<Case> cases = {
        {1, "ExcavationTask", 1, true},
        {1, "ExcavationTask", 0, false},
        {2, "RollerTask", 1, true},
        {2, "RollerTask", 0, false},
        {6, "LevelingTask", 1, true},
        {6, "RippingTask", 1, true},
        {6, "", 0, false},
        {3, "ExcavationTask", 1, false},
        {3, "RollerTask", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MachineOf(c.slot)->name) + " " + c.key);
        // Clears all four keys first, so that only the row's own key can decide; the row with an
        // empty key leaves them all at 0.
        for (const char* key : {"ExcavationTask", "RollerTask", "LevelingTask", "RippingTask"})
            Prefs::SetInt(key, 0);
        if (*c.key) Prefs::SetInt(c.key, c.value);
        WalkTo(c.slot);
        // Enters and leaves without a frame between, so the indicator must be settled within the
        // calls themselves.
        gc->EnterCharacter();
        gc->ExitCharacter();
        EXPECT_EQ(Indicator(c.slot), c.shown);
        WalkAway();
    }
}

TEST_F(EnterLeave, AnEnteredMachineSwitchesBetweenDrivingAndItsWorkPanel) {
    struct Case {
        int slot;
        void (GameControllerOfTrainTrack::*open)();
        Ref<GameObject> panel;
        Ref<GameObject> button;
        bool kinematic;  ///< the machine stands still while working
    };
    const std::vector<Case> cases = {
        {1, &GameControllerOfTrainTrack::ExcavatorControl, gc->ExcavatorControl2, gc->ExcavationButton, true},
        {3, &GameControllerOfTrainTrack::DumpTruckControl, gc->TruckControl, gc->TruckButton, false},
        {6, &GameControllerOfTrainTrack::LevelRipperControl, gc->LevelRipControl, gc->LevelRiprringButton,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MachineOf(c.slot)->name);
        WalkTo(c.slot);
        gc->EnterCharacter();
        // SetUp made every machine kinematic; without this the excavator's row would pass by
        // itself and the other two would fail.
        MachineOf(c.slot)->GetComponent<Rigidbody>()->isKinematic = false;
        gc->MoveCarControl->SetActive(true);
        c.button->SetActive(true);
        std::invoke(c.open, gc);
        EXPECT_FALSE(gc->MoveCarControl->activeSelf());
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_FALSE(c.button->activeSelf());
        EXPECT_TRUE(gc->MovingVehicleButton->activeSelf());
        EXPECT_EQ(Kinematic(c.slot), c.kinematic);

        // The call takes no machine, so it must find the entered one itself, close its panel and
        // release its body.
        gc->MoveCarControlActive();
        EXPECT_TRUE(gc->MoveCarControl->activeSelf());
        EXPECT_FALSE(c.panel->activeSelf());
        EXPECT_TRUE(c.button->activeSelf());
        EXPECT_FALSE(gc->MovingVehicleButton->activeSelf());
        EXPECT_FALSE(Kinematic(c.slot));
        gc->ExitCharacter();
        WalkAway();
    }
}

TEST_F(EnterLeave, WithNoMachineRememberedEnterAndExitDoNothing) {
    // The reference is static and may still hold a machine from an earlier test, so it is cleared
    // first. Neither call may then set its flag or hide the worker.
    ControlVehicleCharacter::CurrentVehicle = nullptr;
    gc->EnterCharacter();
    gc->ExitCharacter();
    EXPECT_FALSE(gc->EnterVerhicle);
    EXPECT_FALSE(gc->ExitVehicle);
    EXPECT_TRUE(character->activeSelf());
}

}  // namespace
}  // namespace gw::test
