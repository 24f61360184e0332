#include "platform/terrain/terrain_boundary.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/io/file_scene_source.h"
#include "platform/packages/package_support.h"
#include "platform/render/mesh_renderer.h"
#include "register_game_types.h"

namespace gw::test {
namespace {

using Boundary = PackageFixture;

/// A site of `size` metres with its boundary, the corner at (-size/2, 0, -size/2).
TerrainBoundary* Site(PackageFixture& f, float size, Vector2 slope = {}) {
    Terrain* ground = f.Ground({-size / 2, 0, -size / 2}, {size, 40, size}, slope, 5.0f);
    GameObject* go = GameObject::Create("SiteBoundary");
    auto* boundary = go->AddComponent<TerrainBoundary>();
    f.world.Step();  // Start builds the walls
    EXPECT_EQ(boundary->boundedTerrain(), ground);
    return boundary;
}

/// Inside the terrain's square and not under its ground.
void ExpectOnTheSite(const Transform* t, float size) {
    const Vector3 p = t->position();
    EXPECT_GT(p.x, -size / 2);
    EXPECT_LT(p.x, size / 2);
    EXPECT_GT(p.z, -size / 2);
    EXPECT_LT(p.z, size / 2);
    EXPECT_GT(p.y, PackageFixture::GroundAt(p.x, p.z) - 0.2f);
}

TEST_F(Boundary, AMachineAtFullThrottleStopsAtEveryEdge) {
    // Flat and sloped ground; the machine starts 25 m from the edge it heads for, at 70 km/h top speed.
    const struct {
        const char* name;
        float heading;
        Vector2 slope;
    } cases[] = {{"north", 0, {}},
                 {"east", 90, {}},
                 {"south", 180, {}},
                 {"west", 270, {}},
                 {"down a slope", 0, {0, -0.08f}}};
    const float size = 120.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainBoundary* boundary = Site(*this, size, c.slope);
        const Vector3 dir = Quaternion::Euler(0, c.heading, 0) * Vector3::forward();
        CarController* car = Machine(c.name, dir.x * 35.0f, dir.z * 35.0f, c.heading);
        car->maxSpeed = 70.0f;
        car->acceleration = 8.0f;
        car->StartEngine();
        world.Simulate(0.5);
        Hold("w", 8.0);
        ExpectOnTheSite(car->transform(), size);
        EXPECT_TRUE(boundary->Contains(car->transform()->position()));
        EXPECT_LT(car->speed, 5.0f);  // pushing against the wall, not driving on

        Object::DestroyImmediate(car->gameObject());
        Object::DestroyImmediate(boundary->gameObject());
        Object::DestroyImmediate(Terrain::activeTerrain->gameObject());
    }
}

TEST_F(Boundary, TheWallsFollowTheTerrainTheGameWorksOn) {
    TerrainBoundary* boundary = Site(*this, 100.0f);
    EXPECT_NEAR(boundary->innerMin().x, -50.0f + boundary->inset, 1e-3f);
    EXPECT_NEAR(boundary->innerMax().y, 50.0f - boundary->inset, 1e-3f);
    // Something dropped onto the edge from above lands on the bank's wall, not beyond it.
    EXPECT_TRUE(Physics::Raycast({-50 + boundary->inset - 0.5f, 30, 0}, Vector3::down(), 40.0f));

    // The level's terrain is hidden and another one, elsewhere, is shown.
    Terrain* first = Terrain::activeTerrain.Get();
    first->gameObject()->SetActive(false);
    FixedSteps(1);
    EXPECT_EQ(boundary->boundedTerrain(), nullptr);
    EXPECT_TRUE(boundary->gameObject()->GetComponentsInChildren<MeshRenderer>().empty());
    EXPECT_FALSE(Physics::Raycast({-50 + boundary->inset - 0.5f, 30, 0}, Vector3::down(), 40.0f));

    Terrain* second = Ground({200, 0, 0}, {60, 20, 60});
    FixedSteps(1);
    EXPECT_EQ(boundary->boundedTerrain(), second);
    EXPECT_NEAR(boundary->innerMin().x, 200.0f + boundary->inset, 1e-3f);
    EXPECT_NEAR(boundary->innerMax().y, 60.0f - boundary->inset, 1e-3f);
}

TEST_F(Boundary, ThePhysicsTestMachineStaysOnItsGround) {
    RegisterGameTypes();
    world.engine.SetSceneSource(std::make_shared<FileSceneSource>(GW_TEST_ASSETS_DIR));
    ASSERT_TRUE(world.engine.LoadSceneNow("PhysicsTest"));
    world.Step();
    ASSERT_NE(Terrain::activeTerrain.Get(), nullptr);
    GameObject* ground = Terrain::activeTerrain->gameObject();
    const Vector3 corner = ground->transform()->position();
    const Vector3 size = Terrain::activeTerrain->size;
    CarController* car = nullptr;
    for (Transform* root : world.engine.activeScene().roots()) {
        if ((car = root->gameObject()->GetComponentInChildren<CarController>())) break;
    }
    ASSERT_NE(car, nullptr);
    // Turned round to the nearest edge behind it, full throttle for long enough to cross the world.
    Transform* t = car->transform();
    t->SetRotation(Quaternion::Euler(0, 180, 0));
    car->StartEngine();
    world.Simulate(0.5);
    Hold("w", 20.0);
    const Vector3 p = t->position();
    EXPECT_GT(p.x, corner.x);
    EXPECT_LT(p.x, corner.x + size.x);
    EXPECT_GT(p.z, corner.z);
    EXPECT_LT(p.z, corner.z + size.z);
    EXPECT_GT(p.y, GroundAt(p.x, p.z) - 0.2f);
    EXPECT_LT(p.z, corner.z + 20.0f);  // it did get to the edge
}

}  // namespace
}  // namespace gw::test
