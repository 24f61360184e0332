#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_support.h"
#include "platform/reflect/type_registry.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"

namespace gw::test {
namespace {

class TerrainPhysics : public PhysicsFixture {
protected:
    /// A terrain declared the way a scene file does it: registered fields, then woken.
    Terrain* DeclareTerrain(const Vector3& corner, const ValueRecord& fields) {
        world.engine.BeginBuild();
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetPosition(corner);
        const TypeInfo* type = TypeRegistry::Get().Find("Terrain");
        Component* terrain = type->add(*go);
        for (const auto& [name, value] : fields) {
            const FieldInfo* f = type->FindField(name);
            EXPECT_NE(f, nullptr) << name;
            if (f) {
                EXPECT_TRUE(f->set(terrain, value)) << name;
            }
        }
        TypeRegistry::Get().Find("TerrainCollider")->add(*go);
        world.engine.EndBuild();
        world.engine.WakeTree(go);
        return static_cast<Terrain*>(terrain);
    }
};

TEST_F(TerrainPhysics, ASceneDeclaredSlopeIsHitWhereItsFieldsSay) {
    Terrain* terrain = DeclareTerrain({-50, -5, -50}, {{"heightmapResolution", 65},
                                                       {"size", Vector3{100, 40, 100}},
                                                       {"baseHeight", 2.0f},
                                                       {"slope", Vector2{0.1f, 0.05f}}});
    ASSERT_TRUE(terrain->terrainData);
    EXPECT_EQ(terrain->terrainData->heightmapResolution(), 65);
    EXPECT_EQ(Terrain::activeTerrain.Get(), terrain);
    const Vector3 points[] = {{0, 0, 0}, {-49, 0, -49}, {30.3f, 0, -12.7f}, {49.9f, 0, 49.9f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(p.x);
        float local = 2.0f + 0.1f * (p.x + 50) + 0.05f * (p.z + 50);
        EXPECT_NEAR(terrain->SampleHeight(p), local, 1e-3f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 100, p.z}, Vector3::down(), hit));
        EXPECT_NEAR(hit.distance, 100.0f - (-5.0f + local), 1e-3f);
        EXPECT_EQ(hit.collider.Get(), terrain->GetComponent<Collider>());
        EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3{-0.1f, 1, -0.05f}.Normalized()), 0.0f, 1e-3f);
    }
    // Beside the terrain, or from below it, nothing is hit.
    EXPECT_FALSE(Physics::Raycast({60, 100, 0}, Vector3::down()));
    EXPECT_FALSE(Physics::Raycast({0, -20, 0}, Vector3::up()));
}

TEST_F(TerrainPhysics, RaysMeetTheSameSurfaceAsSampleHeightOnHills) {
    Terrain* terrain = DeclareTerrain({0, 0, 0}, {{"heightmapResolution", 33},
                                                  {"size", Vector3{64, 30, 64}},
                                                  {"baseHeight", 10.0f},
                                                  {"hillHeight", 8.0f},
                                                  {"hillSpacing", 9.0f}});
    int checked = 0;
    for (float x = 0.3f; x < 64.0f; x += 3.7f) {
        for (float z = 0.6f; z < 64.0f; z += 4.1f) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 50, z}, Vector3::down(), hit));
            ASSERT_NEAR(hit.point.y, terrain->SampleHeight({x, 0, z}), 1e-3f) << x << ", " << z;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

