/*
 * Checks the excavator's two joystick controls: one swings the body and lifts the boom, the other
 * moves the stick and curls the bucket. The fixture builds the joint chain from body to bucket and
 * puts each control on its joystick's object; tests hold a deflection, run physics steps and read
 * joint angles and recorded fields. The expected values rest on a joint step that is also tested
 * directly, with its stops, its snap band and its wrap at 0 and 360. Angles are Euler degrees from
 * 0 to 360, so working ranges pass through zero. The last test loads a similar rig from a scene
 * file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/io/file_scene_source.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "training/excavator_arm_types.h"
#include "training/excavator_controlls.h"
#include "training/excavator_controlls_digging.h"

namespace gw::test {
namespace {

/// An excavator rig (body, boom, stick, bucket) and its two arm joysticks; one physics step a frame.
class ExcavatorArm : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterExcavatorArmTypes();
        Input::Reset();
        Time::timeScale = 1.0f;

        GameObject* excavator = GameObject::Create("Excavator");
        // Each joint is a child of the one before it, so moving one carries the rest along. The
        // tests therefore read local angles, which show only a joint's own motion.
        body = GameObject::Create("ExcBase", excavator->transform());
        boom = GameObject::Create("FullArm", body->transform());
        stick = GameObject::Create("Stick", boom->transform());
        bucket = GameObject::Create("Bucket", stick->transform());

        armPad = Joystick("ArmJoystick");
        arm = armPad->gameObject()->AddComponent<ExcavatorControlls>();
        arm->Excavator = excavator;
        arm->FullArm = boom;
        arm->ExcBase = body;
        // The stops enclose a range that runs through zero: from 300 up to 360, then from 0 to 40.
        // Upper names the stop reached with negative input, although its number is the larger one.
        arm->UpperLimitFullArmAngle = 300;
        arm->LowerLimitFullArmAngle = 40;

        diggingPad = Joystick("DiggingJoystick");
        digging = diggingPad->gameObject()->AddComponent<ExcavatorControllsDigging>();
        digging->ExcavatorHand = bucket;
        digging->ExcavatorArm = stick;
        // Bucket and stick follow the same scheme, with ranges of 280 through 0 to 60 and 320
        // through 0 to 30.
        digging->ExcavatorHandAngleLimitUpper = 280;
        digging->ExcavatorHandAngleLimitLower = 60;
        digging->ExcavatorArmAngleLimitUpper = 320;
        digging->ExcavatorArmAngleLimitLower = 30;
    }
    void TearDown() override { Input::Reset(); }

    static OnScreenJoystick* Joystick(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        return go->AddComponent<OnScreenJoystick>();
    }
    // Frame length equals one physics step, so the number of steps is also the number of joint
    // movements.
    void Steps(int n) { world.Step(n, 0.02); }
    // Reads back between 0 and 360, so a joint just below zero shows as nearly 360. Near zero the
    // tests compare with DeltaAngle or keep the joint away from it.
    static float X(const GameObject* joint) { return joint->transform()->localEulerAngles().x; }
    static float Y(const GameObject* joint) { return joint->transform()->localEulerAngles().y; }
    static void Pose(GameObject* joint, const Vector3& euler) {
        joint->transform()->SetLocalEulerAngles(euler);
    }

    TestWorld world;
    GameObject* body = nullptr;
    GameObject* boom = nullptr;
    GameObject* stick = nullptr;
    GameObject* bucket = nullptr;
    OnScreenJoystick* armPad = nullptr;
    OnScreenJoystick* diggingPad = nullptr;
    ExcavatorControlls* arm = nullptr;
    ExcavatorControllsDigging* digging = nullptr;
};

// --- one joint step ------------------------------------------------------------------------------

struct StepCase {
    const char* what;
    float from;
    // Joystick deflection with its sign. Multiplied by speed it gives the degrees of one step:
    // -0.25 × 2 moves a joint from 10 to 9.5.
    float m;
    float speed;
    // False passes no stops at all, the way a freely turning joint is driven.
    bool limited;
    float expected;
};

TEST_F(ExcavatorArm, OneStepWrapsAndSnapsOntoAStopOnlyInsideItsBand) {
    // Stops as on the boom: 300 for negative input, 40 for positive input.
    const ExcavatorJointStops stops{300, 40};
    // The band reaches 10 degrees beyond a stop, with its far end excluded. From 300.5 a step of
    // -1 gives 299.5, inside the band, and snaps to 300. From 300 a step of -10 gives exactly 290,
    // which is no longer inside and stays.
    const std::vector<StepCase> cases = {
        {"lands in the band below the negative stop", 300.5f, -1, 1, true, 300},
        {"held against the negative stop", 300, -1, 1, true, 300},
        {"lands in the band above the positive stop", 39.5f, 1, 1, true, 40},
        {"held against the positive stop", 40, 1, 1, true, 40},
        {"more than 10 past the negative stop: free", 285, -1, 1, true, 284},
        {"more than 10 past the positive stop: free", 55, 1, 1, true, 56},
        {"a step of 10 or more jumps the band", 305, -1, 20, true, 285},
        {"a step of exactly 10 lands on the band's open end", 300, -1, 10, true, 290},
        {"a step of exactly 10 lands on the band's open end", 40, 1, 10, true, 50},
        {"part deflection", 10, -0.25f, 2, true, 9.5f},
        {"below 0 wraps to 359.99, not into the band", 0.5f, -1, 1, true, 359.99f},
        {"the wrap is a fixed value, not a modulo", 0.5f, -1, 3, false, 359.99f},
        {"above 360 wraps to 0", 359.5f, 1, 1, false, 0},
        {"a negative stop only stops negative input", 299.5f, 1, 1, true, 300.5f},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pose(stick, {c.from, 0, 0});
        const float a =
            StepExcavatorJoint(*stick->transform(), 0, c.m, c.speed, c.limited ? &stops : nullptr);
        EXPECT_NEAR(a, c.expected, 1e-3f);
        // The transform must agree with the returned angle. DeltaAngle is used because 0 and 360
        // are the same pose but differ as numbers.
        EXPECT_NEAR(Mathf::DeltaAngle(X(stick), c.expected), 0.0f, 1e-3f);
    }

    // Only the driven axis changes.
    Pose(stick, {300.5f, 25, 10});
    // The second argument selects the driven axis, 0 for x and 1 for y. The function writes all
    // three Euler angles back, so the other two are checked for side effects.
    StepExcavatorJoint(*stick->transform(), 0, -1, 1, &stops);
    EXPECT_NEAR(Mathf::DeltaAngle(X(stick), 300), 0.0f, 1e-3f);
    EXPECT_NEAR(stick->transform()->localEulerAngles().y, 25, 1e-3f);
    EXPECT_NEAR(stick->transform()->localEulerAngles().z, 10, 1e-3f);
    Pose(body, {20, 350, 10});
    StepExcavatorJoint(*body->transform(), 1, 1, 15, nullptr);
    EXPECT_NEAR(Mathf::DeltaAngle(Y(body), 0), 0.0f, 1e-3f)
        << "passing 360 lands on 0, the overshoot dropped";
    EXPECT_NEAR(X(body), 20, 1e-3f);
    EXPECT_NEAR(body->transform()->localEulerAngles().z, 10, 1e-3f);
}

// --- boom and swing ------------------------------------------------------------------------------

TEST_F(ExcavatorArm, BoomWorksFromItsNegativeStopThroughZeroToItsPositiveStop) {
    Pose(boom, {10, 0, 0});
    armPad->Hold(0, -1);
    // From 10 down to the stop at 300 is 70 degrees. At one degree a step the remaining steps
    // press against the stop and show that the boom is held there.
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        const float x = X(boom);
        // The range wraps through zero, so a valid angle is either at least 300 or at most 40. An
        // ordinary between test would reject nearly all of it.
        ASSERT_TRUE(x >= 300 - 1e-3f || x <= 40 + 1e-3f)
            << "step " << i << " left the working range at " << x;
    }
    EXPECT_NEAR(X(boom), 300, 1e-3f);
    EXPECT_FLOAT_EQ(arm->VerticalMovement, -1);

    armPad->Hold(0, 1);
    // The way back to 40 covers 100 degrees and crosses zero upwards, again with steps to spare at
    // the stop.
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        const float x = X(boom);
        ASSERT_TRUE(x >= 300 - 1e-3f || x <= 40 + 1e-3f)
            << "step " << i << " left the working range at " << x;
    }
    EXPECT_NEAR(X(boom), 40, 1e-3f);
    EXPECT_NEAR(Y(body), 0, 1e-4f) << "no swing input, no swing";
}

TEST_F(ExcavatorArm, BodySwingsThroughFullCirclesBothWays) {
    arm->speed = 3;
    armPad->Hold(1, 0);
    float last = Y(body);
    int wraps = 0;
    for (int i = 0; i < 250; ++i) {  // 750 degrees
        Steps(1);
        const float now = Y(body);
        // While turning forwards the angle can only drop by passing 360. That step is left out of
        // the 3-degree check, because the wrap lands on 0 and may swallow part of the movement.
        if (now < last) {
            ++wraps;
        } else {
            EXPECT_NEAR(now - last, 3, 1e-2f) << "step " << i;
        }
        last = now;
    }
    // At 3 degrees a step, 750 degrees amount to two full circles and a remainder.
    EXPECT_EQ(wraps, 2);
    EXPECT_NEAR(X(boom), 0, 1e-4f) << "no boom input, no boom motion";

    armPad->Hold(-1, 0);
    Pose(body, {0, 1, 0});
    Steps(1);
    // One step takes the body from 1 to -2, which becomes the fixed value 359.99 and not 358. The
    // following step then subtracts a normal 3 degrees.
    EXPECT_NEAR(Y(body), 359.99f, 1e-3f) << "passing 0 downwards wraps to 359.99";
    Steps(1);
    EXPECT_NEAR(Y(body), 356.99f, 1e-3f);
}

TEST_F(ExcavatorArm, ReleasingTheSwingRecordsBodyAndBoomAngles) {
    Pose(boom, {20, 0, 0});
    armPad->Hold(0, 1);  // boom only: FingerDown tracks the swing input alone
    Steps(5);
    EXPECT_FALSE(arm->FingerDown);
    armPad->Release();
    Steps(1);
    EXPECT_EQ(arm->LastFullArmAngle, 0) << "releasing the boom input records nothing";

    armPad->Hold(0.5f, -1);
    // Half deflection for ten steps turns the body 5 degrees, while the boom, raised to 25 before,
    // comes down to 15.
    Steps(10);
    EXPECT_TRUE(arm->FingerDown);
    EXPECT_EQ(arm->LastBaseAngle, 0) << "nothing is recorded while the swing is held";
    // The swing is let go while the boom is still driven: the angles are those before this step.
    const float bodyAtRelease = Y(body);
    const float boomAtRelease = X(boom);
    armPad->Hold(0, -1);
    // The release is noticed before the joints move in that step. The boom angle is recorded as 15
    // even though the same step goes on to lower it to 14.
    Steps(1);
    EXPECT_FALSE(arm->FingerDown);
    EXPECT_NEAR(bodyAtRelease, 5, 1e-3f);
    EXPECT_FLOAT_EQ(arm->LastBaseAngle, bodyAtRelease);
    EXPECT_FLOAT_EQ(arm->LastFullArmAngle, boomAtRelease);
    EXPECT_NEAR(X(boom), boomAtRelease - 1, 1e-3f);
    EXPECT_FLOAT_EQ(arm->HorizontalMovement, 0);
}

// --- stick and bucket ----------------------------------------------------------------------------

TEST_F(ExcavatorArm, HorizontalCurlsTheBucketOntoItsExactStopsAndVerticalMovesTheStick) {
    diggingPad->Hold(-1, 0);
    // The way to the stop at 280 is 80 degrees, so 150 steps leave plenty for holding against it.
    Steps(150);
    EXPECT_EQ(digging->handX, 280.0f) << "held against the stop, the bucket angle is exactly the stop";
    // The value is 1 at the upper limit of 280 and 0 at the lower limit of 60, as the opposite
    // sweep below confirms.
    EXPECT_FLOAT_EQ(digging->ExcavatorHandNormalizedValue, 1);
    EXPECT_FLOAT_EQ(digging->VerticalMovement, -1) << "the horizontal axis is kept as VerticalMovement";
    EXPECT_FLOAT_EQ(digging->HorizontalMovement, 0);
    EXPECT_NEAR(X(stick), 0, 1e-4f) << "no vertical input, no stick motion";

    diggingPad->Hold(1, 0);
    // From 280 through zero to 60 is about 140 degrees, which the 150 steps only just exceed.
    // Fewer steps would stop short of the exact value.
    Steps(150);
    EXPECT_EQ(digging->handX, 60.0f);
    EXPECT_FLOAT_EQ(digging->ExcavatorHandNormalizedValue, 0);
    EXPECT_NEAR(X(bucket), 60, 1e-3f);

    diggingPad->Hold(0, -1);
    Steps(150);
    EXPECT_NEAR(X(stick), 320, 1e-3f);
    EXPECT_EQ(digging->LastArmAngle, 0) << "nothing is recorded while the stick is held";
    EXPECT_EQ(digging->handX, 60.0f) << "without bucket input handX keeps its value";
    diggingPad->Hold(0, 1);
    Steps(150);
    EXPECT_NEAR(X(stick), 30, 1e-3f);
    EXPECT_TRUE(digging->FingerDown);

    // The stick is let go while the bucket is driven: the angles are those before this step.
    const float stickAtRelease = X(stick);
    // Vertical input drops to zero in the same change that starts the bucket, so this step both
    // records the release and moves the bucket from 60 to 59.
    diggingPad->Hold(-1, 0);
    Steps(1);
    EXPECT_FALSE(digging->FingerDown);
    EXPECT_FLOAT_EQ(digging->LastArmAngle, stickAtRelease);
    EXPECT_NEAR(digging->LastHandAngle, 60, 1e-3f);
    EXPECT_NEAR(digging->handX, 59, 1e-3f);
}

TEST_F(ExcavatorArm, BucketRangesLagOneStepAndAreStoredEveryFrame) {
    Steps(1);
    EXPECT_EQ(digging->handX, 0);
    EXPECT_FALSE(digging->HasHandPickedUp);
    EXPECT_FALSE(digging->HasHandDropedDown);
    // The default of -1 separates a stored 0 from a key that was never written, so the test proves
    // that false is saved as well.
    EXPECT_EQ(world.store.GetInt("HasHandPickedUp", -1), 0);
    EXPECT_EQ(world.store.GetInt("HasHandDropedDown", -1), 0);

    // Sweep the bucket down from 0 through the drop range and on to its stop at 280, then up
    // through the pick-up range to its stop at 60.
    int pickedUpSteps = 0;
    int droppedSteps = 0;
    // Half deflection moves the bucket half a degree a step, so 500 steps cover 250 degrees. That
    // is enough for 80 degrees down and then 140 back up.
    for (float h : {-0.5f, 0.5f}) {
        diggingPad->Hold(h, 0);
        for (int i = 0; i < 500; ++i) {
            // The ranges are tested against the angle from before the bucket moves in a step, so
            // the expectation must use the earlier value.
            const float before = digging->handX;
            Steps(1);
            ASSERT_EQ(digging->HasHandPickedUp, before >= 50 && before <= 90) << before;
            ASSERT_EQ(digging->HasHandDropedDown, before >= 330 && before <= 350) << before;
            ASSERT_EQ(world.store.GetInt("HasHandPickedUp"), digging->HasHandPickedUp ? 1 : 0);
            ASSERT_EQ(world.store.GetInt("HasHandDropedDown"), digging->HasHandDropedDown ? 1 : 0);
            pickedUpSteps += digging->HasHandPickedUp;
            droppedSteps += digging->HasHandDropedDown;
        }
    }
    // Without these counts the loop would also pass if the bucket never reached one of the ranges.
    EXPECT_GT(pickedUpSteps, 0);
    EXPECT_GT(droppedSteps, 0);

    struct Edge {
        float handX;
        bool pickedUp;
        bool dropped;
    };
    for (const Edge& e : {Edge{50, true, false}, Edge{90, true, false}, Edge{49.99f, false, false},
                          Edge{90.01f, false, false}, Edge{330, false, true}, Edge{350, false, true},
                          Edge{329.99f, false, false}, Edge{350.01f, false, false}}) {
        // Writing the angle and calling the two methods directly avoids the one-step lag and
        // allows exact edge values. Both ends of both ranges belong to them.
        digging->handX = e.handX;
        digging->SetHasHandPickedUp();
        digging->SetHasHandDropedDown();
        EXPECT_EQ(digging->HasHandPickedUp, e.pickedUp) << e.handX;
        EXPECT_EQ(digging->HasHandDropedDown, e.dropped) << e.handX;
    }
}

TEST_F(ExcavatorArm, EqualBucketLimitsLeaveTheNormalizedValueFinite) {
    digging->ExcavatorHandAngleLimitUpper = digging->ExcavatorHandAngleLimitLower = 60;
    // The span between equal limits is zero and cannot be divided by. The value set here is
    // neither 0 nor 1, so it shows whether the field was left alone.
    digging->ExcavatorHandNormalizedValue = 0.25f;
    diggingPad->Hold(1, 0);
    Steps(3);
    EXPECT_NEAR(digging->handX, 3, 1e-3f);
    EXPECT_FLOAT_EQ(digging->ExcavatorHandNormalizedValue, 0.25f);
}

// --- joysticks and activity ----------------------------------------------------------------------

TEST_F(ExcavatorArm, EachControlReadsItsOwnJoystickOrTheOneItIsGivenAndActsOnlyWhileShown) {
    // A joystick set in the scene wins over the one on the control's own object.
    OnScreenJoystick* other = Joystick("Other");
    // Assigned before the first step, since that is when a control without a joystick looks for
    // one on its own object.
    digging->JoyStick = other;
    Steps(1);
    EXPECT_EQ(arm->JoyStick.Get(), armPad) << "found on its own object at start";
    EXPECT_EQ(digging->JoyStick.Get(), other);
    diggingPad->Hold(1, 0);
    Steps(5);
    EXPECT_EQ(digging->handX, 0) << "its own object's joystick is not read";
    other->Hold(1, 0);
    Steps(5);
    EXPECT_NEAR(digging->handX, 5, 1e-3f);

    // Hidden joysticks (drive mode) move nothing, and handX keeps its value.
    armPad->Hold(1, 1);
    armPad->gameObject()->SetActive(false);
    digging->gameObject()->SetActive(false);
    // The deflection stays held while the objects are inactive, so a control that kept running
    // would move its joints during these steps.
    Steps(10);
    EXPECT_NEAR(Y(body), 0, 1e-4f);
    EXPECT_NEAR(X(boom), 0, 1e-4f);
    EXPECT_NEAR(digging->handX, 5, 1e-3f);
    // The stick still holds the deflection set before it was hidden, so two steps after it is
    // shown again the body has turned 2 degrees.
    armPad->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_NEAR(Y(body), 2, 1e-3f);

    // A control whose joints are gone keeps running without them.
    GameObject::DestroyImmediate(stick);  // and the bucket on it
    digging->gameObject()->SetActive(true);
    other->Hold(1, 1);
    Steps(3);
    // Without a bucket there is no angle to advance, so handX keeps the 5 from before. The input
    // is still read, which is why FingerDown becomes true.
    EXPECT_NEAR(digging->handX, 5, 1e-3f);
    EXPECT_TRUE(digging->FingerDown);
}

// --- from a scene file ---------------------------------------------------------------------------

TEST_F(ExcavatorArm, ARigAuthoredInASceneFileAnswersItsJoysticks) {
    // The process id in the folder name keeps test runs at the same time from overwriting or
    // deleting each other's files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("gw_excavator_arm_" + std::to_string(::getpid())) / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded. The left control names no joystick and the right one names its own by path,
    // which covers both ways of finding it.
    std::ofstream(root / "scenes" / "Arm.json") << R"({"objects": [
        {"name": "Excavator", "children": [{"name": "Body", "children": [{"name": "Boom", "children": [
            {"name": "Stick", "transform": {"rotation": [330, 0, 0]},
             "children": [{"name": "Bucket"}]}]}]}]},
        {"name": "Canvas", "children": [
            {"name": "Left", "components": [
                {"type": "RectTransform"}, {"type": "OnScreenJoystick"},
                {"type": "ExcavatorControlls", "Excavator": "/Excavator", "FullArm": "/Excavator/Body/Boom",
                 "ExcBase": "/Excavator/Body", "UpperLimitFullArmAngle": 300, "LowerLimitFullArmAngle": 40,
                 "speed": 2}]},
            {"name": "Right", "components": [
                {"type": "RectTransform"}, {"type": "OnScreenJoystick"},
                {"type": "ExcavatorControllsDigging", "JoyStick": "/Canvas/Right",
                 "ExcavatorHand": "/Excavator/Body/Boom/Stick/Bucket",
                 "ExcavatorArm": "/Excavator/Body/Boom/Stick",
                 "ExcavatorHandAngleLimitLower": 60, "ExcavatorHandAngleLimitUpper": 280,
                 "ExcavatorArmAngleLimitLower": 30, "ExcavatorArmAngleLimitUpper": 320}]}]}
    ]})";
    world.engine.SetSceneSource(std::make_shared<FileSceneSource>(root));
    const bool loaded = world.engine.LoadSceneNow("Arm");
    // Removed before the assertion, so the folder also disappears when loading fails. The parent
    // is deleted because root is the assets folder inside it.
    std::filesystem::remove_all(root.parent_path());
    ASSERT_TRUE(loaded);

    auto* left = world.engine.FindByPath("/Canvas/Left")->GetComponent<OnScreenJoystick>();
    auto* right = world.engine.FindByPath("/Canvas/Right")->GetComponent<OnScreenJoystick>();
    GameObject* sceneBody = world.engine.FindByPath("/Excavator/Body");
    GameObject* sceneStick = world.engine.FindByPath("/Excavator/Body/Boom/Stick");
    auto* sceneDigging = right->GetComponent<ExcavatorControllsDigging>();
    left->Hold(-1, 0);
    right->Hold(-1, -1);
    // The stick needs only 10 steps from 330 to its stop and the bucket 80 from 0 to 280, so both
    // are resting on their stops by the end.
    Steps(100);
    // The first step goes from 0 to -2 and wraps to 359.99, and the other 99 take off 2 degrees
    // each, leaving 161.99.
    EXPECT_NEAR(Y(sceneBody), 359.99f - 2 * 99, 1e-2f) << "the first step wrapped to 359.99";
    EXPECT_NEAR(X(sceneStick), 320, 1e-3f) << "from 330 down onto its stop";
    EXPECT_EQ(sceneDigging->handX, 280.0f);
    EXPECT_TRUE(sceneDigging->FingerDown);
}

}  // namespace
}  // namespace gw::test
