#include "training/arm_ground_guard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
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

/// A solid box of `size` at `position`, tagged `tag`, on no body.
GameObject* Slab(const Vector3& position, const Vector3& size, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create("Slab");
    go->tag = tag;
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

TEST_F(ArmGroundGuardTest, TheArmAndItsLoadStopAtSolidThingsAndStillMoveOutOfThem) {
    // The machine held while it works; a 0.4 m stick end at the tip; the side of a truck's body at
    // 2.2 m under the tip's path (the tip is 3 - 2 sin(angle) up).
    boom->parent()->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    tip->gameObject()->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    guard->solidJoints = {boom};
    GameObject* side = Slab({0, 2.1f, 2}, {2, 0.2f, 2});
    TurnBoomTo(15.0f);  // 0.08 m clear of it
    EXPECT_NEAR(BoomAngle(), 15.0f, 1e-3f);
    TurnBoomTo(25.0f);  // would go 0.17 m in: put back
    EXPECT_NEAR(BoomAngle(), 15.0f, 1e-3f);
    EXPECT_LE(guard->DeepestInSolid(), guard->solidTolerance);

    // What the arm works into does not stop it.
    side->tag = "Sand";
    TurnBoomTo(25.0f);
    EXPECT_NEAR(BoomAngle(), 25.0f, 1e-3f);
    side->tag = "Untagged";
    TurnBoomTo(10.0f);  // out again: stands
    EXPECT_NEAR(BoomAngle(), 10.0f, 1e-3f);

    // Something that comes up to the arm does not hold it: it can still move out, not further in.
    side->transform()->SetPosition({0, 2.4f, 2});
    TurnBoomTo(8.0f);
    EXPECT_NEAR(BoomAngle(), 8.0f, 1e-3f);
    TurnBoomTo(12.0f);
    EXPECT_NEAR(BoomAngle(), 8.0f, 1e-3f);
    side->transform()->SetPosition({0, 2.1f, 2});

    // A load hanging from the arm is stopped as the arm is.
    TurnBoomTo(-20.0f);
    GameObject* load = GameObject::Create("Load");
    load->transform()->SetParent(carrier, false);
    load->transform()->SetPosition(carrier->position() + Vector3(0, -0.8f, 0));
    load->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    world.Step();
    TurnBoomTo(-10.0f);  // load 0.1 m clear
    EXPECT_NEAR(BoomAngle(), 350.0f, 1e-3f);
    TurnBoomTo(0.0f);  // the load would go 0.2 m into the side
    EXPECT_NEAR(BoomAngle(), 350.0f, 1e-3f);
}

}  // namespace
}  // namespace gw::test
