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

namespace gw::test {
namespace {

// Predicates awaited over and over, as temporaries and as named lambdas that own memory: each
// wait holds until its own condition and nothing is freed twice (the sanitizer build checks).
TEST(Time, PredicateWaitsInALoopKeepTheirOwnConditions) {
    Recorder::Register();
    TestWorld world;
    struct Waiter : Behaviour {
        std::vector<std::int64_t> resumedAt;
        Routine Run() {
            for (int i = 0; i < 3; ++i) {
                std::int64_t target = Time::frameCount + 2;
                const Waiter* self = this;
                // Bigger than std::function's inline buffer: the predicate lives on the heap.
                co_await WaitUntil{[self, target, i] { return self && Time::frameCount >= target + i; }};
                resumedAt.push_back(Time::frameCount);
                std::string label(64, 'x');
                auto labelled = [label, target] { return label.empty() || Time::frameCount < target + 4; };
                co_await WaitWhile{labelled};
                resumedAt.push_back(Time::frameCount);
            }
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    world.Step();
    const std::int64_t start = Time::frameCount;
    w->StartRoutine(w->Run());
    world.Step(40);
    ASSERT_EQ(w->resumedAt.size(), 6u);
    // Round i waits until 2 + i frames after it began, then while fewer than 6 have passed.
    std::int64_t begin = start;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->resumedAt[2 * i], begin + 2 + i) << "round " << i;
        EXPECT_EQ(w->resumedAt[2 * i + 1], begin + 6) << "round " << i;
        begin = w->resumedAt[2 * i + 1];
    }
}

}  // namespace
}  // namespace gw::test
