#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "construction/rail_check.h"
#include "platform/core/math.h"
#include "training/collect_objects.h"
#include "training/hooked_load.h"
#include "training/lesson_fixture.h"
#include "training/lift_box.h"
#include "training/tyre_placing.h"

namespace gw::test {
namespace {

constexpr float kGround = 1.0f;  ///< top of the ground box

/// Flat solid ground with its top at y = 1, the excavator's hook volume (CollectObjects) on the
/// excavator's kinematic body, a solid part of the machine right where a taken load hangs, and a
/// tyre (1.6 × 0.5 × 1.6 m, origin at its bottom) lying at x = 5.
class HookFixture : public LessonFixture {
protected:
    void SetUp() override {
        StartLesson(7);
        GameObject* ground = Static("Ground", {0, kGround - 0.5f, 0}, {80, 1, 80});
        ground->tag = "Untagged";
        hook = GameObject::Create("Hook", excavator->transform());
        hook->AddComponent<BoxCollider>()->isTrigger = true;
        collect = hook->AddComponent<CollectObjects>();
        // The arm's own shape, where the load will hang: a load that touched its machine would
        // be thrown out of it.
        GameObject* arm = GameObject::Create("Arm", excavator->transform());
        arm->transform()->SetLocalPosition({0, -1.2f, 0});
        arm->AddComponent<BoxCollider>()->size = {0.6f, 1.0f, 0.6f};
        tyre = Load("Tyres", {5, kGround, 0}, {1.6f, 0.5f, 1.6f});
        HookTo({5.3f, kGround + 0.6f, 0});
    }

    GameObject* Load(const std::string& tag, const Vector3& at, const Vector3& size, float yaw = 0.0f) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->center = {0, size.y * 0.5f, 0};
        go->AddComponent<HookedLoad>();
        return go;
    }

    /// Moves the hook to `to` at `speed` m/s, a frame at a time; `each` runs after every frame.
    void MoveHook(const Vector3& to, float speed = 2.0f, const std::function<void()>& each = {}) {
        Vector3 from = excavator->transform()->position();
        int frames = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, to) / speed * 60.0f)));
        for (int i = 1; i <= frames; ++i) {
            excavator->transform()->SetPosition(Vector3::Lerp(from, to, static_cast<float>(i) / frames));
            world.Step();
            if (each) each();
        }
    }
    void HookTo(const Vector3& at) {
        excavator->transform()->SetPosition(at);
        FixedSteps(2);
    }
    Vector3 HookAt() const { return excavator->transform()->position(); }
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static float Yaw(GameObject* go) { return go->transform()->eulerAngles().y; }
    /// Degrees between two headings of a piece that looks the same turned by `symmetry`.
    static float YawOff(float a, float b, float symmetry) {
        float d = std::fmod(std::fabs(Mathf::DeltaAngle(a, b)), symmetry);
        return std::min(d, symmetry - d);
    }

    GameObject* hook = nullptr;
    CollectObjects* collect = nullptr;
    GameObject* tyre = nullptr;
};

TEST_F(HookFixture, ATakenLoadHangsSwingingBelowTheHookThroughItsOwnMachineAndRestsOnTheGround) {
    auto* load = tyre->GetComponent<HookedLoad>();
    ASSERT_TRUE(load->carried);
    EXPECT_EQ(collect->Tyre.Get(), tyre);
    EXPECT_EQ(hook->transform()->childCount(), 1) << "the hook counts as carrying";
    EXPECT_NE(tyre->transform()->parent(), hook->transform()) << "the load stays in its place in the scene";
    EXPECT_FALSE(tyre->GetComponent<BoxCollider>()->isTrigger) << "a solid of its own";

    // Up and away fast, then held: the tyre lags, swings, and settles plumb below the hook at its
    // sling's length (top 0.6 m under the hook), through the arm's solid without being pushed.
    const Vector3 held{9, 6, 2};
    float lag = 0.0f;
    MoveHook(held, 6.0f, [&] { lag = std::max(lag, Flat(tyre->transform()->position(), HookAt())); });
    float swing = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        swing = std::max(swing, Flat(tyre->transform()->position(), held));
    }
    EXPECT_GT(lag, 0.2f) << "it hangs behind a fast hook, it is not carried rigidly";
    EXPECT_GT(swing, 0.1f) << "and swings on once the hook stops";
    world.Simulate(5.0);
    Vector3 at = tyre->transform()->position();
    EXPECT_LT(Flat(at, held), 0.1f);
    EXPECT_NEAR(at.y, held.y - 0.6f - 0.5f, 0.1f);
    EXPECT_LT(Quaternion::Angle(tyre->transform()->rotation(), Quaternion::identity()), 2.0f) << "level";
    const Vector3 still = at;
    world.Simulate(0.5);
    EXPECT_LT(Vector3::Distance(tyre->transform()->position(), still), 0.02f) << "settled";

    // Lowered past the ground: the tyre rests on it, the sling slack.
    MoveHook({9, kGround + 0.2f, 2});
    world.Simulate(1.0);
    EXPECT_NEAR(tyre->transform()->position().y, kGround, 0.03f);
    EXPECT_TRUE(load->carried);
}

