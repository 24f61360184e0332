#include "training/arm_ground_guard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"
#include "support/test_world.h"
#include "training/register_types.h"

namespace gw::test {
namespace {

/// A boom 2 m above flat ground at height 1, its watched tip 2 m out along z, and a carrier at
/// the tip that loads can hang from.
class ArmGroundGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTrainingTypes();
        world.engine.BeginBuild();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({-50, 0, -50});
        auto* terrain = ground->AddComponent<Terrain>();
        terrain->heightmapResolution = 33;
        terrain->size = {100, 10, 100};
        terrain->baseHeight = 1.0f;
        world.engine.EndBuild();
        world.engine.WakeTree(ground);

        GameObject* machine = GameObject::Create("Machine");
        boom = GameObject::Create("Boom", machine->transform())->transform();
        boom->SetLocalPosition({0, 3, 0});
        tip = GameObject::Create("Tip", boom)->transform();
        tip->SetLocalPosition({0, 0, 2});
        carrier = GameObject::Create("Carrier", tip)->transform();
        guard = machine->AddComponent<ArmGroundGuard>();
        guard->joints = {boom};
        guard->points = {tip};
        guard->carriers = {carrier};
        world.Step();
    }

    float BoomAngle() const { return boom->localEulerAngles().x; }
    void TurnBoomTo(float degrees) {
        boom->SetLocalRotation(Quaternion::Euler(degrees, 0, 0));
        world.Step();
    }

    TestWorld world;
    Transform* boom = nullptr;
    Transform* tip = nullptr;
    Transform* carrier = nullptr;
    ArmGroundGuard* guard = nullptr;
};

TEST_F(ArmGroundGuardTest, TheBoomStopsAtTheGroundAndStillRises) {
    TurnBoomTo(40.0f);  // tip 1.71 m up, 0.71 m above the ground
    EXPECT_NEAR(BoomAngle(), 40.0f, 1e-3f);
    TurnBoomTo(85.0f);  // tip under the ground: the boom goes back
    EXPECT_NEAR(BoomAngle(), 40.0f, 1e-3f);
    EXPECT_NEAR(guard->LowestClearance(), 2.0f - 2.0f * std::sin(40.0f * Mathf::Deg2Rad), 1e-3f);
    TurnBoomTo(20.0f);
    EXPECT_NEAR(BoomAngle(), 20.0f, 1e-3f);
    // An inactive point is not watched.
    tip->gameObject()->SetActive(false);
    TurnBoomTo(85.0f);
    EXPECT_NEAR(BoomAngle(), 85.0f, 1e-3f);
}

TEST_F(ArmGroundGuardTest, ALoadTakenFromTheGroundCanBeRaisedButNotPushedIn) {
    TurnBoomTo(30.0f);
    // A load standing on the ground is taken up (its base is its origin).
    GameObject* load = GameObject::Create("Load");
    load->transform()->SetPosition({0, 1.0f, 3.7f});
    load->transform()->SetParent(carrier, true);
    world.Step();
    TurnBoomTo(35.0f);  // pushes it 0.15 m into the ground
    EXPECT_NEAR(BoomAngle(), 30.0f, 1e-3f);
    TurnBoomTo(30.0f);  // held
    EXPECT_NEAR(BoomAngle(), 30.0f, 1e-3f);
    TurnBoomTo(10.0f);  // lifted
    EXPECT_NEAR(BoomAngle(), 10.0f, 1e-3f);
    EXPECT_GT(load->transform()->position().y, 1.5f);
}

}  // namespace
}  // namespace gw::test
