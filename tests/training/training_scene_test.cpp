// The shipped training scene as the controller starts it: each lesson keeps only its own level
// object and puts the excavator on its start pose with its attachment, and the bucket's stick
// stops it exactly on the angles the working lessons test.

#include <string>

#include "app/app_test_support.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/store/settings_store.h"
#include "training/clear_of_hud.h"
#include "training/digging.h"
#include "training/excavator_controlls_digging.h"
#include "training/game_controller.h"

namespace gw::test {
namespace {

// The three attachments are siblings under the same arm. The tests read their active state even
// when an attachment is switched off, so these absolute paths have to resolve for hidden objects
// as well.
constexpr const char* kBucket = "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand";
constexpr const char* kHook = "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHook";
constexpr const char* kLift = "/Excavator/ExcBase/FullArm/ExcavatorArm/LiftVolume";

class TrainingScene : public AppWorld {
protected:
    // The lesson number has to be stored before the scene loads, because the controller picks its
    // lesson from the preference as it starts. The one step then runs the first frame, in which
    // that choice takes effect. Fetch scene objects after this call, not before it, as a test may
    // load the scene again.
    void Start(int lesson) {
        Prefs::SetInt("SelectedTrainingLevel", lesson);
        Load("GameplayTraining");
        world.Step();
    }
};

TEST_F(TrainingScene, EachLessonKeepsItsLevelAndStartsTheExcavatorOnItsPose) {
    struct Case {
        int lesson;
        bool bucket, hook, lift;
        std::string title;
    };
    // The stored number counts from zero while the title counts from one, so 6 goes with "Lesson
    // 7". Lesson 1 expects none of the three attachments, and no other row expects more than one.
    const Case cases[] = {
        {0, true, false, false, "Lesson 1 · Driving"},
        {1, false, false, false, "Lesson 2 · Bucket and arm"},
        {2, true, false, false, "Lesson 3 · Parking and the trench box"},
        {3, false, false, true, "Lesson 4 · Carrying the cylinder"},
        {4, true, false, false, "Lesson 5 · Gravel"},
        {6, true, false, false, "Lesson 7 · Sand"},
        {7, false, true, false, "Lesson 8 · Tyres"},
        {9, false, true, false, "Lesson 10 · Pillars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lesson " + std::to_string(c.lesson));
        Start(c.lesson);
        GameController* gc = GameController::Instance.Get();
        ASSERT_NE(gc, nullptr);
        // This has to be an assertion that ends the test, since the loop below indexes all ten
        // entries.
        ASSERT_EQ(gc->levelsInfo.size(), 10u);
        EXPECT_EQ(gc->levelNo, c.lesson);
        for (int n = 0; n < 10; ++n) {
            GameObject* level = world.engine.FindByPath("/Levels/Lesson" + std::to_string(n));
            // For the nine lessons not chosen the lookup must come back empty. It is not enough
            // for their level objects to be inactive.
            EXPECT_EQ(level != nullptr, n == c.lesson) << n;
            // Lessons 7, 8 and 9 carry the collecting flag, and the two rows above that expect the
            // hook, 7 and 9, are among them.
            EXPECT_EQ(gc->levelsInfo[static_cast<std::size_t>(n)].isCollectingObjects, n >= 7) << n;
        }
        const Transform* start = gc->selectedLevelInfo.playerPos.Get();
        ASSERT_NE(start, nullptr);
        // The bound is loose because a frame has already run by now, so the machine need not stand
        // exactly on its pose.
        EXPECT_LT((At("/Excavator")->transform()->position() - start->position()).Magnitude(), 0.3f);
        EXPECT_EQ(At(kBucket)->activeSelf(), c.bucket);
        EXPECT_EQ(At(kHook)->activeSelf(), c.hook);
        EXPECT_EQ(At(kLift)->activeSelf(), c.lift);
        EXPECT_EQ(TextAt("/Canvas/HUD/ModeLabel"), c.title);
    }
}

TEST_F(TrainingScene, TheBucketHoldsExactlyOnItsStopsAndAScoopAngleIsReachable) {
    Start(2);
    GameController::Instance->ExcavatorControlsOn();
    world.Step();
    auto* stick = Get<OnScreenJoystick>("/Canvas/HUD/DigStick");
    auto* digging = Get<ExcavatorControllsDigging>("/Canvas/HUD/DigStick");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(digging, nullptr);
    // Opened as far as it goes it sits on 280 (a load is counted there), past the scoop's 270.
    stick->Hold(-1, 0);
    // Four seconds of full deflection is more than the travel needs, so the stop ends the movement
    // and not the clock. That is why `handX` is compared exactly: it must land on the stop and not
    // merely near it. The transform's angle is read back from a rotation and gets a small
    // tolerance for rounding.
    world.Simulate(4.0);
    EXPECT_EQ(digging->handX, 280.0f);
    EXPECT_NEAR(At(kBucket)->transform()->localEulerAngles().x, 280.0f, 1e-3f);
    // A weaker push in the same direction must leave the angle on the stop too, without creeping
    // past it or falling back.
    stick->Hold(-0.3f, 0);
    world.Simulate(1.0);
    EXPECT_EQ(digging->handX, 280.0f);
    // Curled as far as it goes: 80, below any scoop.
    stick->Hold(1, 0);
    world.Simulate(6.0);
    EXPECT_EQ(digging->handX, 80.0f);
    stick->Release();
}

TEST_F(TrainingScene, TheCameraButtonCyclesFollowCabSideAndTheSideCameraStaysOutsideTheMachine) {
    Start(2);
    // Follow to cab, cab to side, side back to follow.
    const std::string cameras[] = {"/Excavator/ExcBase/CabCamera/InnerCamera", "/SideCamera", "/MainCamera"};
    // The array doubles as the expected order. The lesson starts in the follow view, so the first
    // press must show the cab and the third must come round to the main camera.
    for (const std::string& shown : cameras) {
        Click("/Canvas/HUD/CameraButton");
        world.Simulate(0.5);
        // Checking all three cameras after every press also catches one that was left on beside
        // the new one.
        for (const std::string& camera : cameras)
            EXPECT_EQ(At(camera)->activeSelf(), camera == shown) << shown;
        if (shown == "/SideCamera") {
            const Vector3 side = At("/SideCamera")->transform()->position();
            const Vector3 body = At("/Excavator/ExcBase")->transform()->position();
            // The height and distance are taken from the machine's base: more than 1 m above it
            // and more than 8 m away in a straight line, which keeps the view out of the bodywork.
            EXPECT_GT(side.y, body.y + 1.0f);
            EXPECT_GT((side - body).Magnitude(), 8.0f);
        }
    }
}

TEST_F(TrainingScene, AGuidanceArrowKeepsClearOfTheHudButtonsAndStaysHomeWhereNothingCoversIt) {
    Start(7);
    GameController::Instance->StartEngineNow();
    world.Simulate(1.0);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Rect button = At("/Canvas/HUD/CameraButton")->GetComponent<RectTransform>()->GetScreenRect();
    // The arrow as the screen shows it: its tip 0.7 m over its origin, 1.85 m tall, 1.3 m wide.
    auto onScreen = [&](const Vector3& origin) {
        // Half of the 1.3 m width goes to each side along the camera's right axis, so the outline
        // faces the screen from whatever direction the camera looks. The top edge lies at 0.7 +
        // 1.85 = 2.55 m over the origin.
        const Vector3 side = camera->transform()->right() * 0.65f;
        const Vector3 tip = camera->WorldToScreenPoint(origin + Vector3{0, 0.7f, 0});
        const Vector3 left = camera->WorldToScreenPoint(origin + Vector3{0, 2.55f, 0} - side);
        const Vector3 right = camera->WorldToScreenPoint(origin + Vector3{0, 2.55f, 0} + side);
        return Rect::FromCorners({std::min(left.x, right.x), tip.y}, {std::max(left.x, right.x), left.y});
    };
    auto behindTheButton = [&](const Vector3& origin) {
        Rect overlap;
        return Rect::Intersect(button, onScreen(origin), overlap);
    };
    struct Case {
        const char* where;
        Vector2 screen;  ///< where the top of the arrow shows at home
        bool covered;
    };
    const Case cases[] = {
        {"its top behind the camera button", {button.center().x, button.yMin() + 12.0f}, true},
        {"in the open middle of the screen", {640, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The third coordinate is the depth in front of the camera, 18 units here. The point found
        // is the top of the arrow, so its origin lies 2.55 m lower.
        const Vector3 top = camera->ScreenToWorldPoint(Vector3{c.screen.x, c.screen.y, 18.0f});
        const Vector3 home = top - Vector3{0, 2.55f, 0};
        // If the HUD layout or the camera changes so that the arrow is no longer covered, the case
        // would pass without testing anything. This check stops it first.
        ASSERT_EQ(behindTheButton(home), c.covered) << "the case's premise";
        GameObject* arrow = GameObject::Create("Arrow");
        arrow->transform()->SetPosition(home);
        auto* clear = arrow->AddComponent<ClearOfHud>();
        clear->hud = At("/Canvas/HUD")->transform();
        world.Step();
        EXPECT_FALSE(behindTheButton(arrow->transform()->position()));
        if (c.covered) {
            EXPECT_LT(clear->shift, 0.0f) << "it goes down, towards what it marks";
        } else {
            // Exact zero is meant: an arrow that nothing covers must not be nudged at all.
            EXPECT_EQ(clear->shift, 0.0f);
        }
        // Moved by its lesson, it takes the new place as its home, and back home when that is clear.
        arrow->transform()->SetPosition(home + Vector3{0, 0, 0.2f});
        world.Step();
        // Only the depth is compared, because the covered arrow may still be shifted in height
        // from its new home.
        EXPECT_NEAR(arrow->transform()->position().z, home.z + 0.2f, 1e-3f);
        Object::DestroyImmediate(arrow);
    }
}

TEST_F(TrainingScene, TheSandLessonCountsALoadPouredIntoTheTrucksBodyNotOneTippedOnTheCanopyOverItsCab) {
    Start(6);
    GameController::Instance->StartEngineNow();
    GameController::Instance->ExcavatorControlsOn();
    world.Step();
    auto* digging = Get<Digging>(std::string(kBucket) + "/DiggingVolume");
    auto* control = Get<ExcavatorControllsDigging>("/Canvas/HUD/DigStick");
    ASSERT_NE(digging, nullptr);
    ASSERT_NE(control, nullptr);
    // With the control disabled, the angle written by hand on the next line stays as it is while
    // the frames run.
    control->SetEnabled(false);  // the bucket held open on its 280-degree stop, loaded
    control->handX = 280.0f;
    Transform* excavator = At("/Excavator")->transform();
    auto* body = excavator->gameObject()->GetComponent<Rigidbody>();
    // A kinematic body is not moved by gravity or contacts, so the machine stays where `bucketOn`
    // puts it.
    if (body) body->isKinematic = true;
    // Puts the bucket's volume right on `place` (the machine moved under it) for a few steps.
    auto bucketOn = [&](const std::string& place) {
        const Vector3 at = At(place)->transform()->position();
        // The whole machine moves by the gap between the volume and the target. With the volume at
        // x = 2 and the target at x = 5, the excavator moves by +3 and the volume lands on 5. The
        // arm's pose does not change.
        excavator->SetPosition(excavator->position() + (at - digging->transform()->position()));
        world.Step(3);
    };
    digging->gravelFillObj->SetActive(true);
    bucketOn("/Levels/Lesson6/Truck/DumperBack/BodyCanopy");
    EXPECT_EQ(digging->gravelFillCount, 0) << "tipped onto the cab's canopy, it is in no truck";
    // The bucket is not filled again between the two places, so a count of 1 here also shows that
    // the canopy did not use up the load.
    bucketOn("/Levels/Lesson6/Truck/DumperBack");
    EXPECT_EQ(digging->gravelFillCount, 1) << "in the body it counts";
}

}  // namespace
}  // namespace gw::test
