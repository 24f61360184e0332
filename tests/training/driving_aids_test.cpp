/*
 * Checks two visual aids of the training machines: the cab's steering wheel, which turns with
 * steering input and speed, and the truck's tipping body, which follows a joystick. Both aids ease
 * towards a target by a fixed share of the remaining angle per step, so the expected values come
 * from that share. A common base fixture resets input, time scale and random seed, and two derived
 * fixtures build the objects each aid needs. The tests set the input, step the world and compare
 * fields and rotations, using `Between` to measure angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "training/driving_aid_types.h"
#include "training/steering_wheel_rotation.h"
#include "training/truck_back_handler.h"

namespace gw::test {
namespace {

/// Degrees between two rotations, accurate for tiny angles too.
float Between(const Quaternion& a, const Quaternion& b) {
    // The rotation that leads from a to b. Its vector part has length sin(angle / 2) and its w is
    // cos(angle / 2).
    const Quaternion d = a.Inverse() * b;
    const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // Using atan2 keeps precision where acos of a w close to 1 would lose it. The absolute value
    // of w makes q and -q count as the same rotation, so the result lies between 0 and 180. For a
    // quarter turn both arguments are 0.707, which gives 2 × 45 = 90.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / 3.14159265358979);
}

class DrivingAids : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDrivingAidTypes();
        Input::Reset();
        Time::timeScale = 1.0f;
        // The wheel's shake is random, so a fixed seed gives the same offsets and intervals on
        // every run.
        Random::InitState(777u);
    }
    // Input is global state, so a stick still held at the end of a test must not reach the next
    // one.
    void TearDown() override { Input::Reset(); }

    TestWorld world;
};

/// The excavator (found by its tag; its car controller has no body here, so the steering input
/// stays as the test sets it) and a machine body in free flight carrying the cab's wheel.
class SteeringWheel : public DrivingAids {
protected:
    void SetUp() override {
        DrivingAids::SetUp();
        GameObject* excavator = GameObject::Create("Excavator");
        // The aid finds the car by this tag; the test never hands it a reference.
        excavator->tag = "Excavator";
        car = excavator->AddComponent<CarController>();

        machine = GameObject::Create("Machine");
        machine->transform()->SetPosition({0, 100, 0});
        machine->AddComponent<SphereCollider>()->radius = 0.5f;
        body = machine->AddComponent<Rigidbody>();
        // Without gravity the speed stays at what a test sets, and the aid derives both steering
        // range and shake from it.
        body->useGravity = false;
        wheel = GameObject::Create("SteeringWheel", machine->transform());
        // Set before the first frame, because the aid takes the wheel's pose at start as its rest
        // pose.
        wheel->transform()->SetLocalRotation(rest);
        aid = machine->AddComponent<SteeringWheelRotation>();
        aid->steerWheel = wheel->transform();
        aid->RB = body;
    }
    /// The wheel shows `angle` degrees about its own y axis from its rest pose.
    void ExpectWheelAt(float angle) const {
        // Multiplying on the right turns the wheel about its own tilted axis and not the parent's
        // y axis. Comparing rotations cannot tell 320 from -40 degrees, so full turns are checked
        // through steerWheelAngle.
        EXPECT_LT(
            Between(wheel->transform()->localRotation(), rest * Quaternion::AngleAxis(angle, Vector3::up())),
            0.01f)
            << "wheel at " << aid->steerWheelAngle;
    }

    const Quaternion rest = Quaternion::Euler(-35, 0, 0);  // a tilted wheel
    CarController* car = nullptr;
    GameObject* machine = nullptr;
    Rigidbody* body = nullptr;
    GameObject* wheel = nullptr;
    SteeringWheelRotation* aid = nullptr;
};

TEST_F(SteeringWheel, AtAStandstillTheWheelEasesToTenTimesTheFullSteeringRangeWithoutShake) {
    struct Case {
        float input;
        float factor;
    };
    // The cases cover full lock both ways, a partial input and a faster factor, since target and
    // rate depend on different settings.
    const Case cases[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << " factor " << c.factor);
        car->steerInput = 0;
        aid->steerWheelRotateFactor = c.factor;
        // Even at factor 1 a frame leaves 59/60 of the gap, so after 1200 frames hardly a
        // millionth of a degree remains of 320.
        world.Simulate(20);  // back to rest
        ASSERT_NEAR(aid->steerWheelAngle, 0.0f, 0.01f);

        car->steerInput = c.input;
        world.Step();
        // One frame moves the fraction dt × factor of the way to 320 × input.
        const float target = 320.0f * c.input;
        // At full input and factor 1 the first frame gives 320 / 60 = 5.33 degrees; with factor 3
        // it gives 16.
        EXPECT_NEAR(aid->steerWheelAngle, target * (1.0f / 60.0f) * c.factor, 1e-3f);
        EXPECT_FLOAT_EQ(aid->currentSteerAngle, 32.0f * c.input);
        EXPECT_EQ(aid->timer, 0.0f) << "each frame eases afresh from the last angle";
        ExpectWheelAt(aid->steerWheelAngle);

        float last = aid->steerWheelAngle;
        for (int frame = 0; frame < 900; ++frame) {
            world.Step();
            ASSERT_EQ(aid->steerwheelOffset, 0.0f) << "no shake at a standstill";
            // Together with the next check this demands an approach from one side: never past the
            // target and never moving back, apart from rounding.
            ASSERT_LE(std::fabs(aid->steerWheelAngle), std::fabs(target) + 1e-3f);
            ASSERT_GE(std::fabs(aid->steerWheelAngle), std::fabs(last) - 1e-3f) << "it only closes in";
            last = aid->steerWheelAngle;
        }
        EXPECT_NEAR(aid->steerWheelAngle, target, 0.05f);
        EXPECT_EQ(aid->speed, 0.0f);
        ExpectWheelAt(target);
    }
    EXPECT_EQ(aid->rot, rest) << "the rest pose is the wheel's pose at start";
}

TEST_F(SteeringWheel, TheRangeShrinksWithSpeedDownToTheHighSpeedAngle) {
    struct Case {
        float metresPerSecond;
        float range;  // degrees of steering at full lock
    };
    // The range falls in a straight line from 32 degrees at rest to 1 degree at 162 km/h and then
    // stays there. At 22.5 m/s, which is 81 km/h, half of the 31 degrees is gone: 32 - 15.5 =
    // 16.5.
    const Case cases[] = {{0.0f, 32.0f}, {22.5f, 16.5f}, {36.0f, 7.2f}, {45.0f, 1.0f}, {90.0f, 1.0f}};
    car->steerInput = -1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metresPerSecond);
        body->SetVelocity({0, 0, c.metresPerSecond});
        world.Step(2);
        // The factor 3.6 turns metres per second into km/h, the unit in which the aid keeps its
        // speed.
        EXPECT_NEAR(aid->speed, c.metresPerSecond * 3.6f, 0.01f);
        EXPECT_NEAR(aid->currentSteerAngle, -c.range, 1e-3f);
    }
}

TEST_F(SteeringWheel, AtSpeedTheShakeIsRedrawnEveryFifthOfASecondToOneSecondWithinItsBound) {
    body->SetVelocity({0, 0, 45});  // 162 km/h: the wheel's range is down to ±10 degrees
    car->steerInput = 1.0f;
    // The shake may reach 0.4 degrees per km/h, here 64.8 degrees to either side.
    const float bound = 0.4f * 162.0f;
    std::vector<int> changes;
    float offset = aid->steerwheelOffset;
    for (int frame = 0; frame < 900; ++frame) {
        world.Step();
        ASSERT_LE(std::fabs(aid->steerwheelOffset), bound + 0.01f);
        if (aid->steerwheelOffset != offset) changes.push_back(frame);
        offset = aid->steerwheelOffset;
    }
    // In 900 frames, or 15 s, redraws one second apart give about 15 changes. Redraws 12 frames
    // apart give 75, with one more allowed at the start.
    ASSERT_GE(changes.size(), 15u);
    EXPECT_LE(changes.size(), 76u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const int gap = changes[i] - changes[i - 1];
        EXPECT_GE(gap, 12) << "change " << i;  // 0.2 s of 1/60 s frames
        EXPECT_LE(gap, 61) << "change " << i;  // 1 s, and the frame on which the timer runs out
    }
    // The wheel chases ten times the 1-degree range plus the current shake.
    const float before = aid->steerWheelAngle;
    world.Step();
    EXPECT_NEAR(aid->currentSteerAngle, 1.0f, 1e-3f);
    // The shake outweighs the steering here: the target can lie anywhere from 10 - 64.8 to 10 +
    // 64.8 degrees, so it may even point against the input.
    const float target = aid->currentSteerAngle * 10.0f + aid->steerwheelOffset;
    EXPECT_NEAR(aid->steerWheelAngle, before + (target - before) / 60.0f, 1e-3f);
    ExpectWheelAt(aid->steerWheelAngle);
}

TEST_F(SteeringWheel, UncontrolledItStaysAndWithoutAnExcavatorItSettlesBackToRest) {
    car->steerInput = 1.0f;
    world.Simulate(1);
    const Quaternion turned = wheel->transform()->localRotation();
    // After one second the wheel has covered about 64 percent of 320, some 203 degrees. `Between`
    // reports that as the shorter way round, about 157, hence the bound of 100.
    ASSERT_GT(Between(turned, rest), 100.0f);

    aid->controlled = false;
    // The input is reversed while control is off, so a wheel that still listened would visibly
    // turn back.
    car->steerInput = -1.0f;
    world.Simulate(1);
    EXPECT_EQ(wheel->transform()->localRotation(), turned);

    aid->controlled = true;
    // From here on `car` must not be used. The aid has to cope with losing its excavator and
    // treats the steering input as zero.
    GameObject::Destroy(car->gameObject());
    world.Simulate(15);
    EXPECT_NEAR(aid->steerWheelAngle, 0.0f, 0.05f);
    ExpectWheelAt(0.0f);
}

/// A truck's tipping body with its two reference poses and the joystick object carrying the aid.
class TruckBack : public DrivingAids {
protected:
    void SetUp() override {
        DrivingAids::SetUp();
        GameObject* truck = GameObject::Create("Truck");
        back = GameObject::Create("Back", truck->transform());
        upper = GameObject::Create("BackUp");
        // The reference poses lie 50 degrees on one side and 2 degrees on the other side of the
        // body's starting rotation, 52 degrees apart in all.
        upper->transform()->SetLocalRotation(Quaternion::Euler(-50, 0, 0));
        lower = GameObject::Create("BackDown");
        lower->transform()->SetLocalRotation(Quaternion::Euler(2, 0, 0));

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* pad = GameObject::Create("TruckBackJoystick", canvas->transform());
        pad->AddComponent<RectTransform>();
        stick = pad->AddComponent<OnScreenJoystick>();
        aid = pad->AddComponent<TruckBackHandler>();
        aid->TruckBBackObj = back;
        aid->BackUpperLimit = upper;
        aid->BackLowerLimit = lower;
    }
    float Left(const GameObject* pose) const {
        // Compares local rotations, so only the tilt of the body relative to its truck counts.
        return Between(back->transform()->localRotation(), pose->transform()->localRotation());
    }
    void Steps(int n) { world.Step(n, 0.02); }  // one physics step of 0.02 s a frame

    GameObject* back = nullptr;
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    OnScreenJoystick* stick = nullptr;
    TruckBackHandler* aid = nullptr;
};

TEST_F(TruckBack, TheStickDirectionTipsTheBodyAtOneRateWhateverTheDeflection) {
    struct Case {
        float v;
        bool up;
    };
    const Case cases[] = {{1.0f, true}, {0.05f, true}, {-1.0f, false}, {-0.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        // Each case starts from the same tilt, 30 degrees from the upper pose and 22 from the
        // lower, so a weak and a full deflection can be compared directly.
        back->transform()->SetLocalRotation(Quaternion::Euler(-20, 0, 0));
        GameObject* pose = c.up ? upper : lower;
        const float start = Left(pose);
        stick->Hold(0.8f, c.v);
        Steps(10);
        EXPECT_FLOAT_EQ(aid->VerticalMovement, c.v);
        EXPECT_EQ(aid->HorizontalMovement, 0.0f) << "the horizontal axis is never read";
        EXPECT_FALSE(aid->FingerDown);
        // Each step removes one percent of what is left, so ten steps leave 0.99 to the tenth,
        // about 0.904. From 30 degrees that is 27.1, and from 22 it is 19.9.
        EXPECT_NEAR(Left(pose), start * std::pow(0.99f, 10.0f), 0.01f);
        stick->Release();
    }
}

TEST_F(TruckBack, ItEasesIntoThePoseNeverPastItAndStaysWhenReleased) {
    stick->Hold(0, 1);
    float left = Left(upper);
    // The approach slows down as it gets closer, so it takes many steps: 50 degrees shrink to
    // about 0.00001 after 1500.
    for (int step = 0; step < 1500; ++step) {
        Steps(1);
        ASSERT_LE(Left(upper), left + 1e-3f) << "step " << step;
        // The two poses are 52 degrees apart, so a larger distance from the lower one would mean
        // that the body had swung beyond the upper one.
        ASSERT_LE(Left(lower), 52.0f + 1e-3f) << "past the tipped pose, step " << step;
        left = Left(upper);
    }
    EXPECT_LT(left, 1e-3f);

    stick->Hold(0, -1);
    Steps(30);
    const Quaternion partWay = back->transform()->localRotation();
    stick->Release();
    Steps(30);
    EXPECT_EQ(aid->VerticalMovement, 0.0f);
    // Exact equality is intended: with the stick released the rotation may not be touched at all,
    // not even by a rounding error.
    EXPECT_EQ(back->transform()->localRotation(), partWay);
}

TEST_F(TruckBack, UsesItsOwnJoystickOnlyWhenNoneIsSet) {
    Steps(1);
    EXPECT_EQ(aid->JoyStick.Get(), stick);

    GameObject* other = GameObject::Create("Other", stick->transform()->parent());
    other->AddComponent<RectTransform>();
    auto* given = other->AddComponent<OnScreenJoystick>();
    // Replaced after the aid has already picked up its own joystick, so the field has to be read
    // while running and not only at start.
    aid->JoyStick = given;
    stick->Hold(0, 1);
    Steps(5);
    EXPECT_EQ(back->transform()->localRotation(), Quaternion::identity()) << "its own stick is not read";
    given->Hold(0, 1);
    Steps(1);
    // The body had not moved so far, so a single step takes one percent off the full 50 degrees
    // and leaves 49.5.
    EXPECT_NEAR(Left(upper), 50.0f * 0.99f, 0.01f);
}

}  // namespace
}  // namespace gw::test
