#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_test_support.h"
#include "worksite/cameras/aim_camera.h"
#include "worksite/cameras/drag_mouse_config.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/mouse_look2.h"
#include "worksite/cameras/register_types.h"

namespace gw::test {
namespace {

const Vector3 kMachineAt{2.0f, 1.0f, 3.0f};
// Right of both UI elements, whose rectangles end at x = 300, so a press here starts a drag on
// free screen.
const Vector2 kFreeScreen{900.0f, 400.0f};

/// A 1280x720 touch screen with an event system and a canvas holding one button and one plain
/// panel (a UI element that is no control, as a joystick's backdrop is), and pointer helpers.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterWorksiteCameraTypes();
        Input::Reset();
        Input::SetScreenSize({1280, 720});
        Input::SetMousePresent(false);
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        GameObject* buttonObject = Element("Button", canvasObject, Rect(100, 100, 200, 100));
        WithImage(buttonObject);
        buttonObject->AddComponent<Button>();
        button = buttonObject;
        panel = Element("Panel", canvasObject, Rect(100, 400, 200, 200));
        WithImage(panel);
    }
    ~CameraTest() override {
        Input::Reset();
        Log::SetEcho(true);
        Time::timeScale = 1.0f;
    }

    /// The pointer goes to `p` (one frame), then goes down there.
    void Press(Vector2 p) {
        // The move gets a frame of its own, so the jump to `p` is not counted as drag movement
        // once the button is down.
        Input::FeedPointerPosition(p);
        world.Step();
        Input::FeedPointerButton(0, true);
        world.Step();
    }
    // `d` is the shift for one frame, not for the whole gesture: MoveBy({30, 0}, 6) travels 180
    // pixels. The button is left as it was, so this is a drag after Press and a hover otherwise.
    void MoveBy(Vector2 d, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::FeedPointerPosition(Input::mousePosition() + d);
            world.Step();
        }
    }
    // The pointer stays where it is, and one frame lets the components see the button go up.
    void Release() {
        Input::FeedPointerButton(0, false);
        world.Step();
    }
    static Vector2 CentreOf(GameObject* go) {
        return go->GetComponent<RectTransform>()->GetScreenRect().center();
    }

    /// The machine at kMachineAt (with its orbit distance when `configDistance` > 0) and an orbit
    /// camera standing at `cameraAt` with `cameraRotation`, switched on with the machine as target.
    DragMouseOrbit* Orbit(float configDistance, Vector3 cameraAt,
                          Quaternion cameraRotation = Quaternion::identity()) {
        // Components do not wake while the build is open, so `target` and `Distance` are in place
        // when the orbit is switched on and asks the machine for its distance.
        world.engine.BeginBuild();
        machine = GameObject::Create("Excavator");
        machine->transform()->SetPosition(kMachineAt);
        // With 0 the machine gets no DragMouseConfig, which leaves the orbit with the distance it
        // already has.
        if (configDistance > 0.0f) machine->AddComponent<DragMouseConfig>()->Distance = configDistance;
        GameObject* cam = GameObject::Create("MainCamera");
        cam->transform()->SetPositionAndRotation(cameraAt, cameraRotation);
        auto* orbit = cam->AddComponent<DragMouseOrbit>();
        orbit->target = machine->transform();
        world.engine.EndBuild();
        world.engine.WakeTree(machine);
        world.engine.WakeTree(cam);
        return orbit;
    }
    /// The camera stands `distance` from the machine along its own back axis and looks at it.
    static void ExpectOrbiting(const DragMouseOrbit& orbit, float distance) {
        // rotationXAxis is the pitch and rotationYAxis the yaw. With both at 0 and a distance of 5
        // the offset is (0, 0, -5), which puts the camera at (2, 1, -2).
        const Transform* t = orbit.transform();
        EXPECT_NEAR(Vector3::Distance(t->position(), kMachineAt), distance, 1e-3f);
        Vector3 expected =
            Quaternion::Euler(orbit.rotationXAxis, orbit.rotationYAxis, 0) * Vector3(0, 0, -distance);
        EXPECT_LT(Vector3::Distance(t->position(), kMachineAt + expected), 1e-3f);
        // A cosine of 0.9999 allows about 0.8 degrees between the view direction and the line to
        // the machine.
        EXPECT_GT(Vector3::Dot(t->forward(), (kMachineAt - t->position()).Normalized()), 0.9999f);
    }

    TestWorld world;
    EventSystem* events = nullptr;
    GameObject* button = nullptr;
    GameObject* panel = nullptr;
    // Null until Orbit() is called, which overwrites it; a test that builds several machines
    // destroys the old one before the next call.
    GameObject* machine = nullptr;
};

