// The showroom scene as a player uses it: the exhibit keys step through every exhibit, name it on
// screen and point the camera at it; only the selection takes the controls; the joint keys move the
// selection's joints within their range.

#include "worksite/showroom/showroom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/app_test_support.h"
#include "platform/core/transform.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/mouse_look2.h"
#include "worksite/effects/register_types.h"
#include "worksite/register_types.h"

namespace gw::test {
namespace {

// A space goes in where a new word or a number starts, and an underscore turns into one. A run of
// capitals stays together up to the last, which begins the next word: GPSMarker gives GPS Marker.
TEST(ShowroomNames, ObjectNamesReadAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"DumpTruck", "Dump Truck"},         {"BigRock2", "Big Rock 2"},
        {"LevelerRipper", "Leveler Ripper"}, {"Worker", "Worker"},
        {"WorkSite", "Work Site"},           {"GPSMarker", "GPS Marker"},
        {"Traffic_Cone", "Traffic Cone"},    {"", ""}};
    for (const auto& [name, shown] : cases) EXPECT_EQ(Showroom::DisplayName(name), shown) << name;
}

class ShowroomScene : public AppWorld {
protected:
    // The base class sets up first, and the component types are registered before the scene that
    // uses them is loaded. The check on the number of exhibits keeps the loops in the tests from
    // passing over a nearly empty list.
    void SetUp() override {
        AppWorld::SetUp();
        RegisterWorksiteEffectTypes();
        RegisterWorksiteToolTypes();
        Load("Machines");
        showroom = At("/Showroom")->GetComponent<Showroom>();
        ASSERT_NE(showroom, nullptr);
        ASSERT_GT(showroom->exhibits.size(), 20u);
    }
    void Press(const std::string& key) { world.Key(key); }
    // The extra step after the release lets the showroom see the key up before the test measures
    // or presses another one.
    void Hold(const std::string& key, double seconds) {
        Input::FeedKey(key, true);
        world.Simulate(seconds);
        Input::FeedKey(key, false);
        world.Step();
    }
    Transform* Exhibit(std::size_t i) { return showroom->exhibits[i].Get(); }
    // Brings an angle given as 0 to 360 into the range around zero, so that small turns either way
    // compare as small numbers: 350 becomes -10, while 180 stays 180.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    Showroom* showroom = nullptr;
};

TEST_F(ShowroomScene, TheKeysStepThroughEveryExhibitNamingItAndFramingItWithTheCamera) {
    const std::size_t n = showroom->exhibits.size();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Nothing here sets the selection: the scene has to start on exhibit 0, and the E press that
    // ends each pass has to move it on by exactly one.
    for (std::size_t i = 0; i < n; ++i) {
        Transform* exhibit = Exhibit(i);
        ASSERT_NE(exhibit, nullptr) << i;
        EXPECT_EQ(showroom->selected, static_cast<int>(i));
        EXPECT_EQ(TextAt("/Canvas/TopBar/ExhibitName"), Showroom::DisplayName(exhibit->gameObject()->name));
        EXPECT_EQ(TextAt("/Canvas/TopBar/Count"), std::to_string(i + 1) + " / " + std::to_string(n));
        // The camera looks at the exhibit's centre from outside it, and the whole exhibit is in view.
        const Bounds bounds = showroom->ExhibitBounds(static_cast<int>(i));
        const Vector3 eye = camera->transform()->position();
        const Vector3 toCentre = bounds.center - eye;
        // A dot product of 0.999 lets the view be about 2.5 degrees off the exhibit's centre.
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toCentre.Normalized()), 0.999f)
            << exhibit->gameObject()->name;
        // The length of the extents is half the box's diagonal, so being farther off than that
        // puts the eye outside a sphere round the whole exhibit.
        EXPECT_GT(toCentre.Magnitude(), bounds.extents.Magnitude()) << exhibit->gameObject()->name;
        // Projects the middle of the top face; the checks below compare it with a screen 720
        // pixels high.
        const Vector3 screen = camera->WorldToScreenPoint(bounds.center + Vector3(0, bounds.extents.y, 0));
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, 720.0f) << exhibit->gameObject()->name << ": the top is out of view";
        // Only the selection takes the player's controls.
        for (std::size_t k = 0; k < n; ++k) {
            GameObject* other = Exhibit(k)->gameObject();
            if (auto* car = other->GetComponent<CarController>()) {
                EXPECT_EQ(car->canControl, k == i);
            }
            if (auto* walker = other->GetComponent<WalkingCharacter>()) {
                EXPECT_EQ(walker->enabled(), k == i);
            }
        }
        EXPECT_EQ(At("/Canvas/EngineButton")->activeSelf(),
                  exhibit->gameObject()->GetComponent<CarController>() != nullptr);
        EXPECT_EQ(At("/Canvas/JointControls")->activeSelf(), !showroom->joints().empty());
        Press("e");
    }
    // After n presses the selection has wrapped round to the start. Q then wraps the other way,
    // and the two buttons repeat both moves across the same seam.
    EXPECT_EQ(showroom->selected, 0);  // round to the first
    Press("q");
    EXPECT_EQ(showroom->selected, static_cast<int>(n) - 1);
    Click("/Canvas/NextButton");
    EXPECT_EQ(showroom->selected, 0);
    Click("/Canvas/PreviousButton");
    EXPECT_EQ(showroom->selected, static_cast<int>(n) - 1);
}

