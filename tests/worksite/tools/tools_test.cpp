#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "worksite/level_rip_control.h"
#include "worksite/register_types.h"

namespace gw::test {
namespace {

/// A leveler/ripper machine with its work control panel: a blade and a ripper pivot at rest, the
/// four reference poses, and a joystick on the panel that carries the control.
class LevelerRipper : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWorksiteToolTypes();
        Input::Reset();
        Time::timeScale = 1.0f;

        GameObject* machine = GameObject::Create("LevelerRipper");
        blade = GameObject::Create("Blade", machine->transform());
        ripper = GameObject::Create("Ripper", machine->transform());
        bladeUp = Pose("BladeRaised", Quaternion::Euler(-20, 0, 0));
        bladeDown = Pose("BladeLowered", Quaternion::Euler(25, 0, 0));
        ripperUp = Pose("RipperRaised", Quaternion::Euler(-30, 0, 0));
        ripperDown = Pose("RipperLowered", Quaternion::Euler(40, 0, 5));

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        panel = GameObject::Create("LevelerControls", canvas->transform());
        panel->AddComponent<RectTransform>();
        stick = panel->AddComponent<OnScreenJoystick>();
        control = panel->AddComponent<LevelRipControl>();
        control->LevelerObj = blade;
        control->RipperObj = ripper;
        control->RipperLimit = ripperUp;
        control->LowerLimit = ripperDown;
        control->LevelerLimit = bladeUp;
        control->LevelerLower = bladeDown;
    }
    void TearDown() override { Input::Reset(); }

    GameObject* Pose(const std::string& name, const Quaternion& turn) {
        GameObject* go = GameObject::Create(name);
        // Only local rotations count: a world pose elsewhere must not matter.
        go->transform()->SetPosition({50, 3, -7});
        go->transform()->SetLocalRotation(turn);
        return go;
    }
    /// Runs `n` physics steps of 0.02 s (one per frame).
    void Steps(int n) { world.Step(n, 0.02); }
    /// Degrees between two rotations, accurate for tiny angles too.
    static float Between(const Quaternion& a, const Quaternion& b) {
        const Quaternion d = a.Inverse() * b;
        const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / 3.14159265358979);
    }
    static float Left(const GameObject* tool, const GameObject* pose) {
        return Between(tool->transform()->localRotation(), pose->transform()->localRotation());
    }
    static float FromRest(const GameObject* tool) {
        return Between(Quaternion::identity(), tool->transform()->localRotation());
    }

    TestWorld world;
    GameObject* blade = nullptr;
    GameObject* ripper = nullptr;
    GameObject* bladeUp = nullptr;
    GameObject* bladeDown = nullptr;
    GameObject* ripperUp = nullptr;
    GameObject* ripperDown = nullptr;
    GameObject* panel = nullptr;
    OnScreenJoystick* stick = nullptr;
    LevelRipControl* control = nullptr;
};

