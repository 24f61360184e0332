#include "platform/core/time.h"

#include <gtest/gtest.h>

#include "platform/core/recorder.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

struct ScaleCase {
    float scale;
    double realSeconds;
    int fixedSteps;              ///< FixedUpdates expected in that real time
    bool delayedCallRan;         ///< Invoke("Tick", 0.5) — half a second of scaled time
    bool secondsRoutineResumed;  ///< WaitForSeconds{0.5}
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, DrivesFixedStepsScheduledCallsAndRoutines) {
    const ScaleCase& c = GetParam();
    Recorder::Register();
    TestWorld world;
    GameObject* go = GameObject::Create("timed");
    auto* counter = go->AddComponent<Counter>();
    auto* r = go->AddComponent<Recorder>();
    world.Step();
    int fixedBefore = counter->fixedUpdates;
    Time::timeScale = c.scale;
    r->Invoke("Tick", 0.5f);
    r->StartRoutine(r->Steps(0.5f));
    int updatesBefore = counter->updates;
    world.Simulate(c.realSeconds);
    EXPECT_EQ(counter->fixedUpdates - fixedBefore, c.fixedSteps);
    EXPECT_EQ(counter->updates - updatesBefore,
              static_cast<int>(c.realSeconds * 60 + 0.5));  // Update every frame
    EXPECT_EQ(r->ticks == 1, c.delayedCallRan);
    EXPECT_EQ(r->routineSteps > 1, c.secondsRoutineResumed);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 60.0f, 1e-6);
    EXPECT_NEAR(Time::deltaTime, c.scale / 60.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0, 50, true, true},
                                           // One fixed step every 2 s of real time (a first-frame remainder
                                           // of 1/60 s is carried); half a scaled second takes 50 s.
                                           ScaleCase{0.01f, 4.0, 2, false, false},
                                           ScaleCase{0.01f, 51.0, 26, true, true},
                                           ScaleCase{0.0f, 3.0, 0, false, false}));

TEST(Time, LongFramesAreClampedAndScaledTimeAdvances) {
    TestWorld world;
    world.Step(1, 2.0);  // a 2 s hitch counts as a third of a second
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::time, 1.0f / 3.0f, 1e-5);
    Time::timeScale = 0.5f;
    world.Simulate(1.0);
    EXPECT_NEAR(Time::time, 1.0f / 3.0f + 0.5f, 1e-4);
}

TEST(Time, NextFrameRoutinesRunEvenAtTimeScaleZero) {
    Recorder::Register();
    TestWorld world;
    struct Framer : Behaviour {
        int frames = 0;
        Routine Run() {
            for (;;) {
                ++frames;
                co_await NextFrame{};
            }
        }
    };
    auto* f = GameObject::Create("f")->AddComponent<Framer>();
    world.Step();
    Time::timeScale = 0.0f;
    f->StartRoutine(f->Run());
    world.Step(5);
    EXPECT_EQ(f->frames, 6);
}

}  // namespace
}  // namespace gw::test