TEST_F(ShowroomScene, TheJointKeysTurnTheChosenJointWithinItsRangeAndTheWorkerWalksItsCycle) {
    int worker = -1;
    for (std::size_t i = 0; i < showroom->exhibits.size(); ++i) {
        if (Exhibit(i)->gameObject()->name == "Worker") worker = static_cast<int>(i);
    }
    ASSERT_GE(worker, 0);
    // Selecting from code skips the keys, so one step is run before the joints and the on-screen
    // text are read.
    showroom->Select(worker);
    world.Step();
    ASSERT_EQ(showroom->joints().size(), 4u);  // shoulders and hips
    Transform* first = showroom->joints()[0].Get();
    Transform* second = showroom->joints()[1].Get();
    EXPECT_EQ(first->gameObject()->name, "LeftArm");
    EXPECT_NE(TextAt("/Canvas/Hint").find("T: next joint (Left Arm, 1 of 4)"), std::string::npos)
        << TextAt("/Canvas/Hint");

    Hold("r", 1.0);
    // The joint turns at jointSpeed degrees a second, so one second gives that many degrees; the 2
    // degree margin leaves room for a step more or less.
    EXPECT_NEAR(Signed(first->localEulerAngles().x), showroom->jointSpeed * 1.0f, 2.0f);
    EXPECT_NEAR(Signed(second->localEulerAngles().x), 0.0f, 1e-3f);
    Hold("r", 10.0);  // held past the stop
    EXPECT_NEAR(Signed(first->localEulerAngles().x), showroom->jointRange, 0.01f);
    Press("t");
    EXPECT_EQ(showroom->jointIndex(), 1);
    Hold("f", 1.0);
    EXPECT_NEAR(Signed(second->localEulerAngles().x), -showroom->jointSpeed * 1.0f, 2.0f);
    // Going on to the next joint leaves the previous one where it was turned to, here at its stop.
    EXPECT_NEAR(Signed(first->localEulerAngles().x), showroom->jointRange, 0.01f);

    // W walks the selected worker, and its legs swing while it walks, and come to rest after.
    Transform* leg = At("/WorkSite/Worker/Body/LeftLeg")->transform();
    const Vector3 start = Exhibit(static_cast<std::size_t>(worker))->position();
    float widest = 0.0f;
    Input::FeedKey("w", true);
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // The leg swings both ways, so the largest angle to either side is kept over the whole
        // second; a single reading could fall on the moment it passes through zero.
        widest = std::max(widest, std::fabs(Signed(leg->localEulerAngles().x)));
    }
    Input::FeedKey("w", false);
    world.Simulate(0.2);
    EXPECT_GT(Vector3::Distance(Exhibit(static_cast<std::size_t>(worker))->position(), start), 2.0f);
    EXPECT_GT(widest, 20.0f);
    EXPECT_NEAR(Signed(leg->localEulerAngles().x), 0.0f, 1e-3f);

    // Another exhibit: the worker keeps still under the same keys.
    Press("e");
    const Vector3 parked = Exhibit(static_cast<std::size_t>(worker))->position();
    // The same key that walked the worker is held with another exhibit selected. The 5 cm
    // allowance covers small settling, far below the 2 m it had to walk before.
    Hold("w", 0.5);
    EXPECT_LT(Vector3::Distance(Exhibit(static_cast<std::size_t>(worker))->position(), parked), 0.05f);
}

TEST_F(ShowroomScene, EveryMachineDrivesWithItsEngineAndMovesEachOfItsJoints) {
    int machines = 0;
    for (std::size_t i = 0; i < showroom->exhibits.size(); ++i) {
        GameObject* machine = Exhibit(i)->gameObject();
        auto* car = machine->GetComponent<CarController>();
        if (!car) continue;
        ++machines;
        showroom->Select(static_cast<int>(i));
        world.Step();
        ASSERT_FALSE(car->engineRunning) << machine->name;
        const auto* label = At("/Canvas/EngineButton/Label")->GetComponent<Text>();
        EXPECT_EQ(label->text, "Engine: off") << machine->name;
        Click("/Canvas/EngineButton");
        EXPECT_TRUE(car->engineRunning) << machine->name;
        // The click changes the engine at once, but the label is read only after a step has let
        // the showroom rewrite it.
        world.Step();
        EXPECT_EQ(label->text, "Engine: on") << machine->name;
        const Vector3 start = machine->transform()->position();
        Hold("w", 2.0);
        EXPECT_GT(Vector3::Distance(machine->transform()->position(), start), 1.0f)
            << machine->name << " did not drive";
        Hold("s", 1.0);  // brake to a stop
        // Each joint turns from where it is while R is held. The roller's only joint is its drum,
        // which turns with the driving.
        EXPECT_EQ(showroom->joints().empty(), machine->name == "RoadRoller") << machine->name;
        // The counter only sets the number of passes. The joint itself comes from jointIndex,
        // which the T press at the end of each pass moves on, so the key is tested along with the
        // joints.
        for (std::size_t j = 0; j < showroom->joints().size(); ++j) {
            Transform* joint = showroom->joints()[static_cast<std::size_t>(showroom->jointIndex())].Get();
            const Quaternion before = joint->localRotation();
            Hold("r", 0.5);
            // The angle between the two rotations has no sign and needs no axis, so it works from
            // whatever pose the joint started in.
            EXPECT_GT(Quaternion::Angle(before, joint->localRotation()), 10.0f)
                << machine->name << ": " << joint->gameObject()->name;
            Press("t");
        }
        // Leaving it stops its engine.
        Press("e");
        EXPECT_FALSE(car->engineRunning) << machine->name;
    }
    // Keeps the loop from passing by skipping everything, and has to be raised when a machine
    // joins the scene.
    EXPECT_EQ(machines, 7);
}

