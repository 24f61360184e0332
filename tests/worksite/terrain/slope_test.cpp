#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene_manager.h"
#include "platform/physics/physics.h"
#include "terrain_tools_fixture.h"
#include "worksite/terrain_slope.h"

namespace gw::test {
namespace {

/// A hillside on the flat test site: 20 m wide, rising 4 m over 40 m along +z from row 236 to row
/// 276 (a sample per metre), level for 10 m beyond and falling back over an 8 m shoulder.
class Slope : public TerrainSite {
protected:
    static constexpr float kRise = 4.0f / 60.0f;  ///< normalised

    TerrainSlope* Hill() {
        GameObject* go = GameObject::Create("Hill");
        go->transform()->SetPosition({ColumnX(256), 0, RowZ(256)});
        go->SetActive(false);
        auto* hill = go->AddComponent<TerrainSlope>();
        hill->terrain = terrain;
        hill->size = {20, 40};
        hill->rise = 4;
        hill->top = 10;
        hill->shoulder = 8;
        go->SetActive(true);
        return hill;
    }
    float At(int x, int z) const { return data->heights()[z * kSamples + x]; }
    /// The hill with a pit dug half way up it.
    TerrainSlope* DigOnHill() {
        TerrainSlope* hill = Hill();
        increaseterrain* bucket = Tool({ColumnX(256), GroundY() + 2, RowZ(260)}, 4);
        world.Step();
        bucket->SetEnabled(false);
        EXPECT_NE(Heights(), original);
        return hill;
    }
    /// The heights as they are now.
    std::vector<float> Heights() const { return {data->heights(), data->heights() + kSamples * kSamples}; }
};

TEST_F(Slope, TheGroundRisesAlongTheStretchAndBlendsIntoTheFlatRoundIt) {
    Hill();
    EXPECT_FLOAT_EQ(At(256, 230), kBase);                  // before the low end
    EXPECT_NEAR(At(256, 237), kBase, 0.002f);              // the rise starts gently
    EXPECT_NEAR(At(256, 256), kBase + kRise / 2, 0.002f);  // half way up
    EXPECT_NEAR(At(256, 276), kBase + kRise, 0.0001f);     // the top, and the high ground past it
    EXPECT_NEAR(At(256, 286), kBase + kRise, 0.0001f);
    EXPECT_NEAR(At(256, 290), kBase + kRise / 2, 0.002f);  // the far shoulder
    EXPECT_FLOAT_EQ(At(256, 300), kBase);
    EXPECT_NEAR(At(266, 280), kBase + kRise, 0.0001f);  // the full width, then the side shoulders
    EXPECT_NEAR(At(270, 280), kBase + kRise / 2, 0.002f);
    EXPECT_FLOAT_EQ(At(280, 280), kBase);
    EXPECT_FLOAT_EQ(At(230, 280), kBase);
    // The machines meet it: the physics height field stands as high as the drawn ground.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({ColumnX(256), 40, RowZ(280)}, Vector3::down(), hit, 60));
    EXPECT_NEAR(hit.point.y, GroundY() + 4, 0.05f);
}

TEST_F(Slope, DigsOnItAreAsDeepAsOnTheFlatAndTheRestoreReturnsTheSlopeNotTheFlat) {
    Hill();
    const std::vector<float> sloped = Heights();
    data->TakeDirtyRects();
    // The same bucket 0.5 normalised below the ground at the foot and on the high ground.
    const float depth = 0.03f - kBase;
    increaseterrain* foot = Tool({ColumnX(256), GroundY(), RowZ(200)}, 4);
    increaseterrain* high = Tool({ColumnX(256), GroundY() + 4, RowZ(280)}, 4);
    world.Step();
    foot->SetEnabled(false);
    high->SetEnabled(false);
    EXPECT_NEAR(At(256, 200) - sloped[200 * kSamples + 256], depth, 1e-5f);
    EXPECT_NEAR(At(256, 280) - sloped[280 * kSamples + 256], depth, 1e-5f);
    EXPECT_NEAR(At(257, 281) - sloped[281 * kSamples + 257], depth, 1e-5f);
    data->TakeDirtyRects();

    reset->ResetCallTerrain();
    EXPECT_EQ(Heights(), sloped);
    int area = 0;
    for (const HeightRect& r : data->TakeDirtyRects()) area += r.width * r.height;
    EXPECT_LE(area, 2 * 4 * 4);  // only the two pits are rewritten
    // Restoring again, or disabling the restore (a scene going), keeps the slope whole.
    reset->ResetCallTerrain();
    EXPECT_TRUE(data->DirtyRects().empty());
    reset->SetEnabled(false);
    EXPECT_EQ(Heights(), sloped);
}

// Whichever goes first as a level ends, the slope, the scene or the terrain's restore, the ground is
// left flat with no pit in it.
TEST_F(Slope, TheFlatGroundComesBackWhenTheSlopeGoes) {
    TerrainSlope* hill = DigOnHill();
    hill->SetEnabled(false);
    EXPECT_EQ(Heights(), original);
    EXPECT_FLOAT_EQ(reset->Lift(256, 280), 0.0f);
    // Later digs come back flat too.
    Tool({ColumnX(256), GroundY(), RowZ(280)}, 3);
    world.Step();
    reset->ResetCallTerrain();
    EXPECT_EQ(Heights(), original);
}

TEST_F(Slope, TheFlatGroundComesBackWhenTheSceneGoes) {
    std::shared_ptr<TerrainData> kept = terrain->terrainData;
    DigOnHill();
    world.scenes->builders["Next"] = [] { GameObject::Create("Empty"); };
    SceneManager::LoadScene("Next");
    world.Step(2);
    ASSERT_EQ(GameObject::Find("Hill"), nullptr);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), kept->heights()));
}

TEST_F(Slope, TheFlatGroundComesBackWhenTheRestoreGoesFirst) {
    TerrainSlope* hill = DigOnHill();
    Object::DestroyImmediate(reset);
    EXPECT_EQ(Heights(), original);
    hill->SetEnabled(false);  // nothing left to put back, and nothing breaks
    EXPECT_EQ(Heights(), original);
}

}  // namespace
}  // namespace gw::test
