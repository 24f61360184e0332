/*
 * Drives CarController machines over flat and sloped terrain and checks speed, heading and
 * position after simulated time. A typical test lays the ground, places a machine, starts the
 * engine and lets the suspension settle before it feeds any input, because the start pose is the
 * reference for later distances. Keys, gamepad axes and on-screen buttons hold their value until
 * changed, and the fixture resets the keys and axes when a test ends. The speed field is in km/h
 * while ForwardSpeed is in m/s, so comparisons between them carry a factor of 3.6.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/package_support.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/hold_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace gw::test {
namespace {

using Vehicles = PackageFixture;

TEST_F(Vehicles, ClimbsATenDegreeSlopeAndComesToRestWhenControlIsDisabled) {
    // The terrain takes its slope as metres of rise per metre, so ten degrees becomes tan(10°),
    // about 0.176.
    const float rise = std::tan(10.0f * Mathf::Deg2Rad);
    Ground({-30, 0, -20}, {60, 40, 140}, {0, rise});
    CarController* car = Machine("Car", 0, 0);
    car->StartEngine();
    world.Simulate(1.0);  // settles on its wheels
    Transform* t = car->transform();
    const Vector3 start = t->position();
    // Nose up is a negative turn about x, and Euler angles read from 0 to 360, so -10 shows as
    // 350.
    EXPECT_NEAR(t->eulerAngles().x, 350.0f, 1.5f);  // nose up by the slope

    Hold("w", 6.0);
    const Vector3 top = t->position();
    EXPECT_GT(top.z - start.z, 15.0f);
    // Height gained must match the distance along z: 15 m forward means about 2.6 m up.
    EXPECT_NEAR(top.y - start.y, (top.z - start.z) * rise, 0.6f);  // it stays on the slope
    EXPECT_NEAR(top.x, start.x, 1.0f);

    // Control taken away while rolling: the brakes stop it and it stays put on the slope.
    Input::FeedKey("w", true);
    world.Simulate(1.0);
    // The key is still down here and stays down to the end of the test, so the stop must come from
    // canControl alone.
    car->canControl = false;
    world.Simulate(4.0);
    const Vector3 parked = t->position();
    EXPECT_LT(car->speed, 0.2f);
    world.Simulate(3.0);
    EXPECT_LT(Vector3::Distance(t->position(), parked), 0.05f);
    EXPECT_LT(car->speed, 0.1f);
}

TEST_F(Vehicles, SpeedIsTheBodySpeedInKmhAndTopSpeedHolds) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Car", 0, -80);
    car->maxSpeed = 30.0f;
    // At 6 m/s² the limit of 30 km/h, 8.3 m/s, is reached in about 1.4 s. Ten seconds at that
    // speed is some 83 m, which is why the car starts at z = -80 on ground that ends at 100.
    car->acceleration = 6.0f;
    car->StartEngine();
    world.Simulate(0.5);
    Input::FeedKey("w", true);
    world.Simulate(2.0);
    auto* rb = car->GetComponent<Rigidbody>();
    EXPECT_GT(car->speed, 15.0f);
    EXPECT_NEAR(car->speed, rb->velocity().Magnitude() * 3.6f, 1e-3f);
    world.Simulate(8.0);
    EXPECT_NEAR(car->speed, 30.0f, 2.5f);
    // Total and forward speed agree only if the car neither slides sideways nor bounces.
    EXPECT_NEAR(car->ForwardSpeed() * 3.6f, car->speed, 0.5f);
}

/// A driving canvas with its pedals and steering buttons.
DrivingControls* MakeControls() {
    GameObject* canvas = GameObject::Create("DrivingCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    auto* controls = canvas->AddComponent<DrivingControls>();
    // Each button is a child of the canvas with its own RectTransform. No machine is passed in:
    // the tests create theirs afterwards and press the buttons through HoldButton::Hold.
    auto button = [&](const char* name) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        go->AddComponent<RectTransform>();
        return go->AddComponent<HoldButton>();
    };
    controls->throttlePedal = button("Throttle");
    controls->brakePedal = button("Brake");
    controls->steerLeftButton = button("Left");
    controls->steerRightButton = button("Right");
    return controls;
}

TEST_F(Vehicles, EveryInputDrivesOnlyWhileControlIsEnabledAndTheEngineRuns) {
    Ground({-100, 0, -100}, {200, 10, 200});
    DrivingControls* controls = MakeControls();
    enum class Source { Keys, Pedal, Gamepad };
    struct Case {
        const char* name;
        Source source;
        bool engine;
        bool control;
        bool moves;
    };
    const Case cases[] = {
        {"keys", Source::Keys, true, true, true},
        {"pedal", Source::Pedal, true, true, true},
        {"gamepad", Source::Gamepad, true, true, true},
        {"keys, engine off", Source::Keys, false, true, false},
        {"pedal, engine off", Source::Pedal, false, true, false},
        {"gamepad, control off", Source::Gamepad, true, false, false},
        {"keys, control off", Source::Keys, true, false, false},
    };
    // Seven machines 20 m apart, from x = -80 to 40, all within the terrain.
    float x = -80.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarController* car = Machine(c.name, x, 0);
        x += 20.0f;
        // Set directly instead of through StartEngine, so that a row can also ask for a stopped
        // engine.
        car->engineRunning = c.engine;
        car->canControl = c.control;
        world.Simulate(0.5);
        const Vector3 start = car->transform()->position();
        auto press = [&](bool down) {
            switch (c.source) {
                case Source::Keys: Input::FeedKey("up", down); break;
                case Source::Pedal: controls->throttlePedal->Hold(down); break;
                case Source::Gamepad: Input::SetAxis("Gamepad RightTrigger", down ? 1.0f : 0.0f); break;
            }
        };
        press(true);
        world.Simulate(1.5);
        // No frame runs after the release, so throttleInput below still holds the value from the
        // last driven frame.
        press(false);
        float moved = Vector3::Distance(car->transform()->position(), start);
        if (c.moves) {
            EXPECT_GT(moved, 2.0f);
            EXPECT_GT(car->throttleInput, 0.9f);
        } else {
            EXPECT_LT(moved, 0.05f);
            EXPECT_EQ(car->throttleInput, 0.0f);
        }
        // Input reaches every active machine, so this one is retired before the next row presses
        // anything.
        car->gameObject()->SetActive(false);
    }
}

TEST_F(Vehicles, AHalfPressedPedalAsksAHydrostaticDriveForHalfItsSpeedAndAnEngineForHalfItsForce) {
    Ground({-100, 0, -100}, {200, 10, 200});
    struct Case {
        DriveKind drive;
        float kmhAfter2s, kmhAfter12s;
    };
    float x = -60.0f;
    // Half pedal on the hydrostatic drive aims for half of 20 km/h and stays there. The wheeled
    // one gets half of 3 m/s², so 3 m/s or 10.8 km/h after 2 s, and then goes on to the full 20.
    // The early readings are nearly alike; the one after 12 s tells the two apart.
    for (const Case& c : {Case{DriveKind::Hydrostatic, 10.0f, 10.0f}, Case{DriveKind::Wheeled, 10.8f, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.drive));
        CarController* car = Machine("Car", x, -80);
        x += 30.0f;
        car->drive = c.drive;
        car->maxSpeed = 20.0f;
        car->acceleration = 3.0f;
        car->StartEngine();
        world.Simulate(0.5);
        Input::SetAxis("Gamepad RightTrigger", 0.5f);
        world.Simulate(2.0);
        EXPECT_NEAR(car->speed, c.kmhAfter2s, 1.5f);
        world.Simulate(10.0);
        EXPECT_NEAR(car->speed, c.kmhAfter12s, 1.5f);
        Input::SetAxis("Gamepad RightTrigger", 0.0f);
        // No brake is pressed: releasing the pedal alone must bring either drive to rest.
        world.Simulate(3.0);
        EXPECT_LT(car->speed, 0.2f) << "and stops when it is let go";
        car->gameObject()->SetActive(false);
    }
}

TEST_F(Vehicles, ToggleEngineStartsAndStops) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Car", 0, 0);
    EXPECT_FALSE(car->engineRunning);
    car->ToggleEngine();
    EXPECT_TRUE(car->engineRunning);
    car->ToggleEngine();
    // No frame is simulated in this test, so the toggle has to take effect within the call.
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(Vehicles, SteeringAndReverseGoWhereThePlayerSays) {
    Ground({-100, 0, -100}, {200, 10, 200});
    DrivingControls* controls = MakeControls();
    CarController* car = Machine("Car", 0, -60);
    car->StartEngine();
    world.Simulate(0.5);
    Transform* t = car->transform();
    const Vector3 start = t->position();

    // Right steering button plus throttle: it bends towards +X.
    controls->steerRightButton->Hold(true);
    Input::FeedKey("w", true);
    world.Simulate(0.5);
    EXPECT_NEAR(car->steerInput, 1.0f, 1e-4f);
    world.Simulate(2.0);
    Input::FeedKey("w", false);
    controls->steerRightButton->Hold(false);
    EXPECT_GT(t->position().x - start.x, 1.5f);
    float heading = t->eulerAngles().y;
    EXPECT_GT(heading, 20.0f);
    // A left turn would wrap to something like 340 degrees and pass the lower bound, so the upper
    // bound is what proves the turn went right.
    EXPECT_LT(heading, 180.0f);

    // Brake to a halt, then keep braking: it backs up.
    Input::FeedKey("s", true);
    // One key does both jobs: it brakes while the car rolls forward, then drives backwards. Four
    // seconds must cover both phases.
    world.Simulate(4.0);
    EXPECT_TRUE(car->reversing);
    EXPECT_LT(car->ForwardSpeed(), -0.5f);
    Input::FeedKey("s", false);
    world.Simulate(0.1);
    EXPECT_NEAR(car->steerInput, 0.0f, 1e-4f);
}

TEST_F(Vehicles, ATrackedMachineTurnsOnTheSpot) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Dozer", 0, 0);
    car->tracked = true;
    car->turnRate = 45.0f;
    car->StartEngine();
    world.Simulate(0.5);
    const Vector3 start = car->transform()->position();
    Hold("d", 1.0);
    // One second at 45 degrees per second gives about 45; the window leaves room for building up
    // and running on.
    float turned = car->transform()->eulerAngles().y;
    EXPECT_GT(turned, 25.0f);
    EXPECT_LT(turned, 60.0f);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), start), 0.3f);
    // No wheel steers on a tracked machine.
    for (int i = 0; i < car->vehicle()->wheelCount(); ++i) EXPECT_EQ(car->vehicle()->steering(i), 0.0f);
}

TEST_F(Vehicles, AKinematicChassisIsLeftAloneAndDrivesAgainAfterwards) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Car", 0, 0);
    car->StartEngine();
    world.Simulate(0.5);
    auto* rb = car->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    // Read after the body turned kinematic and compared exactly below: with the throttle held, the
    // chassis may not move at all.
    const Vector3 held = car->transform()->position();
    Input::FeedKey("w", true);
    world.Simulate(1.0);
    EXPECT_FALSE(car->vehicle()->IsActive());
    EXPECT_EQ(car->transform()->position(), held);
    // The key is still held, so the machine must pull away without a new press.
    rb->isKinematic = false;
    world.Simulate(1.5);
    EXPECT_TRUE(car->vehicle()->IsActive());
    EXPECT_GT(car->transform()->position().z - held.z, 1.0f);

    // The chassis's body goes away under the wheels, then the whole machine.
    rb->SetEnabled(false);
    world.Simulate(0.2);
    EXPECT_FALSE(car->vehicle()->IsActive());
    rb->SetEnabled(true);
    world.Simulate(0.2);
    EXPECT_TRUE(car->vehicle()->IsActive());
    Object::Destroy(car->gameObject());
    world.Simulate(0.2);
    // The ray reaches down to y = -50, well past the ground at 0, so a hit shows that the terrain
    // still answers queries after the machine is gone.
    EXPECT_EQ(Physics::Raycast({0, 50, 0}, Vector3::down(), 100.0f), true);  // the world goes on
}

}  // namespace
}  // namespace gw::test