TEST_F(HookFixture, ACarriedLoadIsStoppedByASolidInItsWayAndSlipsOffWhenTheHookGoesOn) {
    MoveHook({5.3f, 4.5f, 0});
    world.Simulate(3.0);
    // A wall across the way, higher than the hook (which, unlike the machine's arm, is no solid
    // here and passes through it): the tyre cannot be hauled over it.
    const float face = 9.0f;
    Static("Wall", {face + 0.25f, kGround + 4.0f, 0}, {0.5f, 8.0f, 8.0f})->tag = "Untagged";
    float furthest = -1e9f;
    bool slipped = false;
    MoveHook({16, 4.5f, 0}, 1.5f, [&] {
        furthest = std::max(furthest, tyre->transform()->position().x + 0.8f);
        slipped = slipped || hook->transform()->childCount() == 0;
    });
    EXPECT_LT(furthest, face + 0.05f) << "never into the wall";
    EXPECT_TRUE(slipped) << "held back past its sling's stretch, it comes off the hook";
    world.Simulate(2.0);
    auto* load = tyre->GetComponent<HookedLoad>();
    EXPECT_EQ(load->Current(), HookedLoad::State::Lying) << "lying where it fell, to be taken again";
    EXPECT_LT(tyre->transform()->position().x + 0.8f, face + 0.05f);
}

/// One set-down: the load, how it is set down, where it must end and how it may be turned.
struct SetDownCase {
    const char* name;
    float takenYaw;  ///< degrees the load lies turned at when the hook takes it
    float placeYaw;  ///< degrees of the place's heading
    float symmetry;  ///< the load looks the same turned by this much
};

TEST_F(HookFixture, ASetDownLowersTheLoadOntoItsPlaceInSmallStepsAndTurnsItTheShortWay) {
    const SetDownCase cases[] = {
        {"tyre onto its place", 0, 30, 360},
        {"rail 40 degrees off its track", 40, 0, 180},
        {"rail 130 degrees off: it lands turned end for end", 130, 0, 180},
    };
    tyre->GetComponent<HookedLoad>()->ResetLesson();
    for (const SetDownCase& c : cases) {
        SCOPED_TRACE(c.name);
        HookTo({-20, 6, -20});
        // A rail here is a long thin piece the tyre hook takes by the same rules.
        GameObject* piece = c.symmetry < 360 ? Load("Tyres", {-10, kGround, 10}, {0.2f, 0.2f, 6.0f}, c.takenYaw)
                                             : Load("Tyres", {-10, kGround, 10}, {1.6f, 0.5f, 1.6f}, c.takenYaw);
        piece->GetComponent<HookedLoad>()->yawSymmetry = c.symmetry;
        HookTo({-10.2f, kGround + 0.2f, 10});
        ASSERT_TRUE(piece->GetComponent<HookedLoad>()->carried);
        MoveHook({-6, 5, 8});
        world.Simulate(2.0);
        GameObject* place = Part("Place", false);
        place->transform()->SetPositionAndRotation({-4, kGround, 6}, Quaternion::Euler(0, c.placeYaw, 0));

        Vector3 restedAt;
        Quaternion restedTurned;
        bool rested = false;
        ASSERT_TRUE(HookedLoad::SetDown(piece, place->transform(), place, [&] {
            rested = true;
            restedAt = piece->transform()->position();
            restedTurned = piece->transform()->rotation();
        }));
        EXPECT_EQ(hook->transform()->childCount(), 0) << "the hook lets go at once";
        Vector3 last = piece->transform()->position();
        float biggestStep = 0.0f;
        int steps = 0;
        while (!rested && steps < 600) {
            FixedSteps(1);
            ++steps;
            biggestStep = std::max(biggestStep, Vector3::Distance(piece->transform()->position(), last));
            last = piece->transform()->position();
        }
        ASSERT_TRUE(rested);
        EXPECT_GT(steps, 20) << "lowered, not put there";
        EXPECT_LT(biggestStep, 0.06f) << "no jump";
        EXPECT_LT(Vector3::Distance(restedAt, place->transform()->position()), 1e-3f);
        EXPECT_LT(YawOff(restedTurned.EulerAngles().y, c.placeYaw, c.symmetry), 0.5f);
        if (c.symmetry < 360) {
            // Turned the short way: 40 degrees back, or 50 on to the rail's other end.
            EXPECT_LT(Quaternion::Angle(restedTurned, Quaternion::Euler(0, c.takenYaw, 0)), 50.5f);
        }
        EXPECT_TRUE(place->activeSelf()) << "the placed model stands in its stead";
        EXPECT_FALSE(piece->activeSelf());
    }
}

