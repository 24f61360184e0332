// The gravel lesson's excavator against its dump truck, on the shipped training scene with the
// player's keys: the arm stops at the truck's walls, front and canopy wherever it is swung at them,
// moves out again at once, and an open, loaded bucket lowered into the body reaches the floor and
// pours.

#include <cmath>
#include <string>

#include "app/app_test_support.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "training/arm_ground_guard.h"
#include "training/game_controller.h"

namespace gw::test {
namespace {

constexpr const char* kBase = "/Excavator/ExcBase";
constexpr const char* kVolume = "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand/DiggingVolume";
constexpr const char* kLoad = "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand/BucketLoad";
constexpr const char* kPour = "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand/GravelPour";
constexpr const char* kFloor = "/Levels/Lesson4/Truck/DumperBack";

class ArmAtTheTruck : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        Input::Reset();
        Prefs::SetInt("SelectedTrainingLevel", 4);
        Load("GameplayTraining");
        world.Step();
        Tap("e");
        Tap("f");
        Hold("left", 2.0);  // the bucket open on its stop, where it pours
        guard = At("/Excavator")->GetComponent<ArmGroundGuard>();
    }
    void TearDown() override {
        Input::Reset();
        AppWorld::TearDown();
    }
    void Tap(const char* key) {
        Input::FeedKey(key, true);
        world.Step();
        Input::FeedKey(key, false);
        world.Simulate(0.5);
    }
    void Hold(const char* key, double seconds) {
        Input::FeedKey(key, true);
        world.Simulate(seconds);
        Input::FeedKey(key, false);
        world.Step();
    }
    /// Holds the key until the upper body has swung past `degrees` (read in [0, 360)) or the time
    /// is up; true when it got there.
    bool SwingPast(const char* key, float degrees, double seconds) {
        Input::FeedKey(key, true);
        bool there = false;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !there; ++i) {
            world.Step();
            there = Swing() > degrees;
        }
        Input::FeedKey(key, false);
        world.Step();
        return there;
    }
    float Swing() { return At(kBase)->transform()->localEulerAngles().y; }
    float Y(const char* path) { return At(path)->transform()->position().y; }

    ArmGroundGuard* guard = nullptr;
};

TEST_F(ArmAtTheTruck, TheArmStopsAtTheTrucksSolidsAndMovesOutAgain) {
    ASSERT_NE(guard, nullptr);
    ASSERT_FALSE(guard->solidJoints.empty()) << "the arm is solid in the lesson";
    const struct {
        const char* name;
        double boomUp;   ///< s of boom up before the swing
        float from;      ///< swing (degrees) the swing starts past
        float target;    ///< swing it would reach if nothing were in the way
    } cases[] = {
        // The bucket low, at the height of the body's side: the swing stops at the wall.
        {"side wall", 0.0, 0.0f, 85.0f},
        // Up over the sides and into the body, then on round: the front wall and the canopy over
        // the cab stop it.
        {"front wall and canopy", 1.3, 85.0f, 150.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.boomUp > 0) Hold("i", c.boomUp);
        if (c.from > 0) {
            ASSERT_TRUE(SwingPast("l", c.from, 8.0)) << "got to " << Swing();
        }
        EXPECT_FALSE(SwingPast("l", c.target, 6.0)) << "swung through it to " << Swing();
        const float stopped = Swing();
        EXPECT_LE(guard->DeepestInSolid(), guard->solidTolerance + 1e-3f);
        // Held on against it, it stays; swung back, it moves at once.
        Hold("l", 1.0);
        EXPECT_NEAR(Swing(), stopped, 0.5f);
        Hold("j", 0.5);
        EXPECT_LT(Swing(), stopped - 5.0f) << "the move out stands";
        TearDown();
    }
}

TEST_F(ArmAtTheTruck, AnOpenLoadedBucketLoweredIntoTheBodyReachesTheFloorAndPours) {
    Hold("i", 2.0);
    ASSERT_TRUE(SwingPast("l", 85.0f, 8.0)) << "got to " << Swing();
    At(kLoad)->SetActive(true);  // a bucket of gravel from the heap
    const float wallTop = Y(kFloor) + 1.75f;
    Input::FeedKey("k", true);
    bool poured = false;
    float lowest = Y(kVolume);
    for (int i = 0; i < 6 * 60; ++i) {
        world.Step();
        poured = poured || At(kPour)->activeSelf();
        lowest = std::min(lowest, Y(kVolume));
        EXPECT_LE(guard->DeepestInSolid(), guard->solidTolerance + 1e-3f) << "step " << i;
    }
    Input::FeedKey("k", false);
    world.Step();
    EXPECT_TRUE(poured);
    EXPECT_LT(lowest, wallTop - 0.5f) << "down inside the body";
    EXPECT_GT(lowest, Y(kFloor)) << "not through its floor";
    // Lifted out of the body again.
    Hold("i", 1.0);
    EXPECT_GT(Y(kVolume), lowest + 0.5f);
}

}  // namespace
}  // namespace gw::test