using DragOrbit = CameraTest;

// At most one turn is added or taken off before the limits apply: 725 becomes 365 and stays there,
// since 365 lies within ±400. 360 itself is not wrapped. The wide ±400 limits let the wrap show
// instead of the clamp.
TEST(DragOrbitClamp, WrapsOnceThenClamps) {
    const struct {
        float angle, min, max, expected;
    } cases[] = {
        {50, -20, 80, 50},    {100, -20, 80, 80},    {-30, -20, 80, -20},     {-370, -400, 400, -10},
        {370, -400, 400, 10}, {725, -400, 400, 365}, {-725, -400, 400, -365}, {360, -400, 400, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, c.min, c.max), c.expected);
        // Both cameras have a ClampAngle of their own, so the table runs against each.
        EXPECT_FLOAT_EQ(AimCamera::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

// With 5 units of mouse movement the first frame turns the yaw by 2 x 5 x 5 x 0.02 = 1 degree at 5
// m and by 2 degrees at 10 m. It starts from rest and so shows the bare gain; the total adds the
// coasting and must keep the same ratio of 2.
TEST_F(DragOrbit, TheHorizontalTurnGrowsWithTheDistanceAndTheVerticalOneDoesNot) {
    struct Turn {
        float yawFirstFrame, pitchFirstFrame, yawTotal;
    };
    std::vector<Turn> turns;
    for (float d : {5.0f, 10.0f}) {
        SCOPED_TRACE(d);
        DragMouseOrbit* orbit = Orbit(d, kMachineAt + Vector3(0, 0, -d), Quaternion::Euler(10, 0, 0));
        EXPECT_FLOAT_EQ(orbit->distance, d);
        Press(kFreeScreen);
        EXPECT_TRUE(orbit->dragging);
        // Read after the press, so that the differences below hold the drag's turn alone.
        const float yaw0 = orbit->rotationYAxis;
        const float pitch0 = orbit->rotationXAxis;
        MoveBy({50, 50});  // "Mouse X" = "Mouse Y" = 5 this frame
        Turn turn{orbit->rotationYAxis - yaw0, orbit->rotationXAxis - pitch0, 0.0f};
        ExpectOrbiting(*orbit, d);
        Release();
        EXPECT_FALSE(orbit->dragging);
        // Long enough for the damping to bring the turn to rest, which makes the two totals
        // comparable.
        world.Simulate(6.0);
        turn.yawTotal = orbit->rotationYAxis - yaw0;
        turns.push_back(turn);
        // The step lets the destruction take effect before the next pair is built under the same
        // names.
        Object::Destroy(orbit->gameObject());
        Object::Destroy(machine);
        world.Step();
    }
    EXPECT_NEAR(turns[0].yawFirstFrame, 2.0f * 5.0f * 5.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(turns[1].yawFirstFrame, 2.0f * 5.0f * 10.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(turns[1].yawTotal / turns[0].yawTotal, 2.0f, 1e-3f);
    // Pointer up is view down: the pitch falls by ySpeed x 5 x 0.02 at either distance.
    EXPECT_NEAR(turns[0].pitchFirstFrame, -0.2f, 1e-4f);
    EXPECT_NEAR(turns[1].pitchFirstFrame, -0.2f, 1e-4f);
}

// Dragging down raises the pitch to 80 and dragging up lowers it to -20. Six swipes push well past
// the limit, while the sideways part piles up yaw, which must run on beyond 720 instead of being
// folded into one turn.
TEST_F(DragOrbit, ThePitchStaysWithinItsLimitsAndTheYawIsUnlimited) {
    const struct {
        float dy;
        float limit;
    } cases[] = {{-60.0f, 80.0f}, {60.0f, -20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        DragMouseOrbit* orbit = Orbit(15.0f, kMachineAt + Vector3(0, 0, -15), Quaternion::Euler(10, 0, 0));
        // Start values far outside the range, so the first frame sets both.
        float lowest = 1e9f, highest = -1e9f;
        for (int swipe = 0; swipe < 6; ++swipe) {
            Press(kFreeScreen);
            for (int i = 0; i < 40; ++i) {
                // Ten frames of movement, then thirty with the pointer still and the button down,
                // during which the velocity runs on into the limit.
                MoveBy({i < 10 ? 30.0f : 0.0f, i < 10 ? c.dy : 0.0f});
                // Tracked in each frame, because an overshoot that is corrected by the end of the
                // swipe would not show in the final value.
                lowest = std::min(lowest, orbit->rotationXAxis);
                highest = std::max(highest, orbit->rotationXAxis);
            }
            Release();
        }
        EXPECT_GE(lowest, -20.0f);
        EXPECT_LE(highest, 80.0f);
        EXPECT_FLOAT_EQ(orbit->rotationXAxis, c.limit);
        EXPECT_GT(orbit->rotationYAxis, 720.0f);  // two full turns and more, not wrapped
        ExpectOrbiting(*orbit, 15.0f);
        Object::Destroy(orbit->gameObject());
        Object::Destroy(machine);
        world.Step();
    }
}

TEST_F(DragOrbit, APauseHoldsACoastingTurnStill) {
    DragMouseOrbit* orbit = Orbit(5.0f, kMachineAt + Vector3(0, 0, -5));
    Press(kFreeScreen);
    MoveBy({40, 0}, 10);
    Release();
    ASSERT_GT(orbit->velocityX, 0.5f);
    // A pause screen slows the game to a hundredth: the view stays where it was, the turn waits.
    Time::timeScale = 0.01f;
    const float paused = orbit->rotationYAxis;
    const float speed = orbit->velocityX;
    world.Step(120);
    // Two seconds of frames turn it no further than two frames of the running game would.
    EXPECT_LT(std::fabs(orbit->rotationYAxis - paused), 2.0f * speed);
    EXPECT_GT(orbit->velocityX, 0.5f);
    Time::timeScale = 1.0f;
    world.Step(10);
    EXPECT_GT(orbit->rotationYAxis, paused + 3.0f);  // and goes on coasting once the game runs
}

TEST_F(DragOrbit, ReleasingLetsTheTurnCoastToAStop) {
    DragMouseOrbit* orbit = Orbit(5.0f, kMachineAt + Vector3(0, 0, -5));
    Press(kFreeScreen);
    MoveBy({40, 0}, 10);
    Release();
    // Taken after the frame in which the button went up. velocityX is in degrees per frame, so ten
    // frames can be compared with multiples of it.
    const float atRelease = orbit->rotationYAxis;
    const float speedAtRelease = orbit->velocityX;
    // Without real speed at the release, the relative checks below would mean nothing.
    ASSERT_GT(speedAtRelease, 0.5f);
    world.Step(10);
    const float afterTenFrames = orbit->rotationYAxis;
    // Ten frames at an unchanged speed would add 10 x the release speed. More than half of that
    // must remain, which rules out an abrupt stop.
    EXPECT_GT(afterTenFrames, atRelease + 5.0f * speedAtRelease);  // still turning
    EXPECT_LT(orbit->velocityX, speedAtRelease * 0.8f);            // but slowing
    world.Simulate(8.0);
    EXPECT_LT(std::fabs(orbit->velocityX), 1e-3f);
    const float rest = orbit->rotationYAxis;
    world.Step(30);
    // Damping leaves a trace of velocity, so rest is checked within 0.05 degrees and not exactly.
    EXPECT_NEAR(orbit->rotationYAxis, rest, 0.05f);
    ExpectOrbiting(*orbit, 5.0f);
}

TEST_F(DragOrbit, ADragThatBeginsOnUiNeverTurnsTheView) {
    DragMouseOrbit* orbit = Orbit(5.0f, kMachineAt + Vector3(0, 0, -5));
    // Runs a gesture and one more second, so that a turn which begins late or coasts on is counted
    // too. The result is the change of the yaw in degrees.
    auto yawAfter = [&](auto&& gesture) {
        const float before = orbit->rotationYAxis;
        gesture();
        world.Simulate(1.0);
        return orbit->rotationYAxis - before;
    };

    // From the button out over free screen (and released there).
    EXPECT_FLOAT_EQ(yawAfter([&] {
                        // Where the press lands decides for the whole gesture: the 12 x 60 = 720
                        // pixels that follow do not make it a drag of the view.
                        Press(CentreOf(button));
                        MoveBy({60, 0}, 12);
                        Release();
                    }),
                    0.0f);
    EXPECT_FALSE(orbit->dragging);

    // After that tap on the button, a drag on free screen turns the view again.
    EXPECT_GT(yawAfter([&] {
                  Press(kFreeScreen);
                  MoveBy({30, 0}, 5);
                  Release();
              }),
              1.0f);

    // A drag let go over the button, then a press on a panel that slides off onto free screen.
    Press(kFreeScreen);
    // The button is still down while the pointer jumps onto the UI, so this remains a view drag,
    // and the release over the button must end it all the same. The jump is one large mouse delta,
    // hence the long wait before the yaw is taken as settled.
    Input::FeedPointerPosition(CentreOf(button));
    world.Step();
    Release();
    EXPECT_FALSE(orbit->dragging);
    world.Simulate(8.0);  // the earlier turn coasts to a stop
    const float settled = orbit->rotationYAxis;
    Press(CentreOf(panel));
    MoveBy({0, -40}, 1);
    MoveBy({60, 0}, 12);  // now far off the panel, over free screen
    Release();
    world.Simulate(1.0);
    EXPECT_NEAR(orbit->rotationYAxis, settled, 0.05f);
}

TEST_F(DragOrbit, AnObstaclePullsTheCameraInFrameByFrame) {
    // A wall whose near face stands 3 m behind the machine.
    const struct {
        // While the wall stands between the two, a frame takes the 3 m from machine to wall off
        // the distance: 10, 7, 4, 1. At 1 m the camera is in front of the wall and stays there.
        // From 3.2 the first frame leaves 0.2, and the next raises that to 0.5, where it stays.
        float start;
        std::vector<float> distances;  // after each frame
    } cases[] = {{10.0f, {7.0f, 4.0f, 1.0f, 1.0f}}, {3.2f, {0.2f, 0.5f, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        world.engine.BeginBuild();
        GameObject* wall = GameObject::Create("Wall");
        // The wall is 0.2 thick and centred 3.1 behind the machine, so it reaches from 3.0 to 3.2.
        wall->transform()->SetPosition(kMachineAt + Vector3(0, 0, -3.1f));
        wall->AddComponent<BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
        world.engine.EndBuild();
        world.engine.WakeTree(wall);
        DragMouseOrbit* orbit = Orbit(c.start, kMachineAt + Vector3(0, 0, -c.start));
        orbit->Layermask = 1;  // "Default"
        for (std::size_t i = 0; i < c.distances.size(); ++i) {
            world.Step();
            EXPECT_NEAR(orbit->distance, c.distances[i], 1e-3f) << "frame " << i;
            // The stored distance and the real position must agree within the same frame.
            EXPECT_NEAR(Vector3::Distance(orbit->transform()->position(), kMachineAt), c.distances[i], 1e-3f);
        }
        Object::Destroy(orbit->gameObject());
        Object::Destroy(machine);
        Object::Destroy(wall);
        world.Step();
    }
}

// The same wall and the same start at 10 as above, but with a mask that holds bit 8 alone. Three
// frames would have brought the camera to 1 m if the wall counted.
TEST_F(DragOrbit, AWallOffTheMaskDoesNotBlock) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(kMachineAt + Vector3(0, 0, -3.1f));
    wall->AddComponent<BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    DragMouseOrbit* orbit = Orbit(10.0f, kMachineAt + Vector3(0, 0, -10));
    orbit->Layermask = 1 << 8;  // "Terrain" only
    world.Step(3);
    EXPECT_FLOAT_EQ(orbit->distance, 10.0f);
}

// The camera starts 4 m from the machine, while the machine asks for 7. The first frame must keep
// the view direction and change just the distance.
TEST_F(DragOrbit, SwitchingOnCarriesOnFromThePreviousViewWithTheMachinesDistance) {
    const struct { float pitch, yaw; } poses[] = {{30.0f, 200.0f}, {-10.0f, 45.0f}, {0.0f, 0.0f}};
    for (const auto& p : poses) {
        SCOPED_TRACE(p.pitch);
        const Quaternion look = Quaternion::Euler(p.pitch, p.yaw, 0);
        DragMouseOrbit* orbit = Orbit(7.0f, kMachineAt + look * Vector3(0, 0, -4), look);
        // This body did not exist when the orbit was first switched on; freezeRotation is checked
        // after the second time.
        orbit->gameObject()->AddComponent<Rigidbody>()->useGravity = false;
        world.Step();
        // Compared without wrapping, since a pitch of -10 taken as 350 would lie above the upper
        // limit of 80 and swing the camera there. The yaw has no limit, so 200 and -160 count as
        // the same.
        EXPECT_NEAR(orbit->rotationXAxis, p.pitch, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(orbit->rotationYAxis, p.yaw), 0.0f, 1e-3f);
        EXPECT_LT(Quaternion::Angle(orbit->transform()->rotation(), look), 0.01f);
        ExpectOrbiting(*orbit, 7.0f);

        // Off and on again: the body's rotation is frozen, the distance re-applied.
        orbit->distance = 12.0f;
        // The 12 is a distance changed during use; switching on puts the machine's 7 back in its
        // place.
        orbit->SetEnabled(false);
        orbit->SetEnabled(true);
        EXPECT_TRUE(orbit->GetComponent<Rigidbody>()->freezeRotation);
        EXPECT_FLOAT_EQ(orbit->distance, 7.0f);
        Object::Destroy(orbit->gameObject());
        Object::Destroy(machine);
        world.Step();
    }
}

// Without a DragMouseConfig on the target, switching on has nothing to apply, so the 9 set here
// outlasts it and the camera moves out from 5 m to 9 m.
TEST_F(DragOrbit, AMachineWithoutItsOwnDistanceKeepsThePreviousOne) {
    DragMouseOrbit* orbit = Orbit(0.0f, kMachineAt + Vector3(0, 0, -5));
    orbit->distance = 9.0f;
    orbit->SetEnabled(false);
    orbit->SetEnabled(true);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->distance, 9.0f);
    ExpectOrbiting(*orbit, 9.0f);
}

TEST_F(DragOrbit, WithoutATargetItSaysSoEveryFrameAndStaysPut) {
    // Just the echo is silenced; the lines are still captured and counted below.
    Log::SetEcho(false);
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform()->SetPosition({1, 2, 3});
    cam->AddComponent<DragMouseOrbit>();
    // Cleared after the component is added, so that the count covers the stepped frames alone.
    Log::ClearCaptured();
    Press(kFreeScreen);
    MoveBy({50, 0}, 2);
    std::size_t said = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const LogLine& line : Log::Captured()) said += line.text == "Assign Transform";
    EXPECT_EQ(said, 4u);  // one line a frame: the pointer move, the press and two moves
    EXPECT_EQ(cam->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(DragOrbit, TheMachinesDistanceGoesToTheOrbitThatIsSwitchedOn) {
    DragMouseConfig* config = GameObject::Create("Truck")->AddComponent<DragMouseConfig>();
    config->Distance = 8.0f;
    config->SetDistance();  // no orbit anywhere: nothing happens

    GameObject* inner = GameObject::Create("InnerCamera");
    auto* idle = inner->AddComponent<DragMouseOrbit>();
    idle->SetEnabled(false);
    GameObject* side = GameObject::Create("SideCamera");
    side->SetActive(false);
    auto* sideOrbit = side->AddComponent<DragMouseOrbit>();
    // `idle` is a disabled component on an active object, `sideOrbit` an enabled one on an
    // inactive object. The object's state decides here, so `idle` takes the 8.
    config->SetDistance();
    EXPECT_FLOAT_EQ(idle->distance, 8.0f);  // the only one on an active object

    config->Distance = 11.0f;
    sideOrbit->target = config->transform();
    side->SetActive(true);  // its switching on asks the truck, which names the live orbit
    // Both objects are active now, and the enabled component is chosen over the disabled one, so
    // `idle` keeps its 8.
    EXPECT_FLOAT_EQ(sideOrbit->distance, 11.0f);
    EXPECT_FLOAT_EQ(idle->distance, 8.0f);
}

// Uses no fixture, so it registers the types itself. The lists are compared as whole vectors: a
// field that is renamed, added, dropped or moved fails the test.
TEST(CameraTypes, SceneFilesNameTheFieldsInDeclarationOrder) {
    RegisterWorksiteCameraTypes();
    RegisterWorksiteCameraTypes();  // a second call changes nothing
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } types[] = {
        {"DragMouseOrbit",
         {"target", "distance", "xSpeed", "ySpeed", "yMinLimit", "yMaxLimit", "distanceMin", "distanceMax",
          "smoothTime", "Layermask", "rotationYAxis", "rotationXAxis", "velocityX", "velocityY", "dragging"}},
        {"DragMouseConfig", {"Distance", "checkGrounds", "groundCount"}},
        {"AimCamera",
         {"target", "f0Dir", "upVal", "zoomDistance", "theta", "fai", "loc_x", "loc_y", "panWeight",
          "distance", "yMinLimit", "yMaxLimit", "x", "y"}},
        {"MouseLook2",
         {"axes", "sensitivityX", "sensitivityY", "minimumX", "maximumX", "minimumY", "maximumY",
          "rotationY"}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        const TypeInfo* info = TypeRegistry::Get().Find(t.type);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> own;
        for (const FieldInfo& f : info->fields) {
            // Inherited fields are left out by asking the base type for the name; a type without a
            // base keeps them all.
            if (!info->base || !info->base->FindField(f.name)) own.push_back(f.name);
        }
        EXPECT_EQ(own, t.fields);
    }
    EXPECT_NE(TypeRegistry::Get().Find("DragMouseConfig")->FindMethod("SetDistance"), nullptr);
    const FieldInfo* axes = TypeRegistry::Get().Find("MouseLook2")->FindField("axes");
    EXPECT_EQ(axes->type.enumNames, (std::vector<std::string>{"MouseXAndY", "MouseX", "MouseY"}));
}

using Aim = CameraTest;

/// The aim camera on the main camera, orbiting a target at kMachineAt.
struct AimRig {
    AimCamera* aim = nullptr;
    Transform* target = nullptr;
};
// There is no build bracket here, so the target and the zoom have to be set before the test steps
// its first frame.
AimRig MakeAim(float zoom) {
    AimRig rig;
    rig.target = GameObject::Create("Target")->transform();
    rig.target->SetPosition(kMachineAt);
    GameObject* cam = GameObject::Create("MainCamera");
    cam->AddComponent<Camera>();
    rig.aim = cam->AddComponent<AimCamera>();
    rig.aim->target = rig.target;
    rig.aim->zoomDistance = zoom;
    return rig;
}

// With no drag yet the camera is on the target's +Z side, 6 m away, and looks along -Z.
TEST_F(Aim, StartsLevelInFrontOfTheTargetAndLooksAtIt) {
    AimRig rig = MakeAim(6.0f);
    world.Step();
    Transform* cam = rig.aim->transform();
    EXPECT_LT(Vector3::Distance(cam->position(), kMachineAt + Vector3(0, 0, 6)), 1e-4f);
    EXPECT_GT(Vector3::Dot(cam->forward(), Vector3::back()), 0.9999f);

    // A moving target is followed.
    rig.target->SetPosition(kMachineAt + Vector3(5, 0, 0));
    world.Step();
    EXPECT_LT(Vector3::Distance(cam->position(), kMachineAt + Vector3(5, 0, 6)), 1e-4f);
}

TEST_F(Aim, DraggingTurnsRoundTheTargetWithoutLimitUnlessAltIsHeld) {
    AimRig rig = MakeAim(4.0f);
    world.Step();
    Transform* cam = rig.aim->transform();

    // Sideways: 5 degrees per unit of "Mouse X".
    Press(kFreeScreen);
    // 30 pixels are 3 units, so a frame turns 3 x 5 = 15 degrees. At 90 degrees the camera has
    // gone from the +Z side of the target to its +X side.
    MoveBy({30, 0}, 6);  // 6 x 15 degrees
    EXPECT_NEAR(rig.aim->theta * Mathf::Rad2Deg, 90.0f, 1e-3f);
    EXPECT_LT(Vector3::Distance(cam->position(), kMachineAt + Vector3(4, 0, 0)), 1e-3f);

    // Up and on, over the pole to the far side: the vertical angle is not limited.
    float highest = 0.0f;
    // After 6 of these the angle is 90 and the camera is 4 m straight above or below the target.
    // After 14 it is 210, where the x offset is 4 x cos 210 = -3.46.
    for (int i = 0; i < 14; ++i) {  // 14 x 15 degrees
        MoveBy({0, 30});
        highest = std::max(highest, std::fabs(cam->position().y - kMachineAt.y));
        EXPECT_NEAR(Vector3::Distance(cam->position(), kMachineAt), 4.0f, 1e-3f);
        // Checked on the way as well, because a view direction is hardest to keep close to the
        // pole.
        EXPECT_GT(Vector3::Dot(cam->forward(), (kMachineAt - cam->position()).Normalized()), 0.9999f);
    }
    EXPECT_NEAR(rig.aim->fai * Mathf::Rad2Deg, 210.0f, 1e-3f);
    EXPECT_NEAR(highest, 4.0f, 1e-3f);                   // passed straight over (or under) the target
    EXPECT_LT(cam->position().x - kMachineAt.x, -3.4f);  // and came down on the far side
    Release();

    // With "left alt" held, a drag does nothing.
    const Vector3 before = cam->position();
    // The key goes down before the press and up after the release, so there is no frame in which
    // the button is held without it.
    Input::FeedKey("left alt", true);
    Press(kFreeScreen);
    MoveBy({40, 40}, 5);
    Release();
    Input::FeedKey("left alt", false);
    EXPECT_LT(Vector3::Distance(cam->position(), before), 1e-4f);
    EXPECT_EQ(rig.aim->f0Dir, Vector3(0, 0, 0));
}

TEST_F(Aim, StartRecordsThePoseAndAMissingTargetIsHarmless) {
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(20, 70, 0));
    auto* aim = cam->AddComponent<AimCamera>();
    // The camera has no target here; the frame must neither fail nor move it from where it was
    // placed.
    world.Step();
    EXPECT_NEAR(aim->x, 70.0f, 1e-3f);
    EXPECT_NEAR(aim->y, 20.0f, 1e-3f);
    EXPECT_EQ(cam->transform()->position(), Vector3(1, 2, 3));
}

using Look = CameraTest;

TEST_F(Look, TurnsByItsAxesWhileDraggedOverFreeScreen) {
    // The head starts with a yaw of 20, so an axis that is switched off shows its start value: 0
    // for the pitch and 20 for the yaw.
    const struct {
        RotationAxes axes;
        float pitch, yaw;  // local, after the drag
    } cases[] = {
        {RotationAxes::MouseXAndY, -60.0f, 110.0f},  // 20 + 6 x 3 x 5 yaw; pitch to its limit
        {RotationAxes::MouseX, 0.0f, 110.0f},
        {RotationAxes::MouseY, -60.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        GameObject* head = GameObject::Create("Head");
        head->transform()->SetLocalEulerAngles({0, 20, 0});
        // Gravity is off so that the body does not fall during the frames.
        head->AddComponent<Rigidbody>()->useGravity = false;
        auto* look = head->AddComponent<MouseLook2>();
        look->axes = c.axes;
        world.Step();
        EXPECT_TRUE(head->GetComponent<Rigidbody>()->freezeRotation);
        Press(kFreeScreen);
        MoveBy({30, 30}, 6);  // "Mouse Y" 3 x 5 per frame: 90 degrees asked, 60 allowed
        Release();
        const Vector3 e = head->transform()->localEulerAngles();
        // Looking up by 60 can read back as 300; DeltaAngle turns that into -60, so the limits
        // compare directly.
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, e.x), c.pitch, 1e-2f);
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, e.y), c.yaw, 1e-2f);
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, e.z), 0.0f, 1e-2f);
        Object::Destroy(head);
        world.Step();
    }
}

TEST_F(Look, ADragThatBeginsOnUiOrNoButtonLeavesItAlone) {
    GameObject* head = GameObject::Create("Head");
    auto* look = head->AddComponent<MouseLook2>();
    world.Step();
    Press(CentreOf(panel));
    MoveBy({40, 40}, 10);  // off the panel onto free screen, still the same touch
    Release();
    // Brings the pointer back in a frame of its own; the moves after it are a plain hover with the
    // button up.
    Input::FeedPointerPosition(kFreeScreen);  // moving with no button held
    world.Step();
    MoveBy({40, 40}, 3);
    EXPECT_EQ(look->rotationY, 0.0f);
    EXPECT_LT(Quaternion::Angle(head->transform()->rotation(), Quaternion::identity()), 1e-3f);
}

}  // namespace
}  // namespace gw::test