TEST_F(HookFixture, ATyreDroppedOverTheDropPlaceCountsAndIsLoweredOntoItsPlacedModel) {
    GameObject* dropPlace = Volume("DropPlace", {-5, kGround + 2, 0}, {3, 4, 3});
    auto* drop = dropPlace->AddComponent<TyrePlacing>();
    drop->DropTyreBtn = Part("DropTyreBtn", false);
    GameObject* placed = Part("Placed0", false);
    placed->transform()->SetPosition({-5, kGround, 0});
    drop->Tyres.emplace_back(placed);
    MoveHook({5.3f, 5, 0});
    MoveHook({-5, 5, 0});
    world.Simulate(2.0);
    ASSERT_TRUE(drop->DropTyreBtn->activeSelf());
    drop->DropTyreNow();
    drop->DropTyreNow();  // a second press while it goes down counts nothing
    EXPECT_EQ(drop->tyreCount, 1);
    EXPECT_FALSE(placed->activeSelf()) << "shown only once the tyre rests on it";
    world.Simulate(3.0);
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_EQ(drop->tyreCount, 1);
    EXPECT_EQ(hook->transform()->childCount(), 0);
}

TEST_F(HookFixture, TheTrenchBoxIsSetDownOnItsPlaceInFrontAndTheLessonCompletesWhenItRests) {
    GameObject* lift = GameObject::Create("LiftVolume", excavator->transform());
    lift->transform()->SetLocalPosition({0, 0, 3});
    lift->AddComponent<BoxCollider>()->isTrigger = true;
    auto* lifter = lift->AddComponent<LiftBox>();
    tyre->GetComponent<HookedLoad>()->ResetLesson();
    GameObject* box = Load("Box", {-10, kGround, 3}, {2.5f, 2.15f, 3.6f});
    lifter->TrenchBox = box;
    lifter->DummyTrenchBox = Part("Ghost", false);
    lifter->DummyTrenchBox->transform()->SetPositionAndRotation({-14, kGround, 8}, Quaternion::Euler(0, 90, 0));
    HookTo({-20, 6, -20});
    HookTo({-10, kGround + 2.3f, 0});
    ASSERT_TRUE(box->GetComponent<HookedLoad>()->carried);
    EXPECT_TRUE(lifter->DummyTrenchBox->activeSelf()) << "its place is shown";
    MoveHook({-12, 6, 5});
    lifter->DropTrenchBox();
    EXPECT_NE(Objective(), "Level Completed ...!!!") << "not before it rests";
    world.Simulate(5.0);
    EXPECT_EQ(Objective(), "Level Completed ...!!!");
    EXPECT_TRUE(box->activeSelf()) << "it stays, visible";
    EXPECT_FALSE(lifter->DummyTrenchBox->activeSelf());
    EXPECT_LT(Vector3::Distance(box->transform()->position(), {-14, kGround, 8}), 1e-3f);
    EXPECT_LT(YawOff(Yaw(box), 90, 360), 0.5f);
    // Still there later, and the lift volume over it does not take it again.
    HookTo({-14, kGround + 2.3f, 5});
    world.Simulate(1.0);
    EXPECT_EQ(lift->transform()->childCount(), 0);
    EXPECT_LT(Vector3::Distance(box->transform()->position(), {-14, kGround, 8}), 1e-3f);
}

TEST_F(HookFixture, RTakesTheTrenchBoxOffTheLiftBackToWhereItLayUnderItsMarker) {
    tyre->GetComponent<HookedLoad>()->ResetLesson();
    GameObject* lift = GameObject::Create("LiftVolume", excavator->transform());
    lift->transform()->SetLocalPosition({0, 0, 3});
    lift->AddComponent<BoxCollider>()->isTrigger = true;
    auto* lifter = lift->AddComponent<LiftBox>();
    GameObject* box = Load("Box", {-10, kGround, 3}, {2.5f, 2.15f, 3.6f});
    lifter->TrenchBox = box;
    lifter->BoxTriggerObj = Part("Marker", true);
    lifter->DummyTrenchBox = Part("Ghost", false);
    lifter->DummyTrenchBoxTrigger = Part("Target", false);
    HookTo({-20, 6, -20});
    HookTo({-10, kGround + 2.3f, 0});
    MoveHook({-12, 6, 5});
    ASSERT_TRUE(box->GetComponent<HookedLoad>()->carried);
    ASSERT_FALSE(lifter->BoxTriggerObj->activeSelf());
    box->GetComponent<HookedLoad>()->ResetLesson();
    EXPECT_EQ(lift->transform()->childCount(), 0);
    EXPECT_LT(Vector3::Distance(box->transform()->position(), {-10, kGround, 3}), 1e-4f);
    EXPECT_TRUE(lifter->BoxTriggerObj->activeSelf());
    EXPECT_FALSE(lifter->DummyTrenchBox->activeSelf());
    EXPECT_FALSE(lifter->DummyTrenchBoxTrigger->activeSelf());
    // Lifted again as at first.
    HookTo({-20, 6, -20});
    HookTo({-10, kGround + 2.3f, 0});
    EXPECT_TRUE(box->GetComponent<HookedLoad>()->carried);
    EXPECT_TRUE(lifter->DummyTrenchBox->activeSelf());
}

