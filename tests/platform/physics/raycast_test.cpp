/*
 * Checks layer masks and the physics queries (rays, lines, sphere overlaps, penetration depth and
 * bounds) against shapes whose answers can be worked out by hand. Scenes are small sets of boxes,
 * spheres and capsules, mostly along the z axis, with the ray starting at or near the origin. Many
 * tests change a transform, a collider or a body and query again without stepping the world, so
 * the queries have to pick up pending changes themselves. Boxes are given by centre and full size,
 * so a near face lies half a size before the centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_support.h"

namespace gw::test {
namespace {

using Casts = PhysicsFixture;

TEST(LayerMaskNames, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), 8);
    // Unknown names give -1 in this direction; in the other, a layer without a name or out of
    // range gives an empty string.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(1), "TransparentFX");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Default", "UI"), (1 << 0) | (1 << 5));
    // An unknown name adds no bit: its -1 must not be turned into a shift.
    EXPECT_EQ(LayerMask::GetMask("Machine", "Nope"), 1 << 9);
    EXPECT_FALSE(LayerMask::Contains(Physics::DefaultRaycastLayers, 2));
    // Layer 31 is the top bit of a 32-bit mask, the one most easily lost to sign handling.
    EXPECT_TRUE(LayerMask::Contains(Physics::DefaultRaycastLayers, 31));
}

// One row of the ray table. `build` fills an emptied scene; `distance` and `normal` are compared
// only when `hits` is true, and `normal` must have unit length.
struct RayCase {
    const char* name;
    std::function<void(PhysicsFixture&)> build;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

TEST_F(Casts, RayDistancesAgainstShapes) {
    const float inf = Physics::Infinity;
    // The slanted ray reaches the face at z = 9 having dropped 2.7 of its 3 m, so its length is 9
    // * sqrt(1 + 0.3²). The turned box has its edge at 10 - sqrt(2); starting 0.2 to the side
    // avoids that edge, where the normal would be ambiguous, and meets the face 0.2 further on.
    const RayCase cases[] = {
        {"box face", [](PhysicsFixture& f) { f.Box("Box", {0, 0, 10}, {2, 2, 2}); },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"box seen at a slant",
         [](PhysicsFixture& f) { f.Box("Box", {0, 0, 10}, {2, 2, 2}); },
         {0, 3, 0}, Vector3{0, -0.3f, 1}.Normalized(), inf, true, 9.0f * std::sqrt(1.09f), {0, 0, -1}},
        {"box turned 45 degrees",
         [](PhysicsFixture& f) { f.Box("Box", {0, 0, 10}, {2, 2, 2})->transform()->SetEulerAngles({0, 45, 0}); },
         {0.2f, 0, 0}, {0, 0, 1}, inf, true, 10.2f - std::sqrt(2.0f), Vector3{1, 0, -1}.Normalized()},
        {"box scaled by its parent",
         [](PhysicsFixture& f) {
             GameObject* parent = GameObject::Create("Parent");
             parent->transform()->SetPosition({0, 0, 10});
             parent->transform()->SetLocalScale({2, 2, 2});
             // The expected 9 needs the position to be taken in world space, with the parent's
             // scale doubling the size: centre 10, half size 1.
             f.Box("Box", {0, 0, 10}, {1, 1, 1}, Body::None, false, parent->transform());
         },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"box centre offset",
         [](PhysicsFixture& f) {
             // The collider's centre moves, not the object: 10 - 1 for the offset - 1 for the half
             // size = 8.
             f.Box("Box", {0, 0, 10}, {2, 2, 2})->GetComponent<BoxCollider>()->center = {0, 0, -1};
         },
         {0, 0, 0}, {0, 0, 1}, inf, true, 8.0f, {0, 0, -1}},
        {"box beyond maxDistance",
         [](PhysicsFixture& f) { f.Box("Box", {0, 0, 10}, {2, 2, 2}); },
         {0, 0, 0}, {0, 0, 1}, 8.5f, false, 0, {}},
        {"box beside the ray",
         [](PhysicsFixture& f) { f.Box("Box", {3, 0, 10}, {2, 2, 2}); },
         {0, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"start inside a box: the one behind is hit",
         [](PhysicsFixture& f) {
             // The origin lies inside this box, which must not be reported, not even at distance
             // 0.
             f.Box("Box", {0, 0, 0}, {2, 2, 2});
             f.Box("Box", {0, 0, 10}, {2, 2, 2});
         },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"nearest of two",
         [](PhysicsFixture& f) {
             // The farther box is created first, so returning the first one found would fail.
             f.Box("Box", {0, 0, 20}, {2, 2, 2});
             f.Box("Box", {0, 0, 10}, {2, 2, 2});
         },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"box on a dynamic body",
         [](PhysicsFixture& f) { f.Box("Body", {0, 0, 10}, {2, 2, 2}, Body::Dynamic); },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"sphere",
         [](PhysicsFixture&) {
             GameObject* go = GameObject::Create("Ball");
             go->transform()->SetPosition({0, 0, 10});
             go->AddComponent<SphereCollider>()->radius = 1.0f;
         },
         {0, 0, 0}, {0, 0, 1}, inf, true, 9.0f, {0, 0, -1}},
        {"capsule side",
         [](PhysicsFixture&) {
             GameObject* go = GameObject::Create("Pipe");
             go->transform()->SetPosition({0, 0, 10});
             auto* c = go->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 4.0f;
             // Direction 0 lays the capsule along x. The height of 4 includes the caps, so the
             // straight part runs to x = 1.5 either way and the ray at x = 1 meets it at 10 - 0.5.
             c->direction = 0;
         },
         {1, 0, 0}, {0, 0, 1}, inf, true, 9.5f, {0, 0, -1}},
        {"capsule cap",
         [](PhysicsFixture&) {
             GameObject* go = GameObject::Create("Pipe");
             go->transform()->SetPosition({0, 0, 10});
             auto* c = go->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 4.0f;
             // The cap is a sphere centred at x = 1.5. The ray at 1.9 passes 0.4 off that centre,
             // so it hits sqrt(0.25 - 0.16) = 0.3 before z = 10, and the normal points from the
             // centre to that spot.
             c->direction = 0;
         },
         {1.9f, 0, 0}, {0, 0, 1}, inf, true, 9.7f, Vector3{0.4f, 0, -0.3f}.Normalized()},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's shapes. No frame runs between rows, so the removal has to be
        // immediate.
        for (GameObject* root : world.engine.SearchRoots()) Object::DestroyImmediate(root);
        c.build(*this);
        RaycastHit hit;
        bool hits = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        ASSERT_EQ(hits, c.hits);
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-4f);
        ASSERT_TRUE(hit.collider);
        // Rows without a body expect null on both sides; the dynamic row expects its body.
        EXPECT_EQ(hit.rigidbody.Get(), hit.collider->attachedRigidbody());
    }
}

TEST_F(Casts, RaysSkipTriggersIgnoredAndMaskedLayers) {
    // Four boxes in a line with near faces at z = 1.5, 3.5, 5.5 and 7.5. Each cast below is told
    // apart by which of them it reaches first.
    Box("Trigger", {0, 0, 2}, {1, 1, 1}, Body::None, true);
    GameObject* ignored = Box("Ignored", {0, 0, 4}, {1, 1, 1});
    ignored->layer = LayerMask::NameToLayer("Ignore Raycast");
    GameObject* machine = Box("Machine", {0, 0, 6}, {1, 1, 1}, Body::Kinematic);
    machine->layer = LayerMask::NameToLayer("Machine");
    GameObject* wall = Box("Wall", {0, 0, 8}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), machine);
    EXPECT_EQ(hit.rigidbody.Get(), machine->GetComponent<Rigidbody>());
    int notMachines = Physics::DefaultRaycastLayers & ~LayerMask::GetMask("Machine");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, notMachines));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // All layers brings back the ignored box, but the trigger in front of it is still passed
    // through.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject(), ignored);

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers);
    // Three and not four, as the trigger is left out here too. The hits come nearest first.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), ignored);
    EXPECT_EQ(all[1].collider->gameObject(), machine);
    EXPECT_EQ(all[2].collider->gameObject(), wall);
    EXPECT_NEAR(all[2].distance, 7.5f, 1e-4f);

    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 7}));
    // Ends at z = 5, short of the machine's face at 5.5; what it crosses before that is a trigger
    // and an ignored layer.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 5}));
}

TEST_F(Casts, CastsSeeWhatMovedOrAppearedThisFrame) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    GameObject* body = Box("Body", {5, 0, 10}, {2, 2, 2}, Body::Dynamic);
    // Lets the physics take in the starting poses, so the moves below are changes to known shapes
    // and not first appearances.
    world.Step(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    wall->transform()->SetPosition({0, 0, 6});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

    // A body placed by code is where the code put it; a new collider is there at once.
    body->transform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), body);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Its near face is at z = 1, in front of the body's face at 2.
    Box("Post", {0, 0, 1.5f}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // A collider made a trigger this frame is not hit any more.
    hit.collider->isTrigger = true;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), body);
    world.Step();
    // The step must start from the pose set by code and not put back the old z of 10. Height is
    // not checked, since a dynamic body may fall.
    EXPECT_NEAR(body->transform()->position().z, 3.0f, 1e-3f);
}

TEST_F(Casts, CastsSeeResizedCollidersMovedParentsAndNewOwners) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* plate = Box("Plate", {0, 0, 10}, {2, 2, 2}, Body::None, false, rig->transform());
    auto* sphereObject = GameObject::Create("Ball");
    sphereObject->transform()->SetPosition({0, 0, 20});
    auto* ball = sphereObject->AddComponent<SphereCollider>();
    world.Step(2);
    // A miss gives -1, which no real distance can equal, so it fails the comparisons below.
    auto distance = [](const Vector3& from) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, 0, 1}, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance({0, 0, 0}), 9.0f, 1e-4f);

    plate->GetComponent<BoxCollider>()->size = {2, 2, 6};
    EXPECT_NEAR(distance({0, 0, 0}), 7.0f, 1e-4f);
    // With a depth of 6 the near face was at 10 - 3 = 7; shifting the centre by 1 moves it to 8.
    plate->GetComponent<BoxCollider>()->center = {0, 0, 1};
    EXPECT_NEAR(distance({0, 0, 0}), 8.0f, 1e-4f);
    ball->radius = 2.0f;
    // The ray runs at y = 1.5, clear of the plate's top at 1. It meets the sphere of radius 2
    // sqrt(4 - 2.25), about 1.32, before its centre, so about 4.68 from the start.
    EXPECT_NEAR(distance({0, 1.5f, 14}), 20.0f - std::sqrt(4.0f - 2.25f) - 14.0f, 1e-3f);

    // The parent moves: the child collider with it.
    rig->transform()->SetPosition({0, 0, -2});
    EXPECT_NEAR(distance({0, 0, 0}), 6.0f, 1e-4f);

    // A body added above a static collider takes it over; removed, it gives it back.
    auto* body = AddBody(rig, Body::Kinematic);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The collider sits on the child plate, yet the hit names the body added to its parent.
    EXPECT_EQ(hit.rigidbody.Get(), body);
    Object::DestroyImmediate(body);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
}

TEST_F(Casts, OverlapSphereFindsWhatTouchesIt) {
    GameObject* nearBox = Box("Near", {1.4f, 0, 0}, {1, 1, 1});
    Box("Far", {3, 0, 0}, {1, 1, 1});
    GameObject* zone = Box("Zone", {0, 0, -1.2f}, {1, 1, 1}, Body::None, true);
    GameObject* water = Box("Water", {0, 1.2f, 0}, {1, 1, 1});
    water->layer = LayerMask::NameToLayer("Water");

    // Looks up the object's collider through the base type, so it works for whatever shape the
    // object carries.
    auto found = [](const std::vector<Collider*>& cs, GameObject* go) {
        return std::find(cs.begin(), cs.end(), go->GetComponent<Collider>()) != cs.end();
    };
    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    // Overlaps count triggers unless told otherwise, unlike the ray casts above. Near reaches in
    // to x = 0.9, Zone to z = -0.7 and Water to y = 0.7, all inside the radius of 1; Far begins at
    // 2.5.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(found(all, nearBox));
    EXPECT_TRUE(found(all, zone));
    EXPECT_TRUE(found(all, water));
    std::vector<Collider*> solidNotWater =
        Physics::OverlapSphere({0, 0, 0}, 1.0f, ~LayerMask::GetMask("Water"), false);
    ASSERT_EQ(solidNotWater.size(), 1u);
    EXPECT_EQ(solidNotWater[0]->gameObject(), nearBox);
}

TEST_F(Casts, PenetrationMeasuresHowDeepASolidGoesIntoOthers) {
    // A kinematic arm of two boxes, the probe one 1 m wide at the origin.
    GameObject* arm = Box("Arm", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    // Overlaps the probe by 0.1 m in height, so a result of 0 shows that it is skipped for sharing
    // the arm's body.
    GameObject* other = Box("Boom", {0, 0.9f, 0}, {1, 1, 1}, Body::None, false, arm->transform());
    Collider* probe = arm->GetComponent<Collider>();
    EXPECT_EQ(Physics::Penetration(*probe), 0.0f) << "its own body's colliders do not count";
    GameObject* zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, Body::None, true);
    EXPECT_EQ(Physics::Penetration(*probe), 0.0f) << "nor do triggers";
    GameObject* wall = Box("Wall", {0.5f, 0, 0}, {0.2f, 3, 3});
    // The probe ends at x = 0.5 and the wall begins at 0.4, hence 0.1.
    EXPECT_NEAR(Physics::Penetration(*probe), 0.1f, 0.01f);
    GameObject* truck = Box("Truck", {-0.6f, 0, 0}, {0.5f, 1, 1}, Body::Dynamic);
    // The truck reaches to x = -0.35, which is 0.15 deep. The result is the deepest single
    // overlap, not the sum of 0.25.
    EXPECT_NEAR(Physics::Penetration(*probe), 0.15f, 0.01f) << "a body's collider counts too";
    // The predicate returns true for colliders to leave out; without the truck the wall's 0.1 is
    // the deepest again.
    EXPECT_NEAR(Physics::Penetration(*probe, [&](const Collider& c) { return c.gameObject() == truck; }), 0.1f,
                0.01f);
    // Puts the wall's near face at exactly x = 0.5, flush with the probe.
    wall->transform()->SetPosition({0.6f, 0, 0});
    truck->SetActive(false);
    EXPECT_EQ(Physics::Penetration(*probe), 0.0f) << "touching is not going in";
    (void)other;
    (void)zone;
}

TEST_F(Casts, ColliderBoundsFollowRotationAndScale) {
    GameObject* go = Box("Box", {1, 2, 3}, {2, 1, 1});
    go->transform()->SetEulerAngles({0, 90, 0});
    go->transform()->SetLocalScale({1, 2, 1});
    Bounds b = go->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(Vector3::Distance(b.center, {1, 2, 3}), 0.0f, 1e-5f);
    // Scaling makes the box 2 by 2 by 1; the quarter turn about y then swaps x and z, giving 1 by
    // 2 by 2, of which the extents are half.
    EXPECT_NEAR(Vector3::Distance(b.extents, {0.5f, 1.0f, 1.0f}), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace gw::test
