/*
 * Builds a small training scene by hand and checks how the controller, the level timer, the
 * objective panel and their helpers behave in it over time. `Build` wires the objects together,
 * wakes them and runs one frame, after which the controller has chosen its lesson and its
 * excavator. A test then calls the controller or timer directly, lets frames pass with `Step` or
 * `Simulate`, and reads the scene back through small accessors. Those accessors follow references
 * that the controller fills in, so they work only after `Build`. Many checks come in pairs just
 * before and just after a delay runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gameplay_screens_handler.h"
#include "app/register_types.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "training/black_out_handler.h"
#include "training/game_controller.h"
#include "training/hide_anim.h"
#include "training/level_checking.h"
#include "training/register_types.h"
#include "training/text_appearence.h"
#include "training/timer.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/register_types.h"

namespace gw::test {
namespace {

// Valid lesson numbers are 0 to 5. Lesson 5 is the coin lesson, so a smaller table would lose that
// case.
constexpr int kLessons = 6;

/// The training scene in miniature: six lessons with their start poses and level objects, two
/// excavators, the three cameras, the objective panel with its typewriter, the level timer, the
/// gameplay screens, and one plain object for every button and panel the controller switches.
class TrainingTest : public ::testing::Test {
protected:
    // The component types are registered before any test builds its scene. The time scale is
    // global and several tests leave it near zero, so it is put back both here and in the
    // destructor. Otherwise the delays of the next test would hardly advance.
    TrainingTest() {
        RegisterAppTypes();
        RegisterWorksiteCameraTypes();
        RegisterTrainingTypes();
        Time::timeScale = 1.0f;
    }
    ~TrainingTest() override { Time::timeScale = 1.0f; }

    // The object is parented before its active state is set, and it keeps its local pose under the
    // new parent. It is active unless told otherwise, so a part found hidden after `Build` was
    // usually switched off by the controller.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->SetActive(active);
        return go;
    }

    /// Builds the scene with `lesson` stored as the chosen one and runs its first frame.
    void Build(int lesson, bool hookLesson = false) {
        Prefs::SetInt("SelectedTrainingLevel", lesson);
        // Between here and `EndBuild` the objects are only put together. They are woken further
        // down, once every reference is set, so the controller does not start with half its fields
        // empty.
        world.engine.BeginBuild();
        screensObject = Make("Screens");
        screens = screensObject->AddComponent<GameplayScreensHandler>();
        screens->GCScreen = Make("GameCompleteScreen", screensObject);
        screens->GFScreen = Make("GameFailScreen", screensObject);
        screens->PauseScreen = Make("PauseScreen", screensObject);

        root = Make("Controller");
        gc = root->AddComponent<GameController>();
        for (int i = 0; i < kLessons; ++i) {
            LevelInfo info;
            GameObject* pose = Make("Pose" + std::to_string(i));
            // Each pose has its own place and heading, so a wrong pick shows. Lesson 3 starts at x
            // = 30 turned by 90 degrees, and lesson 5 at x = 50 turned by 150.
            pose->transform()->SetPosition({10.0f * i, 0.0f, 5.0f});
            pose->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f * i, 0.0f));
            info.playerPos = pose->transform();
            // The level objects begin hidden, so finding the chosen one active proves that the
            // controller switched it on.
            info.levelObject = Make("Level" + std::to_string(i), nullptr, false);
            info.levelObjText = "Objective " + std::to_string(i);
            info.isCollectingObjects = hookLesson && i == lesson;
            gc->levelsInfo.push_back(info);
        }
        // Two hidden excavators are offered so that the tests can see one kept and shown and the
        // other removed. Gravity is off because there is no ground here and the start position is
        // checked to within 1e-4.
        for (int i = 0; i < 2; ++i) {
            GameObject* v = Make("Excavator" + std::to_string(i), nullptr, false);
            auto* body = v->AddComponent<Rigidbody>();
            body->useGravity = false;
            // Speeds are set by hand: the car's own updates would overwrite them.
            v->AddComponent<CarController>()->SetEnabled(false);
            gc->vehicles.push_back(v);
        }
        // The loop goes through the addresses of the controller's fields and gives each its own
        // active placeholder. A new field of this kind that the controller uses without a null
        // check belongs in this list too.
        for (auto* field : {&gc->StartEngineBtnForL1,
                            &gc->StartEngineBtnForL2,
                            &gc->AnimObjForL1,
                            &gc->AnimBGForL1,
                            &gc->AnimObjForL2,
                            &gc->AnimBGForL2,
                            &gc->CamChangeForL2,
                            &gc->StartEngineBtn,
                            &gc->VehicleControlButton,
                            &gc->VehicleControlsObj,
                            &gc->ExcavatorControlButton,
                            &gc->BlackOut,
                            &gc->ScoreObj,
                            &gc->TimerObj,
                            &gc->CamButton,
                            &gc->ExcavatorHand,
                            &gc->ExcavatorHook,
                            &gc->Exc_LevelFail_Col,
                            &gc->Exc_TrenchBoxTrigger,
                            &gc->Exc_L6_CoinsTrigger,
                            &gc->timeUpScreen,
                            &gc->GameFailedScreen}) {
            *field = Make("Part", root);
        }
        gc->ExcavatorControl1 = Make("ArmJoystick1", root, false);
        gc->ExcavatorControl2 = Make("ArmJoystick2", root, false);
        gc->BlackOut->AddComponent<BlackOutHandler>();
        // These screens begin hidden, so a test that later finds one active knows that a call
        // opened it.
        gc->timeUpScreen->SetActive(false);
        gc->CamChangeForL2->SetActive(false);  // shown only by the first lesson's engine start
        gc->GameFailedScreen->SetActive(false);
        gc->ExcavatorChainL = Make("ChainL", root);
        gc->ExcavatorChainL->AddComponent<Animator>();
        gc->ExcavatorChainR = Make("ChainR", root);
        gc->ExcavatorChainR->AddComponent<Animator>();

        gc->MainCamera = Make("MainCamera");
        gc->MainCamera->AddComponent<VehicleFollowCamera>();
        gc->MainCamera->AddComponent<DragMouseOrbit>();
        gc->InnerCamera = Make("InnerCamera");
        gc->InnerCamera->AddComponent<AudioListener>();
        gc->SideCamera = Make("SideCamera", nullptr, false);
        // The orbit script begins disabled, so the camera test can tell that switching to the side
        // view enables it.
        gc->SideCamera->AddComponent<DragMouseOrbit>()->SetEnabled(false);

        // The panel starts hidden, which keeps the typewriter under it from starting. The
        // controller can then hand over the lesson text first and show the panel afterwards.
        gc->ObjectiveScreen = Make("ObjectiveScreen", root, false);
        GameObject* objectiveText = Make("ObjectiveText", gc->ObjectiveScreen.Get());
        gc->ObjectiveText = objectiveText->AddComponent<Text>();
        typewriter = objectiveText->AddComponent<TextAppearence>();
        typewriter->delay = 0.1f;
        gc->TotalScoreText = Make("TotalScoreText", root)->AddComponent<Text>();

        GameObject* timerObject = Make("Timer", root);
        timer = timerObject->AddComponent<Timer>();
        timer->TimerText = Make("TimerText", timerObject)->AddComponent<Text>();
        timer->HurryText = Make("HurryText", timerObject);
        // The timer and the controller refer to each other: the controller starts the clock
        // through `TimeController`, and the clock reports the end of the time through
        // `gController`.
        timer->gController = gc;
        gc->TimeController = timer;
        world.engine.EndBuild();
        // Waking goes root by root after the build is closed. The step that follows runs the first
        // frame, so tests begin with the lesson already set up.
        for (GameObject* top : world.engine.SearchRoots()) world.engine.WakeTree(top);
        world.Step();
    }

    // An empty reference counts as not active, and so does an object whose parent is hidden. This
    // is what the player would see, unlike `activeSelf`, which looks at the object's own switch
    // alone.
    bool Active(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    GameObject* Vehicle() const { return gc->selectedVehicle.Get(); }
    CarController* Car() const { return Vehicle()->GetComponent<CarController>(); }
    bool Kinematic() const { return Vehicle()->GetComponent<Rigidbody>()->isKinematic; }
    // Reports the component's own switch, so it can be true while the cab camera object itself is
    // hidden.
    bool Listening() const { return gc->InnerCamera->GetComponent<AudioListener>()->enabled(); }
    std::string Objective() const { return gc->ObjectiveText->text; }

    TestWorld world;
    GameObject* screensObject = nullptr;
    GameplayScreensHandler* screens = nullptr;
    GameObject* root = nullptr;
    GameController* gc = nullptr;
    TextAppearence* typewriter = nullptr;
    Timer* timer = nullptr;
};

// ---------------------------------------------------------------- start of a lesson

struct LessonSetUp {
    // This number and `hookLesson` are passed to `Build`. The flags after them are what the scene
    // must show once the first frame has run.
    int lesson;
    bool hookLesson;
    bool cabCamera;     ///< the cab camera is on, the outside cameras off, the machine held
    bool startButton;   ///< the ordinary start-engine button
    bool driveButtons;  ///< driving controls and the arm-mode button
    bool hand;          ///< the bucket
    bool hook;
    bool failCollider;
    bool trenchTrigger;
    bool coinLesson;  ///< coin trigger, timer and score shown, countdown running
};

class LessonStart : public TrainingTest, public ::testing::WithParamInterface<LessonSetUp> {};

TEST_P(LessonStart, KeepsItsLessonAndExcavatorAndSetsUpItsControls) {
    const LessonSetUp& c = GetParam();
    Build(c.lesson, c.hookLesson);
    EXPECT_EQ(gc->levelNo, c.lesson);
    EXPECT_EQ(GameController::Instance.Get(), gc);
    for (int i = 0; i < kLessons; ++i) {
        // The levels of the other lessons must be gone from the scene, so the lookup finds nothing
        // for them.
        EXPECT_EQ(world.engine.FindByPath("/Level" + std::to_string(i)) != nullptr, i == c.lesson) << i;
    }
    EXPECT_TRUE(Active(gc->selectedLevelInfo.levelObject));
    // The helpers used below follow this pointer without a check, so the test has to end here if
    // no excavator was chosen.
    ASSERT_NE(Vehicle(), nullptr);
    EXPECT_EQ(Vehicle()->name, "Excavator0");
    EXPECT_EQ(world.engine.FindByPath("/Excavator1"), nullptr);
    EXPECT_TRUE(Vehicle()->activeSelf());
    EXPECT_LT(Vector3::Distance(Vehicle()->transform()->position(), {10.0f * c.lesson, 0.0f, 5.0f}), 1e-4f);
    EXPECT_NEAR(Vehicle()->transform()->eulerAngles().y, std::fmod(30.0f * c.lesson, 360.0f), 1e-2f);

    EXPECT_TRUE(Active(gc->ObjectiveScreen));
    // The full text is checked on the typewriter, because the label itself holds only the first
    // letter at this point.
    EXPECT_EQ(typewriter->fullText, "Objective " + std::to_string(c.lesson));

    EXPECT_EQ(Active(gc->InnerCamera), c.cabCamera);
    EXPECT_EQ(Active(gc->MainCamera), !c.cabCamera);
    EXPECT_FALSE(Active(gc->SideCamera));
    EXPECT_EQ(Kinematic(), c.cabCamera);
    // In the cab lessons the listener stays off until the engine is started, although the cab
    // camera is already on. In the other lessons it is enabled while its camera object is hidden.
    EXPECT_EQ(Listening(), !c.cabCamera);
    // Even in the cab lessons this button is not there at the start. `HideAnim` brings it up when
    // the intro ends.
    EXPECT_FALSE(Active(gc->StartEngineBtnForL1));
    EXPECT_FALSE(Active(gc->BlackOut));
    EXPECT_EQ(Active(gc->StartEngineBtn), c.startButton);
    EXPECT_EQ(Active(gc->VehicleControlsObj), c.driveButtons);
    EXPECT_EQ(Active(gc->ExcavatorControlButton), c.driveButtons);
    EXPECT_EQ(Active(gc->VehicleControlButton), c.driveButtons);
    EXPECT_EQ(Active(gc->ExcavatorHand), c.hand);
    EXPECT_EQ(Active(gc->ExcavatorHook), c.hook);
    EXPECT_EQ(Active(gc->Exc_LevelFail_Col), c.failCollider);
    EXPECT_EQ(Active(gc->Exc_TrenchBoxTrigger), c.trenchTrigger);
    EXPECT_EQ(Active(gc->Exc_L6_CoinsTrigger), c.coinLesson);
    EXPECT_EQ(Active(gc->TimerObj), c.coinLesson);
    EXPECT_EQ(Active(gc->ScoreObj), c.coinLesson);
    // The coin lesson's clock shows the full two minutes and waits for the engine.
    EXPECT_FALSE(timer->isRunning);
    if (c.coinLesson) {
        world.Step();
        EXPECT_EQ(timer->TimerText->text, "02:00");
        gc->StartEngineNow();
        EXPECT_TRUE(timer->isRunning);
        // The count runs in sixtieths of a second and drops by 7 per tick. The first tick gives
        // 7193, which is 119.9 s and shows as 01:59, and eight ticks give 7144, which still does.
        world.Simulate(1.05);
        EXPECT_EQ(timer->TimerText->text, "01:59");
    }
}

// Lesson 4 appears twice: with the collecting flag set, the hook replaces the bucket and nothing
// else changes. Lessons 0 and 1 are the cab lessons, which begin without the ordinary start button
// and without driving controls.
INSTANTIATE_TEST_SUITE_P(Lessons, LessonStart,
                         ::testing::Values(
                             //          lesson hook   cab    start  drive  hand   hook   fail   trench coins
                             LessonSetUp{0, false, true, false, false, true, true, true, false, false},
                             LessonSetUp{1, false, true, false, false, false, true, false, false, false},
                             LessonSetUp{2, false, false, true, true, true, true, false, false, false},
                             LessonSetUp{3, false, false, true, true, false, true, false, true, false},
                             LessonSetUp{4, false, false, true, true, true, false, false, false, false},
                             LessonSetUp{4, true, false, true, true, false, true, false, false, false},
                             LessonSetUp{5, false, false, true, true, true, true, false, false, true}));

TEST_F(TrainingTest, AStoredLessonBeyondTheTablePlaysTheFirstLessonInsteadOfReadingPastIt) {
    Log::SetEcho(false);
    // Number 9 lies past the six entries, so the controller must fall back to index 0 for the
    // level, the text and `levelNo` alike. The log echo is off only during this call and comes
    // back before the checks.
    Build(9);
    Log::SetEcho(true);
    EXPECT_EQ(gc->levelNo, 0);
    EXPECT_NE(world.engine.FindByPath("/Level0"), nullptr);
    EXPECT_EQ(typewriter->fullText, "Objective 0");
}

// ---------------------------------------------------------------- objective panel

TEST_F(TrainingTest, EveryShowAddsAHideAndTheEarliestOneDueHidesThePanel) {
    Build(2);
    world.Simulate(10.1);
    EXPECT_FALSE(Active(gc->ObjectiveScreen));  // the start's 10 s

    gc->showObjective("First");
    world.Simulate(4.0);
    gc->showObjective("Second");
    EXPECT_EQ(Objective(), "Second");
    // This is 4.0 + 5.9 = 9.9 s after the first show, just short of its 10 s. The next 0.2 s
    // passes that mark, while the hide that belongs to the second show is not due until 14 s.
    world.Simulate(5.9);
    EXPECT_TRUE(Active(gc->ObjectiveScreen));
    world.Simulate(0.2);
    EXPECT_FALSE(Active(gc->ObjectiveScreen));  // the first schedule, 6 s after the second show
}

TEST_F(TrainingTest, InfoShowsTheLastTextForThreeSecondsOnlyWhenThePanelIsHidden) {
    Build(2);
    gc->showInfo();  // the panel is up: nothing more is scheduled
    world.Simulate(10.1);
    EXPECT_FALSE(Active(gc->ObjectiveScreen));

    Time::timeScale = 0.5f;  // hiding the panel puts the time scale back to 1
    gc->showInfo();
    EXPECT_TRUE(Active(gc->ObjectiveScreen));
    // By now the typewriter has long finished, so the label holds the whole lesson text and
    // `showInfo` brings it back unchanged.
    EXPECT_EQ(Objective(), "Objective 2");
    // At half speed 6.1 s of frames make 3.05 s of game time, just past the three seconds.
    world.Simulate(6.1);  // 3 s of game time at half speed
    EXPECT_FALSE(Active(gc->ObjectiveScreen));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

// ---------------------------------------------------------------- completion, failure, time up

TEST_F(TrainingTest, CompletionShowsItsTextAndHandsOverToTheScreensThreeSecondsLater) {
    // Three of five lessons are unlocked beforehand, which leaves room for the win to raise the
    // count to 4.
    Prefs::SetInt("UnlockedLevelsCountTraining", 3);
    Prefs::SetInt("TotalTrainingLevels", 5);
    Build(2);
    gc->GameComplete();
    EXPECT_EQ(Objective(), "Level Completed ...!!!");
    // The two waits of 2.9 s and 0.2 s lie on either side of the three-second delay, so a screen
    // that comes too early fails as well as one that comes too late.
    world.Simulate(2.9);
    EXPECT_FALSE(Active(screens->GCScreen));
    world.Simulate(0.2);
    EXPECT_TRUE(Active(screens->GCScreen));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 4);
}

TEST_F(TrainingTest, FailureComesThreeSecondsLaterAndLeavesTheTimeScale) {
    Build(2);
    gc->GameFailed();
    world.Simulate(2.9);
    EXPECT_FALSE(Active(gc->GameFailedScreen));
    world.Simulate(0.2);
    EXPECT_TRUE(Active(gc->GameFailedScreen));
    // Unlike completion, which slows the game to 0.01, and time up, which slows it to 0.001,
    // failure leaves the time running at full speed.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(TrainingTest, TimeUpAllButStopsTheGameButTheScoreIsStillStoredEveryFrame) {
    Prefs::SetInt("TotalCoins", 40);
    Build(5);
    // The score starts from the stored coins and not from zero, so the amounts added below go on
    // top of 40.
    EXPECT_EQ(gc->TotalScore, 40);
    EXPECT_EQ(gc->TotalScoreText->text, "40");
    gc->timeUp();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.001f);
    EXPECT_TRUE(Active(gc->timeUpScreen));
    // Out of time is a lesson lost: no finish is counted (nor an advertisement let through).
    EXPECT_EQ(Prefs::GetInt("CompletedLevelsCount"), 0);
    EXPECT_TRUE(Log::Contains("Rating event: GameFail"));
    gc->IncreamentScore(10);
    gc->TotalScore += 5;  // coins are also added straight to the score
    // Frames still run at a time scale of 0.001; only game time almost stands still. The one step
    // must therefore store and show 40 + 10 + 5 = 55, including the 5 that did not go through
    // `IncreamentScore`.
    world.Step();
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 55);
    EXPECT_EQ(gc->TotalScoreText->text, "55");
}

// ---------------------------------------------------------------- engine and control modes

TEST_F(TrainingTest, ArmLessonStartTogglesTheEngineAndShowsTheArmJoysticks) {
    Build(1);
    gc->StartEngineNowForL1();
    EXPECT_TRUE(Car()->engineRunning);
    EXPECT_TRUE(Active(gc->ExcavatorControl1));
    EXPECT_TRUE(Active(gc->ExcavatorControl2));
    EXPECT_TRUE(Listening());
    // The arm lesson keeps the machine held after its engine starts, as only the arm is worked.
    // `StartEngineNow` is the call that releases it.
    EXPECT_TRUE(Kinematic());
    EXPECT_FALSE(Active(gc->AnimObjForL1));
    EXPECT_TRUE(Active(gc->BlackOut));
    gc->StartEngineNowForL1();  // a toggle: a running engine stops
    EXPECT_FALSE(Car()->engineRunning);
}

TEST_F(TrainingTest, StartEngineAlwaysStartsAndReleasesTheMachine) {
    Build(2);
    // The engine is running beforehand to tell this call from `StartEngineNowForL1`, which would
    // switch a running engine off.
    Car()->engineRunning = true;
    gc->StartEngineNow();
    EXPECT_TRUE(Car()->engineRunning);
    EXPECT_FALSE(Kinematic());
    EXPECT_FALSE(Active(gc->StartEngineBtn));
    EXPECT_TRUE(Active(gc->VehicleControlsObj));
    EXPECT_TRUE(Active(gc->ExcavatorControlButton));
    EXPECT_TRUE(Active(gc->CamButton));
    EXPECT_FALSE(Active(gc->CamChangeForL2));
}

TEST_F(TrainingTest, FirstLessonWaitsForTheFollowCameraButtonBeforeDriving) {
    Build(0);
    gc->StartEngineNow();
    EXPECT_TRUE(Car()->engineRunning);
    EXPECT_FALSE(Kinematic());
    // In lesson 0 starting the engine is only half of the way. The ordinary camera button and the
    // driving controls stay hidden until the player leaves the cab with this special button.
    EXPECT_TRUE(Active(gc->CamChangeForL2));
    EXPECT_FALSE(Active(gc->CamButton));
    EXPECT_FALSE(Active(gc->VehicleControlsObj));
    EXPECT_FALSE(Active(gc->AnimObjForL2));

    gc->CamChangeL2();
    EXPECT_TRUE(Active(gc->MainCamera));
    EXPECT_FALSE(Active(gc->InnerCamera));
    EXPECT_TRUE(gc->MainCamera->GetComponent<VehicleFollowCamera>()->enabled());
    EXPECT_FALSE(gc->MainCamera->GetComponent<DragMouseOrbit>()->enabled());
    EXPECT_TRUE(Active(gc->VehicleControlsObj));
    EXPECT_TRUE(Active(gc->CamButton));
    EXPECT_FALSE(Active(gc->CamChangeForL2));
    // The first lesson is for driving only, so the switch to arm mode stays hidden even after the
    // controls appear.
    EXPECT_FALSE(Active(gc->ExcavatorControlButton));
    // The view and its flag must change together, because `CameraChange` goes by the flags and not
    // by which camera is on.
    EXPECT_TRUE(gc->FollowCam);
}

TEST_F(TrainingTest, ArmModeHoldsTheMachineAndDriveModeReleasesIt) {
    Build(2);
    gc->ExcavatorControlsOn();
    EXPECT_TRUE(Kinematic());
    EXPECT_TRUE(Active(gc->ExcavatorControl1));
    EXPECT_TRUE(Active(gc->ExcavatorControl2));
    EXPECT_TRUE(Active(gc->VehicleControlButton));
    EXPECT_FALSE(Active(gc->VehicleControlsObj));
    EXPECT_FALSE(Active(gc->ExcavatorControlButton));
    gc->ExcavatorControlsOff();
    EXPECT_FALSE(Kinematic());
    EXPECT_FALSE(Active(gc->ExcavatorControl1));
    EXPECT_FALSE(Active(gc->ExcavatorControl2));
    // Returning to driving hides the button that led back to it. At the start of a driving lesson
    // the same button is still shown, as the table of lessons expects.
    EXPECT_FALSE(Active(gc->VehicleControlButton));
    EXPECT_TRUE(Active(gc->VehicleControlsObj));
    EXPECT_TRUE(Active(gc->ExcavatorControlButton));
}

// ---------------------------------------------------------------- cameras

enum class Cam { Follow, Cab, Side };

// The sum is checked inside the helper, so every call also fails if no camera or more than one is
// on. The cameras are root objects here, which is why their own switches are enough. With the cab
// and the side ruled out, the follow view is what remains.
Cam Shown(const GameController& gc) {
    const bool inner = gc.InnerCamera->activeSelf(), main = gc.MainCamera->activeSelf(),
               side = gc.SideCamera->activeSelf();
    EXPECT_EQ(int(inner) + int(main) + int(side), 1);
    return inner ? Cam::Cab : side ? Cam::Side : Cam::Follow;
}

TEST_F(TrainingTest, CameraButtonCyclesFollowCabSide) {
    Build(2);
    ASSERT_EQ(Shown(*gc), Cam::Follow);
    // The fourth entry goes past the end of the cycle and proves that it starts over with the cab.
    const std::vector<Cam> cycle = {Cam::Cab, Cam::Side, Cam::Follow, Cam::Cab};
    for (Cam expected : cycle) {
        gc->CameraChange();
        EXPECT_EQ(Shown(*gc), expected);
    }
    // The loop ended on the cab, so this press shows the side view and the next one the follow
    // view. Each view must also enable the script that moves its camera, and the follow view must
    // leave the orbit script off.
    gc->CameraChange();
    EXPECT_TRUE(gc->SideCamera->GetComponent<DragMouseOrbit>()->enabled());
    gc->CameraChange();
    EXPECT_TRUE(gc->MainCamera->GetComponent<VehicleFollowCamera>()->enabled());
    EXPECT_FALSE(gc->MainCamera->GetComponent<DragMouseOrbit>()->enabled());
}

TEST_F(TrainingTest, InACabLessonTheFirstCameraPressOnlyCatchesTheFlagsUp) {
    Build(0);
    ASSERT_EQ(Shown(*gc), Cam::Cab);
    // The lesson start switched the cab camera on without setting `AimCam`. The first press goes
    // from follow to cab by the flags, so the picture stays the same, and only the second press
    // moves on to the side.
    gc->CameraChange();
    EXPECT_EQ(Shown(*gc), Cam::Cab);
    EXPECT_TRUE(gc->AimCam);
    gc->CameraChange();
    EXPECT_EQ(Shown(*gc), Cam::Side);
    gc->CameraChange();
    EXPECT_EQ(Shown(*gc), Cam::Follow);
}

// ---------------------------------------------------------------- speed-dependent behaviour

TEST_F(TrainingTest, ResetPutsTheMachineBackOnlyBelowThirtyKmh) {
    Build(3);
    const Vector3 start = Vehicle()->transform()->position();
    // The limit itself is excluded: at 30.0 the machine stays where it was left and at 29.9 it
    // goes back. It is moved away and turned afresh in each round, so neither result can carry
    // over.
    for (float speed : {30.0f, 29.9f}) {
        Vehicle()->transform()->SetPosition({-50.0f, 2.0f, 7.0f});
        Vehicle()->transform()->SetRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
        Car()->speed = speed;
        gc->ResetVehicle();
        const bool back = Vector3::Distance(Vehicle()->transform()->position(), start) < 1e-4f;
        EXPECT_EQ(back, speed < 30.0f) << speed;
        if (back) {
            // The heading has to come back with the position: lesson 3 was posed at 3 × 30 = 90
            // degrees, and the test had turned the machine to 200.
            EXPECT_NEAR(Vehicle()->transform()->eulerAngles().y, 90.0f, 1e-2f);
        }
    }
}

TEST_F(TrainingTest, ResetAsksTheWholeKeptLessonToPutItsWorkBackButNothingOnceTheLessonIsOver) {
    Build(3);
    GameObject* lesson = gc->levelsInfo[3].levelObject;
    GameObject* step = Make("LaterStep", lesson, false);  // a step not yet shown resets too
    auto* area = step->AddComponent<LevelChecking>();
    area->ColissionOne = area->ColissionThree = true;
    gc->ResetVehicle();
    EXPECT_FALSE(area->ColissionOne || area->ColissionThree);

    area->ColissionOne = true;
    gc->GameComplete();
    Vehicle()->transform()->SetPosition({-50.0f, 2.0f, 7.0f});
    // The speed is the same as for the reset that worked above, so only the finished lesson can be
    // what holds this one back. Both the work flags and the machine's position must stay
    // untouched.
    gc->ResetVehicle();
    EXPECT_TRUE(area->ColissionOne) << "a won lesson keeps what it has";
    EXPECT_EQ(Vehicle()->transform()->position(), (Vector3{-50.0f, 2.0f, 7.0f}));
}

TEST_F(TrainingTest, TracksAnimateOnlyAboveThreeKmh) {
    Build(2);
    Animator* left = gc->ExcavatorChainL->GetComponent<Animator>();
    Animator* right = gc->ExcavatorChainR->GetComponent<Animator>();
    // The speeds alternate between above and not above the limit, so both tracks have to switch in
    // every round. Exactly 3.0 counts as standing still.
    for (float speed : {3.01f, 3.0f, 12.0f, 0.0f}) {
        Car()->speed = speed;
        world.Step();
        EXPECT_EQ(left->enabled(), speed > 3.0f) << speed;
        EXPECT_EQ(right->enabled(), speed > 3.0f) << speed;
    }
}

// ---------------------------------------------------------------- level timer

TEST_F(TrainingTest, CountdownShowsMinutesAndSecondsAndReportsTimeUpOnce) {
    Build(2);
    // The argument is in sixtieths of a second: 7200 / 60 is 120 s, shown as 02:00.
    timer->StartTimer(7200);
    EXPECT_EQ(timer->TimerText->text, "02:00");
    world.Simulate(3.0 / 60.0);
    timer->StartTimer(7200);  // restarting does not add a second tick
    world.Simulate(1.0);
    // Eight ticks of 7 take 56 off, leaving 7144, or 119 whole seconds. If the second start had
    // added a ticking loop of its own, about twice as much would be gone.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 7200.0f - 8 * 7.0f);
    EXPECT_EQ(timer->TimerText->text, "01:59");
    EXPECT_NEAR(timer->CurrentTimeSeconds, timer->CurrentTime / 60.0f, 1e-4f);

    timer->StartTimer(15);  // three ticks: 8, 1, -6
    // After 0.3 s the count is still above zero, and the third tick falls within the next 0.1 s.
    // The count itself may end below zero, at -6 here, while the display stops at 00:00.
    world.Simulate(0.3);
    EXPECT_FALSE(Active(gc->timeUpScreen));
    world.Simulate(0.1);
    EXPECT_TRUE(Active(gc->timeUpScreen));
    EXPECT_FLOAT_EQ(timer->CurrentTime, -6.0f);
    EXPECT_EQ(timer->TimerText->text, "00:00");

    gc->timeUpScreen->SetActive(false);
    // Time up left the scale at 0.001. Without putting it back, the second simulated below would
    // hold almost no game time and could not show that the timer stays still.
    Time::timeScale = 1.0f;
    timer->ResumeTimer();  // still marked running: nothing restarts
    world.Simulate(1.0);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -6.0f);
    EXPECT_FALSE(Active(gc->timeUpScreen));
}

TEST_F(TrainingTest, PauseAndResumeContinueFromTheSameCount) {
    Build(2);
    timer->StartTimer(7200);
    world.Simulate(0.5);
    timer->PauseTimer();
    const float paused = timer->CurrentTime;
    world.Simulate(1.0);
    EXPECT_FLOAT_EQ(timer->CurrentTime, paused);
    timer->ResumeTimer();
    world.Simulate(0.5);
    // Half a second holds four ticks, so 28 comes off the paused count. Time spent in the pause
    // costs nothing.
    EXPECT_FLOAT_EQ(timer->CurrentTime, paused - 4 * 7.0f);
    timer->MaxTime = 3000.0f;
    timer->ResetTimer();
    // A reset loads the count from `MaxTime`, not from the value last passed to `StartTimer`.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 3000.0f);
}

TEST_F(TrainingTest, CheckpointFormatShowsSixtiethsInItsThirdField) {
    Build(2);
    timer->isCheckPointFormat = true;
    timer->CurrentTime = 7199.0f;  // 1 h 59 min 59 s as a span: 1 min 59 s and 59/60
    // 7199 is 119 × 60 + 59, so the fields are whole minutes, seconds left over and sixtieths left
    // over. The usual format ends after the seconds.
    EXPECT_EQ(timer->GetTImeValueFormated(), "01:59:59");
}

TEST_F(TrainingTest, HurryWarningFiresOnceInItsWindowAndHidesAfterFiveSeconds) {
    Build(2);
    GameObject* hurry = timer->HurryText.Get();
    timer->CurrentTime = 700.0f;
    world.Step();
    EXPECT_FALSE(hurry->activeSelf());  // held back for the first 5 s
    // A count of zero lies outside the window, so nothing fires when the opening five seconds run
    // out during this wait.
    timer->CurrentTime = 0.0f;
    world.Simulate(5.0);
    struct Case {
        float count;
        bool shown;
    };
    // The upper edge of 700 belongs to the window, while 700.5 is above it and 650 below it. The
    // two rows without a warning come first, since a warning stays up once shown. The last row,
    // 660, finds it already up.
    for (Case c : {Case{650.0f, false}, Case{700.5f, false}, Case{700.0f, true}, Case{660.0f, true}}) {
        timer->CurrentTime = c.count;
        world.Step();
        EXPECT_EQ(hurry->activeSelf(), c.shown) << c.count;
    }
    timer->CurrentTime = 600.0f;  // a running count has left the window by the time it hides
    // The warning came up two frames earlier, so 4.8 s is still within its five seconds and
    // another 0.3 s is past them. Dropping below the window does not take it down sooner.
    world.Simulate(4.8);
    EXPECT_TRUE(hurry->activeSelf());
    world.Simulate(0.3);
    EXPECT_FALSE(hurry->activeSelf());
    // The flag has to clear when the warning hides, or the count of 680 below could not bring it
    // up again.
    EXPECT_FALSE(timer->isHurry);
    timer->CurrentTime = 680.0f;
    world.Step();
    EXPECT_TRUE(hurry->activeSelf());

    timer->CurrentTime = 700.5f;  // a count above the window takes a shown warning down at once
    world.Step();
    EXPECT_FALSE(hurry->activeSelf());
}

TEST_F(TrainingTest, TimerWithoutHurryTextSkipsTheWarning) {
    Build(2);
    timer->HurryText = nullptr;
    world.Simulate(5.1);
    timer->CurrentTime = 690.0f;
    world.Step();
    // The flag is set even when there is no text object to show, so the missing reference only
    // skips the display.
    EXPECT_TRUE(timer->isHurry);
    // 690 / 60 is 11.5 s, and the display drops the half instead of rounding up.
    EXPECT_EQ(timer->TimerText->text, "00:11");
}

// ---------------------------------------------------------------- typewriter, intro, flash

TEST_F(TrainingTest, TypewriterTypesOneCharacterPerDelayOnceAndKeepsUtf8Whole) {
    Build(2);
    // The controller set the lesson text before the panel (and the typewriter) started.
    EXPECT_EQ(Objective(), "O");
    world.Simulate(0.12);
    EXPECT_EQ(Objective(), "Ob");
    world.Simulate(2.0);
    EXPECT_EQ(Objective(), "Objective 2");
    EXPECT_EQ(typewriter->currentText, "Objective 2");

    // A second typewriter on a two-letter text, with a character of two bytes.
    GameObject* other = Make("Other", nullptr, false);
    Text* shown = other->AddComponent<Text>();
    auto* typing = other->AddComponent<TextAppearence>();
    typing->delay = 0.1f;
    typing->fullText = "\xC3\xA9t";  // "ét"
    other->SetActive(true);
    world.Step();
    // The two bytes of the first character must arrive together. Typing byte by byte would put
    // half a character on the screen here.
    EXPECT_EQ(shown->text, "\xC3\xA9");
    world.Simulate(0.12);
    EXPECT_EQ(shown->text, "\xC3\xA9t");
    // The text has been typed out by now, and a new `fullText` does not start the typing again.
    typing->fullText = "changed";
    world.Simulate(1.0);
    EXPECT_EQ(shown->text, "\xC3\xA9t");
}

TEST_F(TrainingTest, AMessageShownWhileTheLessonTextTypesStaysAndTheTypingEnds) {
    Build(2);
    world.Simulate(0.12);
    EXPECT_EQ(Objective(), "Ob");
    gc->showObjective("Well Done !");
    world.Simulate(2.0);
    EXPECT_EQ(Objective(), "Well Done !");
    // Had the typing gone on, its next step would have written "Obj" over the message. It stopped
    // where it was, at two letters.
    EXPECT_EQ(typewriter->currentText, "Ob");
}

TEST_F(TrainingTest, HidingThePanelStopsTheTypingForGood) {
    Build(2);
    world.Simulate(0.2);
    gc->CloseObjective();
    const std::string typed = typewriter->currentText;
    // The panel must have been closed in the middle of the text. If the typing were already
    // complete, the rest of the test would show nothing.
    EXPECT_LT(typed.size(), std::string("Objective 2").size());
    gc->showInfo();
    // At 0.1 s per letter, 1.5 s would be enough to finish the eleven characters, and it is less
    // than the three seconds after which `showInfo` hides the panel again.
    world.Simulate(1.5);
    EXPECT_EQ(typewriter->currentText, typed);
}

TEST_F(TrainingTest, IntroEndShowsBothStartButtonsOnlyInTheSecondLesson) {
    Build(1);
    GameObject* intro = Make("Intro");
    auto* hide = intro->AddComponent<HideAnim>();
    hide->AnimObj = Make("IntroAnim", intro);
    hide->AnimBG = Make("IntroBG", intro, false);
    // The lesson number is changed directly on the controller, so one built scene serves all three
    // cases. Starting with lesson 1 leaves its extra button shown, so the buttons must be switched
    // off at the top of each round.
    for (int lesson : {1, 0, 4}) {
        gc->levelNo = lesson;
        gc->StartEngineBtnForL1->SetActive(false);
        gc->StartEngineBtnForL2->SetActive(false);
        hide->AnimBG->SetActive(false);
        hide->HideAnimNow();
        EXPECT_TRUE(hide->AnimBG->activeSelf());
        // This button appears in all three rounds; only the one for `L2` depends on the lesson
        // number.
        EXPECT_TRUE(Active(gc->StartEngineBtnForL1));
        EXPECT_EQ(Active(gc->StartEngineBtnForL2), lesson == 1) << lesson;
    }
    hide->LetsStartClicked();
    EXPECT_FALSE(hide->AnimObj->activeSelf());
    EXPECT_FALSE(hide->AnimBG->activeSelf());
}

TEST_F(TrainingTest, FlashOverlayHidesItselfAtItsEndAndReplaysOnEveryActivation) {
    Build(2);
    GameObject* overlay = gc->BlackOut.Get();
    auto* flash = overlay->AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Flash";
    clip.duration = 0.5f;
    clip.playOnEnable = true;
    // The clip ends by calling `HideBO` on the overlay by name, which is how the overlay comes to
    // switch itself off. Nothing in the test hides it.
    clip.onEnd.bindings.push_back(ActionBinding{overlay, "BlackOutHandler", "HideBO", Value{}});
    flash->clips.push_back(clip);
    // The second round matters: after hiding itself the overlay must play from the start when it
    // is shown again, not only on its first activation.
    for (int round = 0; round < 2; ++round) {
        gc->StartEngineNow();  // every lesson step activates the overlay
        ASSERT_TRUE(overlay->activeSelf());
        EXPECT_TRUE(flash->IsPlaying("Flash"));
        // The clip lasts 0.5 s, so the overlay is still there after 0.4 s and gone by 0.6 s.
        world.Simulate(0.4);
        EXPECT_TRUE(overlay->activeSelf());
        world.Simulate(0.2);
        EXPECT_FALSE(overlay->activeSelf()) << round;
    }
}

}  // namespace
}  // namespace gw::test