TEST_F(HookFixture, ARailLetGoOverTheDropZoneFallsTurnedAlongItAndCountsOnce) {
    GameObject* zone = Volume("RailTarget", {-6, kGround + 0.6f, 6}, {3.5f, 1.2f, 3.5f});
    zone->transform()->SetRotation(Quaternion::Euler(0, 20, 0));
    auto* check = zone->AddComponent<RailCheck>();
    tyre->GetComponent<HookedLoad>()->ResetLesson();
    HookTo({-20, 6, -20});
    GameObject* rail = Load("Rail", {-12, kGround, 0}, {0.15f, 0.16f, 6.0f}, 60);  // 40 off the zone
    rail->GetComponent<HookedLoad>()->yawSymmetry = 180;
    // Taken by a construction hook's own rules: the piece only has to become the hook's child.
    HookTo({-12, kGround + 0.4f, 0});
    rail->transform()->SetParent(hook->transform(), true);
    FixedSteps(2);
    ASSERT_TRUE(rail->GetComponent<HookedLoad>()->carried);
    MoveHook({-12, 5, 0});
    MoveHook({-6, 5, 6});
    world.Simulate(1.0);
    MoveHook({-6, kGround + 1.6f, 6}, 1.0f);
    EXPECT_EQ(check->railCount, 1);
    EXPECT_EQ(hook->transform()->childCount(), 0) << "let go";
    world.Simulate(3.0);
    auto* load = rail->GetComponent<HookedLoad>();
    EXPECT_EQ(load->Current(), HookedLoad::State::Placed);
    EXPECT_LT(YawOff(Yaw(rail), 20, 180), 2.0f) << "along the zone, not across it";
    EXPECT_NEAR(rail->transform()->position().y, kGround, 0.05f) << "on the ground";
    EXPECT_EQ(check->railCount, 1) << "landing and settling in the zone count nothing more";
}

TEST_F(HookFixture, ResetLessonTakesALoadOffTheHookOrOffItsPlaceBackToItsStart) {
    auto* load = tyre->GetComponent<HookedLoad>();
    Transform* home = tyre->transform()->parent();
    MoveHook({2, 5, 3});
    world.Simulate(1.0);
    load->ResetLesson();
    FixedSteps(2);
    EXPECT_FALSE(load->carried);
    EXPECT_EQ(load->Current(), HookedLoad::State::Lying);
    EXPECT_EQ(hook->transform()->childCount(), 0);
    EXPECT_EQ(collect->Tyre.Get(), nullptr);
    EXPECT_EQ(tyre->transform()->parent(), home);
    EXPECT_LT(Vector3::Distance(tyre->transform()->position(), {5, kGround, 0}), 1e-4f);
    EXPECT_LT(Quaternion::Angle(tyre->transform()->rotation(), Quaternion::identity()), 0.01f);
    world.Simulate(1.0);
    EXPECT_LT(Vector3::Distance(tyre->transform()->position(), {5, kGround, 0}), 1e-4f) << "lies still";
    // Taken again as at first.
    HookTo({5.3f, kGround + 0.6f, 0});
    EXPECT_TRUE(load->carried);
    EXPECT_EQ(collect->Tyre.Get(), tyre);

    // Set down onto its place, its placed model shown in its stead: a reset (which starts the
    // lesson's count again) brings it back too, to be taken once more.
    GameObject* place = Part("Place", false);
    place->transform()->SetPosition({0, kGround, -4});
    load->SetDownOnto(*place->transform(), place);
    world.Simulate(4.0);
    ASSERT_EQ(load->Current(), HookedLoad::State::Placed);
    ASSERT_FALSE(tyre->activeSelf());
    load->ResetLesson();
    EXPECT_TRUE(tyre->activeSelf());
    EXPECT_EQ(load->Current(), HookedLoad::State::Lying);
    EXPECT_LT(Vector3::Distance(tyre->transform()->position(), {5, kGround, 0}), 1e-4f);
    HookTo({5.3f, 6, 0});
    HookTo({5.3f, kGround + 0.6f, 0});
    EXPECT_TRUE(load->carried);
}

}  // namespace
}  // namespace gw::test
