/*
 * Runs the work site's effect components (shaking, turning, pulsing, sky rotation, fading and
 * screenshots) in a test world and checks their state at chosen game times. The base fixture holds
 * the world and gives the shared time scale, input and random state a known start; one derived
 * fixture notes when fades begin, another collects screenshot requests in a list. Tests build an
 * object, set its fields and then step the world, since the fields have to be in place when frames
 * run. Frames last 1/60 s, or 0.02 s in the screenshot tests, where a frame is one physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/canvas_fade.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/packages/tween.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas_group.h"
#include "support/test_world.h"
#include "worksite/effects/fade_in_out_advanced.h"
#include "worksite/effects/object_shake.h"
#include "worksite/effects/register_types.h"
#include "worksite/effects/rotate_loop.h"
#include "worksite/effects/rotation_toand_fro.h"
#include "worksite/effects/scale_up_down.h"
#include "worksite/effects/screen_shot_script.h"
#include "worksite/effects/skybox_rotation.h"

namespace gw::test {
namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWorksiteEffectTypes();
        Input::Reset();
        Time::timeScale = 1.0f;
        // A fixed seed gives the same jitter in each run, so the bounds on the shake do not depend
        // on chance.
        Random::InitState(20240611u);
    }
    void TearDown() override {
        // Some tests end with another time scale, such as 0.5 during a recording; it is put back
        // even when a test fails.
        Time::timeScale = 1.0f;
        Input::Reset();
    }

    // Without a parent the object becomes a root of the scene.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    static float Degrees(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

    TestWorld world;
};

// --- ObjectShake ---------------------------------------------------------------------------------

TEST_F(Effects, OneShakeJittersAroundItsStartPoseFor150FramesThenStops) {
    GameObject* rock = Make("Rock");
    rock->transform()->SetPosition({4, 1, -2});
    rock->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto* shake = rock->AddComponent<ObjectShake>();
    // life is 0 by default, which would deactivate the rock in its first frame.
    shake->life = 1;
    world.Step();
    const Vector3 start = rock->transform()->position();
    const Quaternion startTurn = rock->transform()->rotation();

    shake->Shake();
    EXPECT_EQ(shake->originPosition, start);
    EXPECT_FLOAT_EQ(shake->temp_shake_intensity, 0.3f);
    int moved = 0;
    Vector3 last = start;
    for (int frame = 0; frame < 200; ++frame) {
        // Read before the step, since the frame displaces the rock by the strength it finds and
        // lowers that strength as well.
        const float intensity = shake->temp_shake_intensity;
        world.Step();
        const Vector3 now = rock->transform()->position();
        // A frame counts when the position differs from the one before, not from the start, so a
        // rock left at its last displaced spot counts as still.
        if (!(now == last)) {
            ++moved;
            EXPECT_LE(Vector3::Distance(now, start), intensity + 1e-5f) << "frame " << frame;
            EXPECT_LT(Degrees(rock->transform()->rotation(), startTurn), 20.0f) << "frame " << frame;
        }
        last = now;
    }
    EXPECT_EQ(moved, 150) << "0.3 lost 0.002 a frame";
    EXPECT_LE(shake->temp_shake_intensity, 0.0f);
    EXPECT_TRUE(rock->activeSelf());
}

/// Shakes its rock every physics step, as a drill in contact does.
class ShakeEveryStep : public Behaviour {
public:
    // A Ref tests false once its object is destroyed, so a shake that is gone is skipped.
    Ref<ObjectShake> target;
    void FixedUpdate() override {
        if (target) target->Shake();
    }
};

TEST_F(Effects, ShakingEveryPhysicsStepKeepsItGoingAroundADriftingOrigin) {
    GameObject* rock = Make("Rock");
    auto* shake = rock->AddComponent<ObjectShake>();
    shake->life = 1;
    Make("Drill")->AddComponent<ShakeEveryStep>()->target = shake;
    world.Simulate(3.0);
    // Frames last 1/60 s and physics steps 0.02 s, so at most two frames pass between restarts,
    // and the strength loses at most 2 x 0.002 = 0.004 of its 0.3.
    EXPECT_GE(shake->temp_shake_intensity, 0.3f - 2 * 0.002f - 1e-6f) << "restarted each step";
    EXPECT_GT(Vector3::Distance(shake->originPosition, Vector3::zero()), 0.05f)
        << "each restart takes the displaced pose as its origin";
    // The bound follows the origin as it wanders: the rock may get far from where it began, but
    // not from the latest recorded origin.
    EXPECT_LE(Vector3::Distance(rock->transform()->position(), shake->originPosition), 0.3f + 1e-5f);
}

TEST_F(Effects, LifeZeroDeactivatesTheObjectInItsFirstFrameShakingOrNot) {
    for (bool shaking : {false, true}) {
        SCOPED_TRACE(shaking ? "shaking" : "still");
        GameObject* rock = Make("Rock");
        auto* shake = rock->AddComponent<ObjectShake>();
        // A shake under way does not keep the object alive; life is what decides, and it is left
        // at its default here.
        if (shaking) shake->Shake();
        world.Step();
        EXPECT_FALSE(rock->activeSelf());
    }
    // Alive until another component sets life to 0, then gone the next frame.
    GameObject* rock = Make("Rock");
    auto* shake = rock->AddComponent<ObjectShake>();
    shake->life = 1;
    world.Step(5);
    EXPECT_TRUE(rock->activeSelf());
    shake->life = 0;
    world.Step();
    EXPECT_FALSE(rock->activeSelf());
}

// --- RotateLoop, RotationToandFro ----------------------------------------------------------------

TEST_F(Effects, RotateLoopTurnsAboutItsOwnXButTheWorldsYAndZ) {
    // A tilt is needed to tell the two kinds of axis apart; for an upright wheel its own axes and
    // the world's are the same.
    const Quaternion tilt = Quaternion::Euler(30, 0, 20);
    struct Case {
        const char* axis;
        bool x, y, z;
        Quaternion expected;
    };
    // A factor on the right turns about the object's own axis, a factor on the left about the
    // world's. At 90 degrees a second, one second gives the 90 used here.
    const Case cases[] = {
        {"x (own)", true, false, false, tilt * Quaternion::AngleAxis(90, Vector3::right())},
        {"y (world up)", false, true, false, Quaternion::AngleAxis(90, Vector3::up()) * tilt},
        {"z (world forward)", false, false, true, Quaternion::AngleAxis(90, Vector3::forward()) * tilt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        GameObject* wheel = Make("Wheel");
        wheel->transform()->SetRotation(tilt);
        auto* loop = wheel->AddComponent<RotateLoop>();
        loop->Speed = 90.0f;
        loop->RotateX = c.x;
        loop->RotateY = c.y;
        loop->RotateZ = c.z;
        world.Simulate(1.0);
        // The turn is put together from about 60 small ones, so half a degree of error is allowed.
        EXPECT_LT(Degrees(wheel->transform()->rotation(), c.expected), 0.5f);
        Object::Destroy(wheel);
        world.Step();
    }
}

TEST_F(Effects, RotationToandFroSwingsItsLocalRotationToTheEndAndBackForever) {
    GameObject* base = Make("Base");
    // The parent is turned so that a swing in world space would give a different result from one
    // in local space.
    base->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* flag = Make("Flag", base);
    auto* swing = flag->AddComponent<RotationToandFro>();
    swing->Rotation = {0, 0, 60};
    swing->AnimationTime = 2.0f;
    world.Step();

    auto* tween = flag->GetComponent<Tween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->args.loopType, TweenLoop::PingPong);
    EXPECT_EQ(tween->args.easeType, TweenEase::EaseInOutCubic);
    EXPECT_TRUE(tween->args.isLocal);
    // One tween carries the whole swing; ping-pong makes a new one for the way back unnecessary.
    EXPECT_EQ(flag->GetComponents<Tween>().size(), 1u);

    // Eased: half way in angle at half the time; at the end of each leg it turns back.
    const std::pair<double, float> samples[] = {{1.0, 30}, {2.0, 60}, {3.0, 30},
                                                {4.0, 0},  {6.0, 60}, {9.0, 30}};
    // The step above has already used one frame, so the first stretch is shortened by it and the
    // samples fall on whole seconds.
    double now = 1.0 / 60.0;
    for (const auto& [at, zAngle] : samples) {
        world.Simulate(at - now);
        now = at;
        SCOPED_TRACE(at);
        // In mid-leg the cubic easing runs at three times the mean speed, 3 x 60 / 2 = 90 degrees
        // a second or 1.5 degrees a frame, so 4 degrees allow for about two frames. There and back
        // takes 4 s, so 9 s is once more the middle of the way out.
        EXPECT_LT(Degrees(flag->transform()->localRotation(), Quaternion::Euler(0, 0, zAngle)), 4.0f);
    }
    EXPECT_LT(Degrees(base->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f)
        << "only the flag turns";
}

// --- ScaleUpDown, SkyboxRotation -----------------------------------------------------------------

TEST_F(Effects, ScaleUpDownPulsesByTheGameTime) {
    // The scale is targetScale plus time x scalingSpeed folded back and forth between 0 and
    // length. In the third case 1.5 x 0.1 = 0.15 passes the length of 0.1 by 0.05 and folds back
    // to 0.05, giving 1.05. A full period is 2 x length / speed.
    struct Case {
        float length, speed, target;
        double at;
        float expected;
    };
    const Case cases[] = {
        {0.1f, 0.1f, 1.0f, 0.5, 1.05f},  // defaults: rising
        {0.1f, 0.1f, 1.0f, 1.0, 1.1f},   // top
        {0.1f, 0.1f, 1.0f, 1.5, 1.05f},  // falling
        {0.1f, 0.1f, 1.0f, 2.0, 1.0f},   // bottom: a 2 s period
        {0.5f, 1.0f, 2.0f, 0.25, 2.25f},
        {0.0f, 0.1f, 1.5f, 1.0, 1.5f},  // no pulse at all: a flat scale, never NaN
    };
    // All at once from game time 0, each looked at when its time comes (the cases go by time).
    std::vector<Transform*> icons;
    // icons[i] belongs to cases[i]; the visiting order below depends on that.
    for (const Case& c : cases) {
        auto* pulse = Make("Icon")->AddComponent<ScaleUpDown>();
        pulse->length = c.length;
        pulse->scalingSpeed = c.speed;
        pulse->targetScale = c.target;
        icons.push_back(pulse->transform());
    }
    // Indices into `cases`, sorted by `at`: 0.25, 0.5, 1, 1, 1.5 and 2 s. The clock runs forward
    // only, so a new case has to be entered at its place in time.
    std::vector<std::size_t> byTime{4, 0, 1, 5, 2, 3};
    double now = 0.0;
    for (std::size_t i : byTime) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "length " << c.length << " at " << c.at);
        // Two cases share the time of 1 s, so the second of them simulates 0 s.
        world.Simulate(c.at - now);
        now = c.at;
        const Vector3 s = icons[i]->localScale();
        EXPECT_NEAR(s.x, c.expected, 1e-3f);
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
    }
}

TEST_F(Effects, SkyboxRotationTurnsTheSceneSkyFromItsOwnValueWithoutWrapping) {
    // No sky yet: nothing to turn, nothing breaks.
    ASSERT_EQ(RenderSettings::current(), nullptr);
    auto* early = Make("Sky")->AddComponent<SkyboxRotation>();
    world.Step(3);
    // Removed so that just one component turns the sky made below.
    Object::Destroy(early->gameObject());
    world.Step();

    auto* lighting = Make("Lighting")->AddComponent<RenderSettings>();
    lighting->skybox.SetFloat("_Rotation", 300.0f);
    auto* sky = Make("Sky")->AddComponent<SkyboxRotation>();
    sky->RotationSpeed = 90.0f;
    world.Step();
    EXPECT_NEAR(sky->StartingRotation, 300.0f + 90.0f / 60.0f, 1e-3f) << "read from the sky when it starts";
    // One frame has run already, so this completes the first second: 300 + 90 = 390, which stays
    // above 360 and is not folded to 30.
    world.Simulate(1.0 - 1.0 / 60.0);
    EXPECT_NEAR(sky->StartingRotation, 390.0f, 0.05f);
    EXPECT_FLOAT_EQ(lighting->skybox.GetFloat("_Rotation"), sky->StartingRotation);
}

// --- FadeInOutAdvanced ---------------------------------------------------------------------------

struct FadeRun {
    // Seconds since the panel was built, one entry for each fade that begins.
    std::vector<double> fadeIns, fadeOuts;
    // Stays -1 when the object outlives the run.
    double destroyedAt = -1;
    float lowestAlphaWhileShown = 1, finalAlpha = -1;
};

class Fades : public Effects {
protected:
    /// Builds a faded panel, runs it for `seconds` and notes when the fader flips and when the
    /// object goes.
    FadeRun Run(int count, bool selfDestruct, double seconds) {
        GameObject* panel = Make("Hint");
        auto* group = panel->AddComponent<CanvasGroup>();
        group->alpha = 0.0f;
        auto* fade = panel->AddComponent<CanvasFade>();
        auto* cycle = panel->AddComponent<FadeInOutAdvanced>();
        cycle->Count = count;
        cycle->SelfDestructAfter = selfDestruct;
        // Becomes null when the object is destroyed. The plain pointers above must not be used
        // after that, so the loop leaves before it reads them.
        Ref<GameObject> alive = panel;
        const double start = Time::time;
        FadeRun run;
        bool wasIn = false, wasOut = false;
        // Frames of 1/60 s; adding 0.5 rounds to the nearest whole number, so an inexact product
        // does not lose the last frame.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames && alive; ++i) {
            world.Step();
            if (!alive) {
                run.destroyedAt = Time::time - start;
                break;
            }
            // The flags can stay true over many frames. Comparing with the frame before notes just
            // the moment they turn on.
            if (fade->TextIn && !wasIn) run.fadeIns.push_back(Time::time - start);
            if (fade->TextOut && !wasOut) run.fadeOuts.push_back(Time::time - start);
            wasIn = fade->TextIn;
            wasOut = fade->TextOut;
            run.finalAlpha = group->alpha;
        }
        // The component was given no group, so it has to have found the one on its own object.
        // After a self-destruct there is no `cycle` left to ask.
        if (alive) {
            EXPECT_EQ(cycle->Canvas_Group.Get(), group) << "taken from its own object";
        }
        return run;
    }
    static void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
        // Leaves the helper when the counts differ, so want[i] is not read past its end. The 0.05
        // s of slack below are three frames.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05) << "#" << i;
    }
};

TEST_F(Fades, ThreeCyclesFadeOnScheduleAndThenDestroyTheObject) {
    // A cycle lasts 3 s: in at 1, out at 3, in again at 4. The object goes 1 s after the last
    // fade-out begins, at 9 + 1 = 10, and a run of 12 s leaves room to see it.
    const FadeRun run = Run(3, true, 12.0);
    ExpectTimes(run.fadeIns, {1, 4, 7});
    ExpectTimes(run.fadeOuts, {3, 6, 9});
    EXPECT_NEAR(run.destroyedAt, 10.0, 0.05);
}

TEST_F(Fades, AtLeastOneCycleRunsAndTheObjectStaysUnlessAskedToGo) {
    // A count of 0 gives one cycle, the same as a count of 1.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        // A second cycle would begin at 4 s, so 6 s are enough to show that none does.
        const FadeRun run = Run(count, false, 6.0);
        ExpectTimes(run.fadeIns, {1});
        ExpectTimes(run.fadeOuts, {3});
        EXPECT_LT(run.destroyedAt, 0) << "kept";
        EXPECT_FLOAT_EQ(run.finalAlpha, 0.0f) << "faded away";
    }
}

TEST_F(Fades, TheGroupIsFullyShownWhileHeld) {
    GameObject* panel = Make("Hint");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    panel->AddComponent<CanvasFade>();
    panel->AddComponent<FadeInOutAdvanced>()->Count = 2;
    // The fade-in began at 1 s and the fade-out is due at 3 s, so 2.5 s falls into the hold.
    world.Simulate(2.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    world.Simulate(1.2);  // 3.7 s: the first fade-out is over, the next fade-in not begun
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    world.Simulate(1.5);  // 5.2 s: shown again
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// --- ScreenShotScript ----------------------------------------------------------------------------

/// The capture as the window frontend is asked for it: file names and size factors.
class Captures : public Effects {
protected:
    void SetUp() override {
        Effects::SetUp();
        // Notes the request instead of handing it to a window. The lambda holds `this`, so
        // TearDown has to remove it before the fixture is gone.
        ScreenCapture::SetHook([this](const std::string& path, int factor) {
            taken.emplace_back(path, factor);
            return true;
        });
    }
    void TearDown() override {
        ScreenCapture::SetHook(nullptr);
        Effects::TearDown();
    }
    /// Frames of exactly one physics step each.
    void Frames(int n) { world.Step(n, 0.02); }
    /// Holds a key for a frame and releases it in the next.
    void Release(const std::string& key) {
        // The tool acts when a key comes up, so both the down and the up need a frame in which
        // they are seen.
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        Frames(1);
    }
    ScreenShotScript* MakeTool() {
        auto* tool = Make("Camera")->AddComponent<ScreenShotScript>();
        // This frame lets the tool start and load the stored image number, which the tests then
        // read.
        Frames(1);
        return tool;
    }

    std::vector<std::pair<std::string, int>> taken;
};

TEST_F(Captures, ScreenshotsAreNumberedOnFromTheStoredNumber) {
    ScreenShotScript* tool = MakeTool();
    EXPECT_EQ(tool->imageName, 0);
    Release("f");
    // The release is seen by the physics step and by the frame update: two images.
    const std::vector<std::pair<std::string, int>> firstTwo{{"Image 1.png", 4}, {"Image 2.png", 4}};
    // The number is raised before the name is built, so a tool at 0 begins with Image 1. The 4 is
    // the default of resolutionX, passed on as the size factor.
    EXPECT_EQ(taken, firstTwo);
    EXPECT_EQ(world.store.GetInt("ImageName"), 2);

    // A later run (the tool created again) goes on from the stored number.
    Object::Destroy(tool->gameObject());
    ScreenShotScript* again = MakeTool();
    // The number comes from the store, as the first tool is gone.
    EXPECT_EQ(again->imageName, 2);
    again->ImagePrefix = "Shot_";
    again->resolutionX = 1;
    // A direct call takes one image, where the key release gave two.
    again->TakeScreenShot();
    EXPECT_EQ(taken.back(), (std::pair<std::string, int>{"Shot_3.png", 1}));
    EXPECT_EQ(world.store.GetInt("ImageName"), 3);
}

TEST_F(Captures, RecordingCapturesFrameAfterFrameAndStopsOnO) {
    ScreenShotScript* tool = MakeTool();
    Release("i");
    EXPECT_TRUE(tool->StartRecording);
    EXPECT_TRUE(tool->TakingScreenShots);
    // 1 s of 0.02 s frames at 12 frames a second: the game is held only until each capture.
    Frames(50);
    // At 12 a second the interval is 1/12 s, or about 4.2 of these frames. Rounded up to 5 whole
    // frames that makes 10 captures in 50; 12 is the rate without rounding.
    EXPECT_GE(taken.size(), 10u);
    EXPECT_LE(taken.size(), 12u);
    EXPECT_EQ(taken[0].first, "Image 1.png");
    EXPECT_EQ(taken[9].first, "Image 10.png");
    // The 50 frames may end while a capture holds the time; one more frame lets it resume.
    Frames(1);
    EXPECT_EQ(Time::timeScale, 1.0f) << "time runs on between captures";

    Release("o");
    EXPECT_FALSE(tool->StartRecording);
    EXPECT_FALSE(tool->TakingScreenShots);
    EXPECT_EQ(Time::timeScale, 1.0f);
    const std::size_t stopped = taken.size();
    // These 0.6 s would bring about 7 more captures if the recording still ran.
    Frames(30);
    EXPECT_EQ(taken.size(), stopped);
}

TEST_F(Captures, RecordingResumesAtTheSpeedItFoundAndLeavesAPausePanelsSlowMotion) {
    ScreenShotScript* tool = MakeTool();
    Time::timeScale = 0.01f;  // what the pause and level-end panels set
    Frames(20);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f) << "not recording: the physics step leaves it alone";

    // A speed other than 1 tells a restored value from a fixed one; resuming at a fixed 1 would go
    // unnoticed in the test above.
    Time::timeScale = 0.5f;
    Release("i");
    Frames(100);
    EXPECT_FALSE(taken.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f) << "each capture resumes at the speed before it";
    EXPECT_TRUE(tool->TakingScreenShots);
}

TEST_F(Captures, TheCursorLockFollowsLockCurserEveryPhysicsStep) {
    ScreenShotScript* tool = MakeTool();
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    tool->LockCurser = true;
    // One frame is one physics step here, which is enough for the new setting to be taken over.
    Frames(1);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    tool->LockCurser = false;
    Frames(1);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
}

TEST_F(Captures, PauseHoldsTheGameWhileNotRecording) {
    ScreenShotScript* tool = MakeTool();
    // The release of f was seen twice in an earlier test. This one must flip `paused` a single
    // time, as two flips would cancel out.
    Release("p");
    EXPECT_TRUE(tool->paused);
    Frames(30);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Physics steps do not run while the time scale is 0, so this release has to be picked up by
    // the frame update.
    Release("p");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(taken.empty());
}

TEST_F(Captures, FreeCameraFliesTurnsAndZoomsWithinItsLimits) {
    Input::FeedPointerPosition({100, 100});  // where the pointer rests from the first frame on
    auto* tool = Make("Camera")->AddComponent<ScreenShotScript>();
    tool->AllowMovement = true;
    tool->MaxZoom = 1.5f;
    Transform* cam = tool->transform();
    // Facing +X, so that forward movement shows in x and any sideways drift in z.
    cam->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);

    Input::FeedKey("w", true);
    Frames(50);  // 1 s
    Input::FeedKey("w", false);
    Frames(1);
    EXPECT_NEAR(cam->position().x, 20.0f, 0.01f) << "forward in its own space";
    EXPECT_NEAR(cam->position().z, 0.0f, 0.01f);

    // Wheel: the zoom is clamped to ±MaxZoom, and a step travels no further than the room left after it.
    struct Step {
        float wheel, zoom, travel;
    };
    // The wheel steps add up within ±1.5, and a unit of travel is 10 m. The first step leaves 0.5
    // of room, so it moves 5 m; the second is cut at 1.5, has no room left and moves nothing. On
    // the way back a whole unit fits twice, giving -10 each time; the -3 is cut at -1.5 and moves
    // nothing.
    const Step steps[] = {{1.0f, 1.0f, 5.0f},
                          {1.0f, 1.5f, 0.0f},
                          {-1.0f, 0.5f, -10.0f},
                          {-1.0f, -0.5f, -10.0f},
                          {-3.0f, -1.5f, 0.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.wheel);
        const float before = cam->position().x;
        Input::FeedScroll(s.wheel);
        Frames(1);
        EXPECT_FLOAT_EQ(tool->ZoomAmount, s.zoom);
        EXPECT_NEAR(cam->position().x - before, s.travel, 1e-3f);
    }

    // The mouse turns it without a button; the pitch stops at the limit.
    Input::FeedPointerPosition({110, 200});  // "Mouse X" 1, "Mouse Y" 10
    Frames(1);
    // 10 units x 15 degrees ask for 150 and are cut to 60. Pitching up is a negative x angle,
    // which reads back as 360 - 60 = 300.
    EXPECT_FLOAT_EQ(tool->rotationY, 60.0f);
    const Vector3 e = cam->localEulerAngles();
    EXPECT_NEAR(e.x, 300.0f, 0.01f) << "pitched up to the 60° limit";
    EXPECT_NEAR(e.y, 105.0f, 0.01f) << "90 + 1 × 15";
}

// --- the names scene files use ---------------------------------------------------------------------

TEST_F(Effects, SceneFilesReachEveryFieldAndCallByName) {
    // Lookups go by these strings, so a renamed field fails here. Neither the order nor additional
    // fields are checked.
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"ObjectShake",
         {"originPosition", "originRotation", "shake_decay", "shake_intensity", "temp_shake_intensity",
          "life"}},
        {"RotateLoop", {"Speed", "RotateX", "RotateY", "RotateZ"}},
        {"RotationToandFro", {"tweenArgs", "Rotation", "AnimationTime"}},
        {"ScaleUpDown", {"scalingTime", "length", "scalingSpeed", "targetScale"}},
        {"SkyboxRotation", {"RotationSpeed", "StartingRotation"}},
        {"FadeInOutAdvanced",
         {"Canvas_Group", "StartDelay", "VisibleDuration", "FadeDuration", "Fade", "SelfDestructAfter",
          "Count", "currentCount"}},
        {"ScreenShotScript",
         {"ImagePrefix",
          "imageName",
          "resolutionX",
          "CurrentTime",
          "TakingScreenShots",
          "VideoRecordingFPS",
          "StartRecording",
          "inScreenShot",
          "paused",
          "AllowMovement",
          "axes",
          "sensitivityX",
          "sensitivityY",
          "minimumX",
          "maximumX",
          "minimumY",
          "maximumY",
          "rotationY",
          "MoveSpeed",
          "ZoomAmount",
          "MaxZoom",
          "ZoomSpeed",
          "LockCurser"}},
    };
    for (const auto& [name, fields] : types) {
        const TypeInfo* type = TypeRegistry::Get().Find(name);
        ASSERT_NE(type, nullptr) << name;
        for (const char* field : fields) EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
    }
    // The first entry is spelled out as a pair because it fixes the element type that the other
    // braces convert to.
    for (const auto& [type, method] : {std::pair{"ObjectShake", "Shake"},
                                       {"FadeInOutAdvanced", "FadeInOut"},
                                       {"FadeInOutAdvanced", "FadeOutIn"},
                                       {"ScreenShotScript", "TakeScreenShot"},
                                       {"CanvasFade", "FadeIn"}})
        EXPECT_NE(TypeRegistry::Get().Find(type)->FindMethod(method), nullptr) << type << "." << method;
    // Compared as a list, so the order of the names counts too.
    EXPECT_EQ(TypeRegistry::Get().Find("ScreenShotScript")->FindField("axes")->type.enumNames,
              (std::vector<std::string>{"MouseXAndY", "MouseX", "MouseY"}));
}

}  // namespace
}  // namespace gw::test
