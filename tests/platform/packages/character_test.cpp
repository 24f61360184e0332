/*
 * Walks a WalkingCharacter over a flat terrain by simulated frames and checks where it ends up,
 * first from keys and a virtual stick, then from a one-line `drive` script. Both tests wire the
 * joystick to the walker by hand before the first frame runs. Input stays as it was last set, so a
 * press lasts for the simulated time between its two calls, and positions are read after a pause
 * that lets the motion die down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/automation/script.h"
#include "platform/automation/script_runner.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/drive_command.h"
#include "platform/packages/package_support.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"

namespace gw::test {
namespace {

// Height is dropped, so settling on the ground does not count as having walked.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude();
}

using Walking = PackageFixture;

TEST_F(Walking, TheCharacterFallsToTheGroundTurnsWithTheSidewaysInputAndWalksTheWayItFaces) {
    Ground({-50, 0, -50}, {100, 10, 100});
    GameObject* person = GameObject::Create("Character");
    // Starts 3 m up, so the first simulated stretch has to cover the fall as well as the landing.
    person->transform()->SetPosition({0, 3, 0});
    auto* walker = person->AddComponent<WalkingCharacter>();
    GameObject* stickObject = GameObject::Create("Joystick");
    stickObject->AddComponent<RectTransform>();
    auto* stick = stickObject->AddComponent<OnScreenJoystick>();
    walker->joystick = stick;
    walker->animator = person->AddComponent<Animator>();
    world.Simulate(1.5);
    EXPECT_FALSE(walker->animator->GetBool("Walking"));
    EXPECT_NEAR(person->transform()->position().y, 0.0f, 0.05f);  // standing on its capsule's foot
    // Signed yaw from -180 to 180: a slight turn the wrong way reads as -2, not 358, and fails the
    // lower bound below.
    auto yaw = [&] { return Mathf::DeltaAngle(0.0f, person->transform()->eulerAngles().y); };

    // D turns on the spot, clockwise; a short tap turns a little, a hold turns steadily.
    Input::FeedKey("d", true);
    world.Simulate(0.2);
    Input::FeedKey("d", false);
    world.Simulate(0.5);
    const float tapped = yaw();
    EXPECT_GT(tapped, 3.0f);
    EXPECT_LT(tapped, 25.0f);
    EXPECT_LT(GroundDistance(person->transform()->position(), {0, 0, 0}), 0.05f);  // turning does not walk
    Input::FeedKey("d", true);
    world.Simulate(1.0);
    EXPECT_TRUE(walker->animator->GetBool("Walking"));  // the walk cycle plays while it turns
    Input::FeedKey("d", false);
    world.Simulate(0.5);
    const float turned = yaw();
    // A one-second hold loses half the ramp-up time, and the coast after release adds a quarter of
    // a ramp. With a turnSpeed of 90 and a turnRampTime of 0.2 that would be 81 + 4.5 = 85.5
    // degrees.
    EXPECT_NEAR(turned - tapped, walker->turnSpeed * (1.0f - walker->turnRampTime * 0.5f) +
                                     walker->turnSpeed * walker->turnRampTime * 0.25f,
                8.0f);

    // W walks the way it faces, whatever the sideways input did before.
    Input::FeedKey("w", true);
    world.Simulate(1.0);
    Input::FeedKey("w", false);
    world.Step();
    const Vector3 p = person->transform()->position();
    // Built from the yaw taken before the walk. The walk began within 5 cm of the origin, so p
    // itself serves as the distance covered: its part along this vector is progress, its part
    // across is drift.
    const Vector3 facing = Quaternion::Euler(0, turned, 0) * Vector3::forward();
    EXPECT_NEAR(Vector3::Dot({p.x, 0, p.z}, facing), walker->walkSpeed * 1.0f, 0.3f);
    EXPECT_LT(std::fabs(Vector3::Dot({p.x, 0, p.z}, Vector3::Cross(Vector3::up(), facing))), 0.05f);

    // Down on the stick steps back, slower, still facing the same way.
    stick->Hold(0, -1);
    world.Simulate(1.0);
    stick->Release();
    world.Simulate(0.2);
    const Vector3 q = person->transform()->position();
    EXPECT_NEAR(Vector3::Dot(q - p, facing), -walker->walkSpeed * walker->backSpeedShare, 0.3f);
    EXPECT_NEAR(yaw(), turned, 0.5f);
    EXPECT_NEAR(q.y, 0.0f, 0.05f);
    // Let go: it stops.
    world.Simulate(0.5);
    EXPECT_LT(Vector3::Distance(person->transform()->position(), q), 0.05f);
    EXPECT_FALSE(walker->animator->GetBool("Walking"));
}

TEST_F(Walking, DriveWalksTheCharacterRoundAWallWithItsJoystick) {
    RegisterDriveCommand();
    Ground({-50, 0, -50}, {100, 10, 100});
    // Spans x from -3 to 3 and z from 4.75 to 5.25, right across the straight line from the start
    // to (0, 10).
    Box("Wall", {0, 1, 5}, {6, 2, 0.5f});
    GameObject* person = GameObject::Create("Character");
    auto* walker = person->AddComponent<WalkingCharacter>();
    GameObject* stickObject = GameObject::Create("Joystick");
    stickObject->AddComponent<RectTransform>();
    walker->joystick = stickObject->AddComponent<OnScreenJoystick>();
    world.Simulate(0.5);

    // The runner advances the world itself through the step callback, so the character moves while
    // Run is still executing.
    auto run = [&](const std::string& text, std::string& message) {
        Script script = Script::Parse(text, "walk.script", &TypeRegistry::Get());
        std::ostringstream out;
        ScriptRunner runner(
            world.engine, [this] { world.Step(); }, out);
        int code = runner.Run(script);
        message = runner.lastMessage();
        return code;
    };
    std::string message;
    EXPECT_EQ(run("drive /Character to 0 10 within 0.5 timeout 20", message), 0) << message;
    Vector3 p = person->transform()->position();
    EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, {0, 0, 10}), 0.5f);
    EXPECT_FALSE(walker->joystick->IsHeld());  // let go at the end

    // The object exists but has nothing to drive, so the command fails with code 1 and names the
    // path.
    EXPECT_EQ(run("drive /Joystick to 0 0", message), 1);
    EXPECT_EQ(message, "script:1: drive: /Joystick has no CarController or WalkingCharacter");
}

}  // namespace
}  // namespace gw::test
