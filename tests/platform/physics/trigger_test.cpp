/*
 * Trigger callbacks are checked end to end: a test places boxes or a ball in the fixture's world,
 * runs fixed steps and then compares how many enter, stay and exit calls each object's ContactLog
 * holds. Both sides of a pair are usually read, because one overlap reports to the volume and to
 * the body. Objects have to exist before the steps run, and the counts add up over an object's
 * life, so tests that switch something midway compare against a count taken earlier.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_support.h"

namespace gw::test {
namespace {

using Triggers = PhysicsFixture;

// One pairing of two colliders. The single reports flag is the expectation for both sides, since a
// pair is told to both objects or to neither.
struct RuleCase {
    const char* name;
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    bool reports;
};

// A pair reports when at least one collider is a trigger and at least one has a body. One side may
// supply both, as in the dynamic trigger against a static solid, while two static triggers stay
// silent for want of a body.
TEST_F(Triggers, TheRuleNeedsATriggerAndABodyOnOneSideEach) {
    const RuleCase cases[] = {
        {"static trigger x dynamic solid", Body::None, true, Body::Dynamic, false, true},
        {"static trigger x kinematic solid", Body::None, true, Body::Kinematic, false, true},
        {"dynamic trigger x static solid", Body::Dynamic, true, Body::None, false, true},
        {"kinematic trigger x static trigger", Body::Kinematic, true, Body::None, true, true},
        {"static trigger x static solid", Body::None, true, Body::None, false, false},
        {"static trigger x static trigger", Body::None, true, Body::None, true, false},
        {"dynamic solid x static solid", Body::Dynamic, false, Body::None, false, false},
    };
    float x = 0.0f;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair well apart from the others.
        GameObject* a = Box("A", {x, 0, 0}, {2, 2, 2}, c.bodyA, c.triggerA);
        // A spans x-1 to x+1 and B spans x to x+1, so the two overlap from the first step without
        // anything having to move.
        GameObject* b = Box("B", {x + 0.5f, 0, 0}, {1, 1, 1}, c.bodyB, c.triggerB);
        // Objects of earlier cases stay in the world, so the next pair is moved 20 units along,
        // far beyond the 2-unit boxes.
        x += 20.0f;
        FixedSteps(3);
        int expected = c.reports ? 1 : 0;
        // Passing a collider counts only the calls that named it, so this also proves the right
        // partner was handed over.
        EXPECT_EQ(LogOf(a).Count("enter", b->GetComponent<Collider>()), expected);
        EXPECT_EQ(LogOf(b).Count("enter", a->GetComponent<Collider>()), expected);
        // The step that enters also delivers a stay, so three steps give three stays and not two.
        EXPECT_EQ(LogOf(a).Count("stay"), c.reports ? 3 : 0);
        EXPECT_EQ(LogOf(a).Count("exit") + LogOf(b).Count("exit"), 0);
    }
}

// Colliders without a Rigidbody of their own belong to the body of the parent above them. Along z
// the machine spans -0.5 to 0.5, the sensor 0 to 1, the bucket 1.5 to 2.5 and the pile 1.5 to 3.5,
// so the pile meets the bucket alone.
TEST_F(Triggers, ACollidersOwnBodyDoesNotTriggerItAndTheBodyObjectHearsItsChildren) {
    GameObject* machine = Box("Machine", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* bucket = Box("Bucket", {0, 0, 2}, {1, 1, 1}, Body::None, false, machine->transform());
    // A trigger of the same body overlapping its own solid part.
    GameObject* sensor = Box("Sensor", {0, 0, 0.5f}, {1, 1, 1}, Body::None, true, machine->transform());
    GameObject* pile = Box("Pile", {0, 0, 2.5f}, {2, 2, 2}, Body::None, true);
    FixedSteps(2);

    auto* bucketCollider = bucket->GetComponent<Collider>();
    auto* pileCollider = pile->GetComponent<Collider>();
    EXPECT_EQ(LogOf(sensor).Count("enter"), 0);
    // The pile is told about the bucket collider; bucket and machine objects about the pile.
    EXPECT_EQ(LogOf(pile).Count("enter", bucketCollider), 1);
    // The bucket has no body itself, yet it hears the event because its collider is the one
    // touching.
    EXPECT_EQ(LogOf(bucket).Count("enter", pileCollider), 1);
    // The machine's own box ends a full unit short of the pile, so this call can only have come
    // through its child's collider.
    EXPECT_EQ(LogOf(machine).Count("enter", pileCollider), 1);
    EXPECT_EQ(bucketCollider->attachedRigidbody(), machine->GetComponent<Rigidbody>());
}

// The start at -3.05 keeps the ball off the exact borders: with 0.1 m steps it passes -1.55 and
// then -1.45 on the way in, and 1.45 and then 1.55 on the way out. Rounding therefore cannot shift
// an event by a step.
TEST_F(Triggers, ABodyCrossingAVolumeEntersAndLeavesWithinOneStepOfTheGeometry) {
    GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({-3.05f, 0, 0});
    Rigidbody* rb = AddBody(ball, Body::Dynamic);
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* log = ball->AddComponent<ContactLog>();
    rb->SetVelocity({5, 0, 0});

    // Records where the ball is at the moment of each call, so the event can be compared with the
    // geometry and not only counted.
    struct Positions : Behaviour {
        float enterX = 0, exitX = 0;
        void OnTriggerEnter(Collider&) override { enterX = transform()->position().x; }
        void OnTriggerExit(Collider&) override { exitX = transform()->position().x; }
    };
    auto* at = ball->AddComponent<Positions>();
    // At 5 m/s this covers 7.5 m, which carries the ball from -3.05 to about 4.45, well past the
    // far side.
    world.Simulate(1.5);

    // Geometrically the ball touches the volume from x = -1.5 to x = 1.5; it moves 0.1 m a step.
    ASSERT_EQ(log->Count("enter"), 1);
    // The results of First are dereferenced below, so the test has to end here if an event is
    // missing.
    ASSERT_EQ(log->Count("exit"), 1);
    EXPECT_GT(at->enterX, -1.5f);
    EXPECT_LE(at->enterX, -1.4f + 1e-4f);
    EXPECT_GE(at->exitX, 1.5f - 1e-4f);
    EXPECT_LT(at->exitX, 1.6f);
    // A stay for every step it overlaps, the entering one included.
    float overlapTime = log->First("exit")->time - log->First("enter")->time;
    // Entering at -1.45 and leaving at 1.55 is 3 m, or 30 steps. The entering step has a stay and
    // the leaving step has none, which makes 30 stays; rounding absorbs the float error in the
    // division.
    EXPECT_EQ(log->Count("stay"), Mathf::RoundToInt(overlapTime / Time::fixedDeltaTime));
    EXPECT_EQ(LogOf(volume).Count("enter"), 1);
    EXPECT_EQ(LogOf(volume).Count("exit"), 1);
    // A trigger does not slow what passes through.
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
}

// A pair of opposite switches. Both functions receive both objects so that one signature fits each
// case, and the lambdas capture nothing, which lets them convert to plain function pointers.
struct Toggle {
    const char* name;
    void (*off)(GameObject* volume, GameObject* body);
    void (*on)(GameObject* volume, GameObject* body);
};

// A collider or object switched off drops its overlaps without an exit call. Switched back on
// while still inside, it counts as a new arrival and enters a second time.
TEST_F(Triggers, SwitchingAColliderOffEndsItsOverlapsSilentlyAndBackOnEntersAfresh) {
    const Toggle toggles[] = {
        {"volume collider disabled",
         [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->SetEnabled(true); }},
        {"body collider disabled",
         [](GameObject*, GameObject* b) { b->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject*, GameObject* b) { b->GetComponent<Collider>()->SetEnabled(true); }},
        {"body object deactivated", [](GameObject*, GameObject* b) { b->SetActive(false); },
         [](GameObject*, GameObject* b) { b->SetActive(true); }},
        {"volume no longer a trigger", [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->isTrigger = false; },
         [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->isTrigger = true; }},
    };
    float x = 0.0f;
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        GameObject* volume = Box("Volume", {x, 0, 0}, {4, 4, 4}, Body::None, true);
        // The body rests in the middle of the volume and never moves, so a change in the counts
        // can only come from the switch.
        GameObject* body = Box("Body", {x, 0, 0}, {1, 1, 1}, Body::Kinematic);
        x += 20.0f;
        FixedSteps(2);
        ASSERT_EQ(LogOf(volume).Count("enter"), 1);
        // The baseline lets the later checks separate stays from before the switch from those
        // after it.
        int staysBefore = LogOf(volume).Count("stay");

        t.off(volume, body);
        FixedSteps(3);
        EXPECT_EQ(LogOf(volume).Count("stay"), staysBefore);
        t.on(volume, body);
        FixedSteps(2);

        EXPECT_EQ(LogOf(volume).Count("exit"), 0);
        EXPECT_EQ(LogOf(body).Count("exit"), 0);
        EXPECT_EQ(LogOf(volume).Count("enter"), 2);
        EXPECT_EQ(LogOf(body).Count("enter"), 2);
        // Only the two steps after switching back on add stays, the re-entering step included; the
        // three steps in between add nothing.
        EXPECT_EQ(LogOf(volume).Count("stay"), staysBefore + 2);
    }
}

TEST_F(Triggers, ADestroyedBodyLeavesWithoutAnExit) {
    GameObject* volume = Box("Volume", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    GameObject* body = Box("Body", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    FixedSteps(2);
    Object::Destroy(body);
    world.Step();  // gone at the end of this frame
    // The baseline is read after the frame that removes the body, because that frame may still
    // have delivered a stay.
    int stays = LogOf(volume).Count("stay");
    FixedSteps(3);
    EXPECT_EQ(LogOf(volume).Count("enter"), 1);
    EXPECT_EQ(LogOf(volume).Count("exit"), 0);
    EXPECT_EQ(LogOf(volume).Count("stay"), stays);
}

// An exception thrown by one behaviour is caught around its call and logged with the object's
// path, so neither the other listeners nor the later steps are lost.
TEST_F(Triggers, AFailingCallIsLoggedWithItsObjectAndTheOthersStillRun) {
    struct Throws : Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("bucket jammed"); }
    };
    // The error is expected, so echoing is off until the end of the test. The checks in between
    // are EXPECTs, which do not return early and so cannot skip the line that restores it.
    Log::SetEcho(false);
    GameObject* volume = Box("Volume", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    volume->AddComponent<Throws>();
    GameObject* body = Box("Body", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    FixedSteps(3);
    EXPECT_TRUE(Log::Contains("/Volume: Component.OnTriggerEnter failed: bucket jammed"));
    EXPECT_EQ(LogOf(volume).Count("enter"), 1);
    EXPECT_EQ(LogOf(body).Count("enter"), 1);
    // The overlap itself is kept although its enter call failed, so stays follow for all three
    // steps.
    EXPECT_EQ(LogOf(volume).Count("stay"), 3);
    Log::SetEcho(true);
}

// The state of the other collider is looked at again between calls, so a listener can cut off the
// rest of a delivery that has already begun.
TEST_F(Triggers, ACallThatSwitchesTheOtherSideOffStopsItsDelivery) {
    struct SwitchesOff : Behaviour {
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    // The volume is put together by hand because the order of its components matters: SwitchesOff
    // has to come before ContactLog, or the log would record the enter before the body is off.
    GameObject* volume = GameObject::Create("Volume");
    volume->AddComponent<BoxCollider>()->isTrigger = true;
    volume->AddComponent<SwitchesOff>();
    volume->AddComponent<ContactLog>();
    GameObject* body = Box("Body", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    FixedSteps(2);
    // The volume's own later behaviour and the body side hear nothing once the body is off.
    EXPECT_EQ(LogOf(volume).Count("enter"), 0);
    EXPECT_EQ(LogOf(body).Count("enter"), 0);
    // The enter call came in the first step, so even that step's own stay is dropped.
    EXPECT_EQ(LogOf(volume).Count("stay"), 0);
}

}  // namespace
}  // namespace gw::test