TEST_F(LevelerRipper, TheStickSideSendsEachToolToItsEndAtOneRateWhateverTheDeflection) {
    struct Case {
        float h;
        bool right;
    };
    // Right lowers the blade and raises the ripper; left does the opposite. 0.05 is as fast as 1.
    const Case cases[] = {{1.0f, true}, {0.05f, true}, {-1.0f, false}, {-0.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        blade->transform()->SetLocalRotation(Quaternion::identity());
        ripper->transform()->SetLocalRotation(Quaternion::identity());
        GameObject* bladeEnd = c.right ? bladeDown : bladeUp;
        GameObject* ripperEnd = c.right ? ripperUp : ripperDown;
        const float bladeStart = Left(blade, bladeEnd);
        const float ripperStart = Left(ripper, ripperEnd);
        GameObject* bladeOther = c.right ? bladeUp : bladeDown;
        GameObject* ripperOther = c.right ? ripperDown : ripperUp;
        const float bladeFromOther = Left(blade, bladeOther);
        const float ripperFromOther = Left(ripper, ripperOther);

        stick->Hold(c.h, 0.3f);
        Steps(10);
        EXPECT_FLOAT_EQ(control->HorizontalMovement, c.h);
        EXPECT_TRUE(control->FingerDown);
        // Each step closes 0.02 × 0.5 = 1 % of what is left, on the same great circle.
        const float left = std::pow(0.99f, 10.0f);
        EXPECT_NEAR(Left(blade, bladeEnd), bladeStart * left, 0.02f);
        EXPECT_NEAR(Left(ripper, ripperEnd), ripperStart * left, 0.02f);
        EXPECT_NEAR(FromRest(blade), bladeStart * (1.0f - left), 0.02f);
        EXPECT_NEAR(FromRest(ripper), ripperStart * (1.0f - left), 0.02f);
        // Moving toward one end is moving away from the other.
        EXPECT_GT(Left(blade, bladeOther), bladeFromOther + 1.0f);
        EXPECT_GT(Left(ripper, ripperOther), ripperFromOther + 1.0f);
        stick->Release();
    }
}

TEST_F(LevelerRipper, OneSecondOfHoldingCoversAbout40PercentOfTheWay) {
    stick->Hold(0.5f, 0);
    world.Simulate(1.0);  // 60 frames: 50 physics steps of 0.02 s
    const float bladeWhole = FromRest(bladeDown);
    const float ripperWhole = FromRest(ripperUp);
    EXPECT_NEAR(1.0f - Left(blade, bladeDown) / bladeWhole, 0.395f, 0.01f);
    EXPECT_NEAR(1.0f - Left(ripper, ripperUp) / ripperWhole, 0.395f, 0.01f);
}

TEST_F(LevelerRipper, LongHoldsComeArbitrarilyCloseAndNeverOvershootThenTheOtherSideReturns) {
    stick->Hold(-1, 0);
    float bladeLeft = Left(blade, bladeUp);
    float ripperLeft = Left(ripper, ripperDown);
    for (int step = 0; step < 1500; ++step) {
        Steps(1);
        const float b = Left(blade, bladeUp);
        const float r = Left(ripper, ripperDown);
        ASSERT_LE(b, bladeLeft + 1e-3f) << "step " << step;
        ASSERT_LE(r, ripperLeft + 1e-3f) << "step " << step;
        // Past the end pose the tool would be farther from its start than the end pose is.
        ASSERT_LE(FromRest(blade), 20.0f + 1e-3f) << "step " << step;
        bladeLeft = b;
        ripperLeft = r;
    }
    EXPECT_LT(bladeLeft, 1e-3f);
    EXPECT_LT(ripperLeft, 1e-3f);

    // The other way: from the raised blade and lowered ripper toward the lowered blade and raised ripper.
    const float bladeWay = Left(blade, bladeDown);
    stick->Hold(1, 0);
    Steps(1);
    EXPECT_NEAR(Left(blade, bladeDown), bladeWay * 0.99f, 0.01f);
    EXPECT_NEAR(bladeWay, 45.0f, 0.1f);
}

TEST_F(LevelerRipper, ReleasingStopsBothToolsAtOnceAndTheNextPushContinuesFromThere) {
    stick->Hold(1, 0);
    Steps(20);
    stick->Release();
    Steps(1);
    EXPECT_FALSE(control->FingerDown);
    EXPECT_EQ(control->HorizontalMovement, 0.0f);
    const Quaternion bladeHeld = blade->transform()->localRotation();
    const Quaternion ripperHeld = ripper->transform()->localRotation();
    EXPECT_GT(Between(Quaternion::identity(), bladeHeld), 1.0f) << "it moved while held";

    Steps(30);
    EXPECT_EQ(blade->transform()->localRotation(), bladeHeld);
    EXPECT_EQ(ripper->transform()->localRotation(), ripperHeld);

    // A hidden panel leaves the tools where they are too.
    panel->SetActive(false);
    Steps(5);
    EXPECT_EQ(blade->transform()->localRotation(), bladeHeld);
    panel->SetActive(true);

    const float bladeLeft = Left(blade, bladeDown);
    const float ripperLeft = Left(ripper, ripperUp);
    stick->Hold(0.2f, 0);
    Steps(1);
    EXPECT_NEAR(Left(blade, bladeDown), bladeLeft * 0.99f, 0.01f);
    EXPECT_NEAR(Left(ripper, ripperUp), ripperLeft * 0.99f, 0.01f);
}

TEST_F(LevelerRipper, PlayerKeysOfThePanelJoystickDriveTheTools) {
    stick->leftKey = "a";
    stick->rightKey = "d";
    Steps(1);
    Input::FeedKey("a", true);
    Steps(10);
    EXPECT_FLOAT_EQ(control->HorizontalMovement, -1.0f);
    EXPECT_LT(Left(ripper, ripperDown), Left(ripperUp, ripperDown) - 1.0f) << "left lowers the ripper";
    EXPECT_LT(Left(blade, bladeUp), 20.0f - 1.0f) << "left raises the blade";
    Input::FeedKey("a", false);
    Steps(1);
    EXPECT_FALSE(control->FingerDown);
}

TEST_F(LevelerRipper, TakesThePanelJoystickOnlyWhenNoneIsSet) {
    // The panel's own joystick is taken at start when none is given.
    world.Step();
    EXPECT_EQ(control->JoyStick.Get(), stick);

    // A joystick set in the scene wins over the panel's own.
    GameObject* other = GameObject::Create("OtherStick", panel->transform()->parent());
    other->AddComponent<RectTransform>();
    auto* given = other->AddComponent<OnScreenJoystick>();
    GameObject* second = GameObject::Create("SecondPanel", panel->transform()->parent());
    second->AddComponent<RectTransform>();
    second->AddComponent<OnScreenJoystick>()->Hold(1, 0);
    auto* set = second->AddComponent<LevelRipControl>();
    set->JoyStick = given;
    set->LevelerObj = blade;
    set->LevelerLower = bladeDown;
    stick->Hold(0, 0);
    Steps(5);
    EXPECT_EQ(set->JoyStick.Get(), given);
    EXPECT_FALSE(set->FingerDown);
    EXPECT_EQ(blade->transform()->localRotation(), Quaternion::identity());
}

TEST_F(LevelerRipper, MissingJoystickOrPosesMoveNothingAndDoNotFail) {
    // No joystick anywhere: the control reads 0.
    GameObject* bare = GameObject::Create("BarePanel");
    auto* lone = bare->AddComponent<LevelRipControl>();
    lone->LevelerObj = blade;
    lone->LevelerLower = bladeDown;
    // The panel's control without a ripper end pose: the blade still moves.
    control->RipperLimit = nullptr;
    stick->Hold(1, 0);
    Steps(5);
    EXPECT_EQ(lone->JoyStick.Get(), nullptr);
    EXPECT_FALSE(lone->FingerDown);
    EXPECT_EQ(ripper->transform()->localRotation(), Quaternion::identity());
    EXPECT_GT(FromRest(blade), 0.5f);

    // A destroyed end pose counts as none.
    GameObject::Destroy(bladeDown);
    world.Step();
    const Quaternion now = blade->transform()->localRotation();
    Steps(5);
    EXPECT_EQ(blade->transform()->localRotation(), now);
}

}  // namespace
}  // namespace gw::test