TEST_F(ShowroomScene, TheCameraKeySeatsTheViewInTheCabWhereDraggingLooksRoundAndItRidesWithTheMachine) {
    int excavator = -1, cone = -1;
    for (std::size_t i = 0; i < showroom->exhibits.size(); ++i) {
        const std::string& name = Exhibit(i)->gameObject()->name;
        if (name == "Excavator") excavator = static_cast<int>(i);
        // Takes the first exhibit that has no cab and holds no other exhibits, whatever its name,
        // so the test does not depend on a certain prop being in the scene.
        if (cone < 0 && !showroom->CabOf(Exhibit(i)) && !showroom->HoldsExhibits(static_cast<int>(i))) cone = static_cast<int>(i);
    }
    ASSERT_GE(excavator, 0);
    ASSERT_GE(cone, 0);
    Camera* camera = Camera::main();
    auto* orbit = camera->GetComponent<DragMouseOrbit>();
    auto* look = camera->GetComponent<MouseLook2>();
    ASSERT_NE(look, nullptr);

    // Something without a cab: the key leaves the orbit as it is.
    showroom->Select(cone);
    world.Step();
    Press("c");
    EXPECT_FALSE(showroom->inCab());
    EXPECT_TRUE(orbit->enabled());

    showroom->Select(excavator);
    world.Step();
    EXPECT_NE(TextAt("/Canvas/Hint").find("the cab's seat"), std::string::npos) << TextAt("/Canvas/Hint");
    Press("c");
    ASSERT_TRUE(showroom->inCab());
    Transform* seat = showroom->CabOf(Exhibit(static_cast<std::size_t>(excavator)));
    // The camera becomes a sibling of the seat rather than its child, so whatever turns the seat's
    // parent carries the view along, while the camera's own local rotation stays free for looking
    // round.
    EXPECT_EQ(camera->transform()->parent(), seat->parent());
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), seat->position()), 1e-3f);
    EXPECT_LT(Quaternion::Angle(camera->transform()->rotation(), seat->rotation()), 0.1f);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_TRUE(look->enabled());

    // Dragging over free screen looks round the cab.
    const float yawBefore = camera->transform()->localEulerAngles().y;
    // The pointer is placed and a step run before the button goes down, so the drag starts from a
    // known point and the first move is 20 pixels, not a jump from wherever the pointer was. Ten
    // moves take it from 640 to 840.
    Input::FeedPointerPosition({640, 360});
    world.Step();
    Input::FeedPointerButton(0, true);
    for (int i = 1; i <= 10; ++i) {
        Input::FeedPointerPosition({640.0f + 20.0f * i, 360});
        world.Step();
    }
    Input::FeedPointerButton(0, false);
    world.Step();
    // Both yaws are made signed before subtracting, so a look from 0 to 350 degrees counts as 10
    // and not as 350.
    EXPECT_GT(std::fabs(Signed(camera->transform()->localEulerAngles().y) - Signed(yawBefore)), 5.0f);
    EXPECT_NEAR(Signed(camera->transform()->localEulerAngles().z), 0.0f, 0.1f);  // the horizon stays level

    // The upper body swings: the seat, and the view with it, go round.
    Transform* upper = Exhibit(static_cast<std::size_t>(excavator))->Find("ExcBase");
    ASSERT_NE(upper, nullptr);
    // Multiplying on the right turns the upper body about its own upright axis, on top of the pose
    // it already has.
    upper->SetLocalRotation(upper->localRotation() * Quaternion::Euler(0, 60, 0));
    world.Step();
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), seat->position()), 1e-3f);

    // The key again, or another exhibit: back to the orbit, framing the selection.
    Press("c");
    EXPECT_FALSE(showroom->inCab());
    EXPECT_EQ(camera->transform()->parent(), nullptr);
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(look->enabled());
    // Enters the cab again to try the other way out: changing the exhibit must detach the camera
    // and bring back the orbit just as the key does.
    Press("c");
    ASSERT_TRUE(showroom->inCab());
    Press("e");
    EXPECT_FALSE(showroom->inCab());
    EXPECT_EQ(camera->transform()->parent(), nullptr);
    EXPECT_TRUE(orbit->enabled());
}

}  // namespace
}  // namespace gw::test
