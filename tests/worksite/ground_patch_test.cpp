#include "worksite/ground_patch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/package_support.h"

namespace gw::test {
namespace {

using GroundPatches = PackageFixture;

constexpr int kDirt = static_cast<int>(TerrainLayer::Dirt);
constexpr int kGravel = static_cast<int>(TerrainLayer::Gravel);

/// Ground of 100 m with a sample every metre, its corner at (-50, -50).
Terrain* Site(PackageFixture& f) {
    return f.Ground({-50, 0, -50}, {100, 10, 100}, {}, 0.0f, 101);
}

GroundPatch* Patch(PackageFixture& f, const char* layer, Vector3 at, Vector2 size, float border) {
    GameObject* go = GameObject::Create("Patch");
    go->transform()->SetPosition(at);
    auto* patch = go->AddComponent<GroundPatch>();
    patch->layer = layer;
    patch->size = size;
    patch->border = border;
    f.world.Step();  // Start paints
    return patch;
}

/// The weights at the sample under world (x, z).
std::array<float, TerrainData::kLayerCount> At(Terrain* t, int x, int z) {
    return t->EnsureData()->GetLayerWeights(x + 50, z + 50);
}

TEST_F(GroundPatches, PaintTheirRectangleWithASofterRimAndLeaveTheRestGrass) {
    Terrain* ground = Site(*this);
    Patch(*this, "dirt", {10, 0, -20}, {10, 6}, 2.0f);
    EXPECT_NEAR(At(ground, 10, -20)[kDirt], 0.88f, 0.01f);  // the rim at half weight, then the patch over it
    EXPECT_NEAR(At(ground, 14, -22)[kDirt], 0.88f, 0.01f);  // just inside a corner
    EXPECT_NEAR(At(ground, 16, -20)[kDirt], 0.4f, 0.02f);   // the rim along x
    EXPECT_NEAR(At(ground, 10, -24)[kDirt], 0.4f, 0.02f);   // the rim along z
    EXPECT_FLOAT_EQ(At(ground, 19, -20)[0], 1.0f);          // beyond the rim: grass
    EXPECT_FLOAT_EQ(At(ground, 10, -26)[0], 1.0f);

    // A second patch blends over the first.
    Patch(*this, "gravel", {10, 0, -20}, {2, 2}, 0.0f);
    const auto mixed = At(ground, 10, -20);
    EXPECT_NEAR(mixed[kGravel], 0.8f, 0.02f);
    EXPECT_NEAR(mixed[kDirt], 0.18f, 0.02f);
}

TEST_F(GroundPatches, ATurnedPatchPaintsAlongItsOwnAxes) {
    // A strip 2 m wide and 12 m long, turned 45 degrees, with a 1 m rim: the bend of a road.
    Terrain* ground = Site(*this);
    GameObject* go = GameObject::Create("Strip");
    go->transform()->SetEulerAngles({0, 45, 0});
    auto* strip = go->AddComponent<GroundPatch>();
    strip->size = {2, 12};
    strip->border = 1.0f;
    world.Step();
    const Vector3 f = go->transform()->forward(), r = go->transform()->right();
    const auto sample = [&](Vector3 v) {
        return At(ground, static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.z)));
    };
    EXPECT_NEAR(sample(f * 4)[kDirt], 0.88f, 0.01f);    // along the strip, 4.2 m out
    EXPECT_NEAR(sample(f * -5)[kDirt], 0.88f, 0.01f);   // and the other way
    EXPECT_NEAR(sample(r * 1.5f)[kDirt], 0.4f, 0.02f);  // its rim, 1.4 m to the side
    EXPECT_FLOAT_EQ(sample(r * 3)[0], 1.0f);            // beyond the rim
    // Where an unturned strip would lie: 5 m along the world z is outside the turned one.
    EXPECT_FLOAT_EQ(At(ground, 0, 5)[0], 1.0f);
    EXPECT_FLOAT_EQ(At(ground, 0, -5)[0], 1.0f);
}

TEST_F(GroundPatches, AnUnknownLayerPaintsNothing) {
    Terrain* ground = Site(*this);
    Patch(*this, "lava", {0, 0, 0}, {10, 10}, 2.0f);
    EXPECT_EQ(ground->EnsureData()->layerMap(), nullptr);
    EXPECT_FALSE(TerrainLayerNamed("Dirt"));  // names are lower case, as in scene files
    EXPECT_EQ(TerrainLayerNamed("asphalt"), TerrainLayer::Asphalt);
}

}  // namespace
}  // namespace gw::test