TEST_F(TerrainPhysics, GrazingRaysStopAtTheFirstGroundTheyMeetAndAfterAnEditAtTheNewGround) {
    Terrain* terrain = DeclareTerrain({-10, 0, 20}, {{"heightmapResolution", 129},
                                                     {"size", Vector3{256, 40, 256}},
                                                     {"baseHeight", 10.0f},
                                                     {"hillHeight", 8.0f},
                                                     {"hillSpacing", 30.0f}});
    TerrainData& data = *terrain->terrainData;
    auto surface = [&](const Vector3& p) { return data.SampleSurface(p.x + 10.0f, p.z - 20.0f); };
    // Marches the ray in 5 cm steps: above the ground all the way to the hit (or its end).
    auto check = [&](const Vector3& from, const Vector3& dir, float length) -> bool {
        RaycastHit hit;
        bool hits = Physics::Raycast(from, dir, hit, length);
        float end = hits ? hit.distance : length;
        for (float t = 0.0f; t < end - 0.05f; t += 0.05f) {
            Vector3 p = from + dir * t;
            if (p.x < -10 || p.x > 246 || p.z < 20 || p.z > 276) continue;
            if (p.y < surface(p) - 2e-3f) {
                ADD_FAILURE() << "passed under the ground at " << t << " of " << end;
                break;
            }
        }
        if (hits) {
            EXPECT_NEAR(hit.point.y, surface(hit.point), 2e-3f);
        }
        return hits;
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 40; ++i) {
        float a = 0.37f * static_cast<float>(i);
        Vector3 from{-10.0f + 3.0f * static_cast<float>(i), 22.0f + 0.5f * static_cast<float>(i % 7), 20.5f};
        Vector3 dir =
            Vector3{std::sin(a) * 0.3f, -0.012f - 0.004f * static_cast<float>(i % 5), 1.0f}.Normalized();
        (check(from, dir, 300.0f) ? hits : misses) += 1;
    }
    EXPECT_GT(hits, 5);
    EXPECT_GT(misses, 5);

    // A wall raised across the path of a ray that passed over everything stops it.
    Vector3 from{100.3f, 30.0f, 21.0f}, dir = Vector3{0.0f, -0.02f, 1.0f}.Normalized();
    ASSERT_FALSE(check(from, dir, 250.0f));
    data.SetHeights(40, 90, TerrainData::Block(3, std::vector<float>(20, 0.99f)));
    EXPECT_TRUE(check(from, dir, 250.0f));
}

// A ray along (or all but along) a line of the height field's grid ends with the right answer: a
// follow camera straight behind a machine standing on such a line casts them every frame.
TEST_F(TerrainPhysics, RaysAlongTheGridLinesEnd) {
    DeclareTerrain({-100, 0, -100}, {{"heightmapResolution", 257}, {"size", Vector3{200, 20, 200}}});
    struct Case {
        Vector3 from, to;
        bool hits;
    };
    const Case cases[] = {
        {{0, 1, -40}, {0, 5, -51}, false},            // on the line x = 0, rising
        {{0, 5, -51}, {0, -1, -40}, true},            // on the line x = 0, falling into the ground
        {{10, 1, 0}, {-3, 4, 0}, false},              // on the line z = 0
        {{0.78125f, 3, 5}, {0.78125f, -2, 9}, true},  // on the next line
        // All but on x = 0, where the squares meet: a run of -2.3e-21 across the edge once put the
        // edge 1.7e8 m behind the start, and the ground test walked that far.
        {{-4.05988502e-13f, 0.991532683f, -40}, {-4.05988502e-13f - 2.7e-20f, 4.99f, -51}, false},
    };
    for (const Case& c : cases) {
        Vector3 line = c.to - c.from;
        EXPECT_EQ(Physics::Raycast(c.from, line.Normalized(), line.Magnitude()), c.hits)
            << c.from.x << "," << c.from.z << " to " << c.to.x << "," << c.to.z;
    }
}

TEST_F(TerrainPhysics, AnEditIsSeenByTheNextRayInTheSameFrame) {
    Terrain* terrain = DeclareTerrain({0, 0, 0}, {{"heightmapResolution", 33},
                                                  {"size", Vector3{32, 10, 32}},
                                                  {"baseHeight", 1.0f}});
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 20, 10}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);
    // Raise a 4x4 block of samples (1 m apart) around (10, 10) to 5 m.
    terrain->terrainData->SetHeights(9, 9, TerrainData::Block(4, std::vector<float>(4, 0.5f)));
    ASSERT_TRUE(Physics::Raycast({10, 20, 10}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 15.0f, 1e-4f);
    EXPECT_EQ(terrain->terrainData->DirtyRects(), (std::vector<HeightRect>{{9, 9, 4, 4}}));
}

