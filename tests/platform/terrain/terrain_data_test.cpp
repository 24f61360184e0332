#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/terrain/terrain_data.h"

namespace gw {
namespace {

std::unique_ptr<TerrainData> Flat(int resolution, float height = 0.0f) {
    auto data = std::make_unique<TerrainData>();
    data->SetHeightmapResolution(resolution);
    std::vector<float> all(static_cast<std::size_t>(resolution) * resolution, height);
    data->SetHeights(0, 0, resolution, resolution, all.data());
    data->TakeDirtyRects();
    return data;
}

TEST(TerrainDataBlocks, BlocksAreRowsOfZThenColumnsOfX) {
    auto data = Flat(9);
    data->SetSize({80, 10, 80});
    // Two rows (z = 3, 4) of three columns (x = 2..4).
    data->SetHeights(2, 3, {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}});
    EXPECT_FLOAT_EQ(data->heights()[3 * 9 + 4], 0.3f);
    EXPECT_FLOAT_EQ(data->heights()[4 * 9 + 2], 0.4f);
    EXPECT_FLOAT_EQ(data->GetHeight(3, 4), 5.0f);  // metres
    TerrainData::Block back = data->GetHeights(2, 3, 3, 2);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(back[1], (std::vector<float>{0.4f, 0.5f, 0.6f}));
    // Clipped at the edge; values clamped to 0..1.
    data->SetHeights(8, 8, {{2.0f, 2.0f}, {2.0f, 2.0f}});
    EXPECT_FLOAT_EQ(data->GetHeight(8, 8), 10.0f);
    EXPECT_EQ(data->GetHeights(7, 7, 5, 5).size(), 2u);
    EXPECT_EQ(data->GetHeights(7, 7, 5, 5)[0].size(), 2u);
}

struct DirtyCase {
    const char* name;
    int xBase, yBase;
    TerrainData::Block block;
    std::vector<HeightRect> expected;
};

TEST(TerrainDataDirty, EachWriteRecordsExactlyTheSamplesItChanged) {
    const DirtyCase cases[] = {
        {"one sample of a 4x4 stamp", 10, 20,
         {{0, 0, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         {{12, 21, 1, 1}}},
        {"two far corners", 10, 20, {{0.2f, 0, 0}, {0, 0, 0}, {0, 0, 0.7f}}, {{10, 20, 3, 3}}},
        {"same values", 10, 20, {{0, 0}, {0, 0}}, {}},
        {"clamped to what is there", 0, 0, {{-1.0f, -0.5f}}, {}},
        {"clipped at the edge", 32, 32, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{32, 32, 1, 1}}},
    };
    for (const DirtyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Flat(33);
        std::uint64_t revision = data->revision();
        data->SetHeights(c.xBase, c.yBase, c.block);
        EXPECT_EQ(data->DirtyRects(), c.expected);
        EXPECT_EQ(data->revision(), revision + (c.expected.empty() ? 0 : 1));
        EXPECT_EQ(data->TakeDirtyRects(), c.expected);
        EXPECT_TRUE(data->DirtyRects().empty());
    }
}

TEST(TerrainDataDirty, AFullWriteOfTheSameHeightsRecordsNothing) {
    auto data = Flat(513, 0.25f);
    std::vector<float> same(513 * 513, 0.25f);
    data->SetHeights(0, 0, 513, 513, same.data());
    EXPECT_TRUE(data->DirtyRects().empty());
    same[100 * 513 + 200] = 0.5f;
    data->SetHeights(0, 0, 513, 513, same.data());
    EXPECT_EQ(data->DirtyRects(), (std::vector<HeightRect>{{200, 100, 1, 1}}));
}

TEST(TerrainDataDirty, DelayedWritesChangeAtOnceAndLeaveTheRefreshPending) {
    auto data = Flat(17);
    data->SetHeightsDelayLOD(3, 3, {{0.5f}});
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(3, 3), 0.5f);
    EXPECT_TRUE(data->lodRefreshPending());
    EXPECT_EQ(data->DirtyRects(), (std::vector<HeightRect>{{3, 3, 1, 1}}));
    data->ClearLodRefreshPending();
    data->SetHeights(4, 4, {{0.5f}});
    EXPECT_FALSE(data->lodRefreshPending());
}

TEST(TerrainDataDirty, ManyWritesPileIntoOneCoveringRectangle) {
    auto data = Flat(129);
    for (int i = 0; i <= TerrainData::kMaxDirtyRects; ++i) data->SetHeights(i, 2 * i, {{0.5f}});
    ASSERT_EQ(data->DirtyRects().size(), 1u);
    int n = TerrainData::kMaxDirtyRects;
    EXPECT_EQ(data->DirtyRects()[0], (HeightRect{0, 0, n + 1, 2 * n + 1}));
}

TEST(TerrainDataSampling, InterpolationSteepnessAndTheCollisionSurface) {
    auto data = Flat(3);
    data->SetSize({2, 10, 2});
    // Sample (1, 0) raised: one cell's corner up.
    data->SetHeights(1, 0, {{0.4f}});
    // Bilinear: a quarter of the raised corner at the centre of cell (0, 0).
    EXPECT_NEAR(data->GetInterpolatedHeight(0.25f, 0.25f), 1.0f, 1e-5f);
    // The collision surface splits the cell along (x+1, z)..(x, z+1): at the centre it is the
    // diagonal's mean.
    EXPECT_NEAR(data->SampleSurface(0.5f, 0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(data->SampleSurface(0.25f, 0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(data->SampleSurface(0.75f, 0.75f), 2.0f * 0.5f, 1e-5f);

    auto slope = Flat(5);
    slope->SetSize({4, 4, 4});
    std::vector<float> ramp(25);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) ramp[z * 5 + x] = 0.25f * static_cast<float>(x);
    slope->SetHeights(0, 0, 5, 5, ramp.data());
    EXPECT_NEAR(slope->GetSteepness(0.5f, 0.5f), 45.0f, 1e-3f);
    EXPECT_NEAR(slope->GetSteepness(0.0f, 0.0f), 45.0f, 1e-3f);
    EXPECT_NEAR(Flat(5)->GetSteepness(0.5f, 0.5f), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace gw
