/*
 * Checks how rigid bodies and their colliders behave over simulated time: landing, resting on
 * slopes, scaling, compound shapes, carried objects, pushing and sleeping. Scenes are built from
 * the fixture's boxes, whose ContactLog records the callbacks, and the world is then run for a set
 * time before positions and logs are compared. Expected heights follow from the ground's top face
 * at y = 0 plus half the size of whatever rests on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_support.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"

namespace gw::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, ALandingBoxReportsOneCollisionEnterToEachSide) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The crate's bottom starts at 1.5 - 0.5 = 1 m above the ground's top, which gives the 1 m
    // fall used for the impact speed below.
    GameObject* crate = Box("Crate", {0, 1.5f, 0}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    world.Simulate(2.0);

    ContactLog& crateLog = LogOf(crate);
    ContactLog& groundLog = LogOf(ground);
    // The crate lies on the ground for the rest of the two seconds, so a count of exactly 1 also
    // shows that lasting contact is not reported as a new collision.
    ASSERT_EQ(crateLog.Count("collision", ground->GetComponent<Collider>()), 1);
    ASSERT_EQ(groundLog.Count("collision", crate->GetComponent<Collider>()), 1);
    const Collision& hit = crateLog.lastCollision;
    // The ground has no Rigidbody, so this reference is null while gameObject() still finds the
    // ground.
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(hit.gameObject(), ground);
    // It fell 1 m: about 4.4 m/s, the ground rising towards it.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.0f), 0.3f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    // The contact normal points towards the object that receives the call: up for the crate, down
    // for the ground.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(groundLog.lastCollision.rigidbody.Get(), crate->GetComponent<Rigidbody>());
    EXPECT_NEAR(groundLog.lastCollision.contacts[0].normal.y, -1.0f, 1e-3f);
    // And it rests on top.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

struct Slope {
    const char* name;
    // A plain function pointer, so the builders cannot capture anything. They reach Box through
    // the fixture parameter and can read kAngle because it is constexpr.
    void (*build)(PhysicsFixture& f);
};

TEST_F(Bodies, ABoxRestsOnASlope) {
    constexpr float kAngle = 20.0f;
    const Slope slopes[] = {
        {"turned static box",
         [](PhysicsFixture& f) {
             GameObject* ramp = f.Box("Ramp", {0, 0, 0}, {20, 1, 20});
             ramp->transform()->SetEulerAngles({0, 0, kAngle});
             // Its top face passes through the origin.
             ramp->transform()->SetPosition(ramp->transform()->up() * -0.5f);
         }},
        {"terrain",
         [](PhysicsFixture&) {
             GameObject* go = GameObject::Create("Terrain");
             go->transform()->SetPosition({-10, -10, -10});
             auto* terrain = go->AddComponent<Terrain>();
             terrain->heightmapResolution = 33;
             terrain->size = {20, 20, 20};
             // The plane of the turned box's top: through the origin, normal `up`.
             Vector3 up = Quaternion::Euler(0, 0, kAngle) * Vector3::up();
             // Height gained per metre along x and z for a plane with this normal. At 20 degrees,
             // up is about (-0.342, 0.940, 0), giving 0.364 along x and 0 along z.
             terrain->slope = {-up.x / up.y, -up.z / up.y};
             // The terrain's corner is at -10 on each axis, so the world origin is 10 m along x
             // and 10 m up from it. A base of 10 - 3.64 = 6.36 plus 10 m of slope gives 10, which
             // is world height 0.
             terrain->baseHeight = 10.0f - 10.0f * terrain->slope.x;
             // Awake built the default shape already: build the one described now.
             terrain->BuildInitialShape(*terrain->terrainData);
             go->AddComponent<TerrainCollider>();
         }},
    };
    for (const Slope& s : slopes) {
        SCOPED_TRACE(s.name);
        // Both slopes occupy the same place, so the previous case has to be gone before the next
        // one is built.
        for (GameObject* root : world.engine.SearchRoots()) Object::DestroyImmediate(root);
        s.build(*this);
        Quaternion tilt = Quaternion::Euler(0, 0, kAngle);
        Vector3 up = tilt * Vector3::up();
        // Placed along the surface normal with its centre 0.52 from the plane: half its size plus
        // a gap of 2 cm, so it settles without a real drop.
        GameObject* crate = Box("Crate", up * 0.52f, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
        crate->transform()->SetRotation(tilt);
        world.Simulate(2.0);
        // Two samples one second apart. The plane passes through the origin, so the dot product
        // with its normal is the centre's distance from the surface.
        Vector3 settled = crate->transform()->position();
        world.Simulate(1.0);
        Vector3 later = crate->transform()->position();
        // Resting: half its size above the surface, and not creeping down.
        EXPECT_NEAR(Vector3::Dot(later, up), 0.5f, 0.02f);
        EXPECT_LT(Vector3::Distance(settled, later), 0.01f);
        EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.05f);
    }
}

TEST_F(Bodies, TransformScaleAppliesToTheShape) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    // The 1 m cube becomes 2 m wide and must rest with its centre at 1. Had the scale been
    // ignored, it would rest at 0.5.
    crate->transform()->SetLocalScale({2, 2, 2});
    world.Simulate(2.0);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(Bodies, TheCompoundFollowsCollidersSwitchedOffAndAdded) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* machine = GameObject::Create("Machine");
    machine->transform()->SetPosition({0, 1.5f, 0});
    Rigidbody* rb = AddBody(machine, Body::Dynamic, true);
    // Without rotation the stack cannot tip over, so its height depends only on the lowest active
    // collider.
    rb->freezeRotation = true;
    machine->AddComponent<BoxCollider>();  // 1 m cube at the body's origin
    // The foot has no body of its own and joins the machine's. It spans y 0 to 1 and the machine's
    // cube 1 to 2, so the machine is held at 1.5.
    GameObject* foot = Box("Foot", {0, 0.5f, 0}, {1, 1, 1}, Body::None, false, machine->transform());
    world.Simulate(1.0);
    EXPECT_NEAR(machine->transform()->position().y, 1.5f, 0.02f);

    // With the foot gone, the cube itself has to land: 1 m lower, with its centre at 0.5.
    foot->GetComponent<Collider>()->SetEnabled(false);
    world.Simulate(1.0);
    EXPECT_NEAR(machine->transform()->position().y, 0.5f, 0.02f);

    // A part added under the body lifts it again.
    GameObject* leg = GameObject::Create("Leg", machine->transform());
    // The leg's bottom lies 0.9 + 0.1 = 1 m below the body's origin. It appears inside the ground,
    // since the body is at 0.5, and has to be pushed out until the body stands at 1.
    leg->transform()->SetLocalPosition({0, -0.9f, 0});
    leg->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    world.Simulate(2.0);
    EXPECT_NEAR(machine->transform()->position().y, 1.0f, 0.03f);
}

/// Moves its body along x at 1 m/s, by MovePosition or by its transform.
class Mover : public Behaviour {
public:
    // When true, the object must also carry a Rigidbody. When false, only the transform is written
    // and the physics has to pick the change up from there.
    bool useMovePosition = true;
    void FixedUpdate() override {
        // One fixed step's share of 1 m/s, added to the current position, so the distance covered
        // depends on fixed time and not on the frame rate.
        Vector3 next = transform()->position() + Vector3{1, 0, 0} * Time::fixedDeltaTime;
        if (useMovePosition)
            GetComponent<Rigidbody>()->MovePosition(next);
        else
            transform()->SetPosition(next);
    }
};

TEST_F(Bodies, ACarriedObjectFollowsTheHookExactly) {
    struct Variant {
        const char* name;
        bool railHasBody;
        bool moveByRigidbody;
    };
    const Variant variants[] = {
        {"plain collider, hook moved by MovePosition", false, true},
        {"kinematic rail, hook moved by MovePosition", true, true},
        {"kinematic rail, hook moved by its transform", true, false},
    };
    float z = 0.0f;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        GameObject* hook = Box("Hook", {0, 5, z}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
        GameObject* rail = Box("Rail", {0, 4, z}, {4, 0.2f, 0.2f}, v.railHasBody ? Body::Dynamic : Body::None);
        // Earlier variants are not removed and their hooks keep moving along x, so each variant
        // gets its own lane in z.
        z += 20.0f;
        // Lets the physics take in hook and rail as separate objects first, so the parenting below
        // changes something it already knows.
        world.Step(2);
        // Picked up: the rail hangs under the hook from now on.
        if (v.railHasBody) rail->GetComponent<Rigidbody>()->isKinematic = true;
        rail->transform()->SetParent(hook->transform());
        auto* mover = hook->AddComponent<Mover>();
        mover->useMovePosition = v.moveByRigidbody;
        world.Simulate(1.0);

        Vector3 hookAt = hook->transform()->position();
        EXPECT_GT(hookAt.x, 0.9f);
        Vector3 railAt = rail->transform()->position();
        EXPECT_NEAR(Vector3::Distance(railAt, hookAt + Vector3{0, -1, 0}), 0.0f, 1e-5f);
        // The physics has the rail there too: a ray down meets its top at the new place...
        RaycastHit hit;
        // The ray starts 2 m above the rail's centre and its top is 0.1 m above that centre, hence
        // 1.9. The rail has moved about 1 m, so x is near 2.8, beyond the old end at 2: a rail
        // left behind in the physics would be missed.
        ASSERT_TRUE(Physics::Raycast(railAt + Vector3{1.8f, 2, 0}, Vector3::down(), hit, 2.5f));
        EXPECT_EQ(hit.collider->gameObject(), rail);
        EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
        // ...and so does a volume it is carried into.
        GameObject* zone = Box("Zone", railAt + Vector3{1.5f, 0, 0}, {1, 1, 1}, Body::None, true);
        FixedSteps(1);
        EXPECT_EQ(LogOf(zone).Count("enter", rail->GetComponent<Collider>()), 1);
        if (v.railHasBody) {
            EXPECT_NEAR(Vector3::Distance(rail->GetComponent<Rigidbody>()->position(),
                                          rail->transform()->position()),
                        0.0f, 1e-5f);
        }
    }
}

TEST_F(Bodies, AKinematicBodyPushesADynamicOne) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* blade = Box("Blade", {-2, 0.5f, 0}, {0.5f, 1, 3}, Body::Kinematic);
    blade->AddComponent<Mover>();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    // The blade's front face starts at x = -1.75 and the crate's near face at -0.5, so they meet
    // after about 1.25 s. At the end the face is at 1.25, which puts the crate's centre at 1.75 or
    // more.
    world.Simulate(3.0);
    // The blade ends 3 m further at x = 1: the crate goes before it.
    EXPECT_GT(crate->transform()->position().x, 1.7f);
    EXPECT_GE(LogOf(crate).Count("collision", blade->GetComponent<Collider>()), 1);
}

TEST_F(Bodies, ARestingBodyFallsAsleepAndWakesWhenAsked) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 0.52f, 0}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    Rigidbody* rb = crate->GetComponent<Rigidbody>();
    world.Simulate(3.5);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    // No step runs between WakeUp and this check, so waking must take effect at once.
    EXPECT_FALSE(rb->IsSleeping());
    rb->AddForce({0, 0, 5}, ForceMode::Impulse);
    world.Simulate(0.5);
    EXPECT_GT(crate->transform()->position().z, 1.0f);
}

}  // namespace
}  // namespace gw::test