TEST_F(TerrainPhysics, ASleepingBodyWakesWhenTheGroundUnderItChanges) {
    Terrain* terrain = DeclareTerrain({0, 0, 0}, {{"heightmapResolution", 33},
                                                  {"size", Vector3{32, 10, 32}},
                                                  {"baseHeight", 5.0f}});
    GameObject* crate = Box("Crate", {10, 5.52f, 10}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    GameObject* other = Box("Other", {25, 5.52f, 25}, {1, 1, 1}, Body::Dynamic, false, nullptr, true);
    Rigidbody* rb = crate->GetComponent<Rigidbody>();
    // Boxes resting on the height field's triangles keep a little contact jitter, so they are put
    // to sleep by hand once settled.
    world.Simulate(2.0);
    rb->Sleep();
    other->GetComponent<Rigidbody>()->Sleep();
    ASSERT_TRUE(rb->IsSleeping());
    ASSERT_TRUE(other->GetComponent<Rigidbody>()->IsSleeping());
    world.Simulate(0.5);
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(crate->transform()->position().y, 5.5f, 0.02f);

    // Dig a pit 2 m deep under the crate only.
    terrain->terrainData->SetHeights(8, 8, TerrainData::Block(5, std::vector<float>(5, 0.3f)));
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_TRUE(other->GetComponent<Rigidbody>()->IsSleeping());
    world.Simulate(1.5);
    EXPECT_NEAR(crate->transform()->position().y, 3.5f, 0.05f);
    EXPECT_NEAR(other->transform()->position().y, 5.5f, 0.02f);
}

TEST_F(TerrainPhysics, ACarriedTriggerMeetsTheGroundWhereItsLowestPointReachesIt) {
    DeclareTerrain({-50, 0, -50},
                   {{"heightmapResolution", 101}, {"size", Vector3{100, 40, 100}}, {"baseHeight", 5.0f}});
    struct Case {
        const char* name;
        float size;  ///< box edge, metres
        float roll;  ///< degrees about z
    };
    const Case cases[] = {
        {"2 m", 2, 0}, {"10 m", 10, 0}, {"40 m", 40, 0}, {"10 m, rolled 20 degrees", 10, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* carrier =
            Box("Lifter", {3.3f, 40.0f, -2.1f}, {c.size, c.size, c.size}, Body::Kinematic, true);
        carrier->transform()->SetRotation(Quaternion::Euler(0, 0, c.roll));
        float rad = c.roll * Mathf::Deg2Rad;
        // The box centre's height when its lowest corner reaches the ground at 5 m.
        float touchAt = 5.0f + 0.5f * c.size * (std::cos(rad) + std::sin(rad));
        FixedSteps(1);
        float entered = 0.0f, left = 0.0f;
        for (float y = touchAt + 0.1f; y > touchAt - 0.1f && entered == 0.0f; y -= 0.01f) {
            carrier->transform()->SetPosition({3.3f, y, -2.1f});
            FixedSteps(1);
            if (LogOf(carrier).Count("enter")) entered = y;
        }
        for (float y = touchAt - 0.1f; y < touchAt + 0.1f && left == 0.0f; y += 0.01f) {
            carrier->transform()->SetPosition({3.3f, y, -2.1f});
            FixedSteps(1);
            if (LogOf(carrier).Count("exit")) left = y;
        }
        EXPECT_NEAR(entered, touchAt, 0.03f);
        EXPECT_NEAR(left, touchAt, 0.03f);
        EXPECT_EQ(LogOf(carrier).Count("enter"), 1);
        Object::DestroyImmediate(carrier);
    }
}

TEST_F(TerrainPhysics, AResolutionChangeRebuildsTheHeightField) {
    Terrain* terrain = DeclareTerrain({0, 0, 0}, {{"heightmapResolution", 17}, {"size", Vector3{16, 10, 16}}});
    world.Step();
    TerrainData& data = *terrain->terrainData;
    data.SetHeightmapResolution(9);
    std::vector<float> heights(81, 0.2f);
    data.SetHeights(0, 0, 9, 9, heights.data());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({15.5f, 20, 15.5f}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    world.Step(3);
}

}  // namespace
}  // namespace gw::test
