/*
 * Checks the terrain's height grid and painted layer weights directly, with no scene or physics
 * running: what a write changes, what it records and how values read back. Each test starts from a
 * level grid whose setup records have been discarded, writes to it, and compares the result with
 * rectangles or heights worked out by hand. Heights and layers keep separate dirty lists. Looking
 * at a list leaves it as it is while taking it empties it, so a test has to take or clear between
 * two writes whose records it wants to tell apart.
 */
#include "platform/terrain/terrain_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace gw {
namespace {

std::unique_ptr<TerrainData> Flat(int resolution, float height = 0.0f) {
    auto data = std::make_unique<TerrainData>();
    data->SetHeightmapResolution(resolution);
    std::vector<float> all(static_cast<std::size_t>(resolution) * resolution, height);
    data->SetHeights(0, 0, resolution, resolution, all.data());
    // Drops whatever the setup recorded; otherwise a test expecting an exact list would also see
    // the initial fill.
    data->TakeDirtyRects();
    return data;
}

// The block is wider than it is deep and its values all differ, so swapping x and z anywhere shows
// up. Storage is z * resolution + x: sample (4, 3) is index 31 and holds 0.3.
TEST(TerrainDataBlocks, BlocksAreRowsOfZThenColumnsOfX) {
    auto data = Flat(9);
    data->SetSize({80, 10, 80});
    // Two rows (z = 3, 4) of three columns (x = 2..4).
    data->SetHeights(2, 3, {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}});
    EXPECT_FLOAT_EQ(data->heights()[3 * 9 + 4], 0.3f);
    EXPECT_FLOAT_EQ(data->heights()[4 * 9 + 2], 0.4f);
    // The getter takes x first, unlike the block's [z][x]: sample (3, 4) is the middle of the
    // second row, 0.5 of the 10 m height.
    EXPECT_FLOAT_EQ(data->GetHeight(3, 4), 5.0f);  // metres
    TerrainData::Block back = data->GetHeights(2, 3, 3, 2);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(back[1], (std::vector<float>{0.4f, 0.5f, 0.6f}));
    // Clipped at the edge; values clamped to 0..1.
    data->SetHeights(8, 8, {{2.0f, 2.0f}, {2.0f, 2.0f}});
    EXPECT_FLOAT_EQ(data->GetHeight(8, 8), 10.0f);
    // From 7, only samples 7 and 8 exist on a 9-wide grid, so a 5 x 5 request comes back as 2 x 2
    // rather than padded.
    EXPECT_EQ(data->GetHeights(7, 7, 5, 5).size(), 2u);
    EXPECT_EQ(data->GetHeights(7, 7, 5, 5)[0].size(), 2u);
}

// One write and the list it must leave. An empty `expected` means that no stored height changed,
// and the revision must then stand still too.
struct DirtyCase {
    const char* name;
    int xBase, yBase;
    TerrainData::Block block;
    std::vector<HeightRect> expected;
};

TEST(TerrainDataDirty, EachWriteRecordsExactlyTheSamplesItChanged) {
    // Rectangles bound the changed samples, not the block written. The stamp at (10, 20) changes
    // just its row 1, column 2, giving (12, 21, 1, 1), while two opposite corners of a 3 x 3 block
    // give the whole 3 x 3. Comparison comes after clamping, so negative heights over zero count
    // as no change.
    const DirtyCase cases[] = {
        {"one sample of a 4x4 stamp",
         10,
         20,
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
        // Read after the setup, which may have moved the counter itself; only the step made by the
        // write below matters.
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
    // Index 100 * 513 + 200 is x = 200, y = 100, so a full-grid write narrows down to that single
    // sample.
    same[100 * 513 + 200] = 0.5f;
    data->SetHeights(0, 0, 513, 513, same.data());
    EXPECT_EQ(data->DirtyRects(), (std::vector<HeightRect>{{200, 100, 1, 1}}));
}

// Delaying affects only the pending flag: the new height is readable and its rectangle recorded
// straight away.
TEST(TerrainDataDirty, DelayedWritesChangeAtOnceAndLeaveTheRefreshPending) {
    auto data = Flat(17);
    data->SetHeightsDelayLOD(3, 3, {{0.5f}});
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(3, 3), 0.5f);
    EXPECT_TRUE(data->lodRefreshPending());
    EXPECT_EQ(data->DirtyRects(), (std::vector<HeightRect>{{3, 3, 1, 1}}));
    // Without this the flag would still be set from the delayed write, and the check below could
    // not show that a plain write leaves it alone.
    data->ClearLodRefreshPending();
    data->SetHeights(4, 4, {{0.5f}});
    EXPECT_FALSE(data->lodRefreshPending());
}

/// Every sample in `samples` lies in one of the rectangles, and no rectangle reaches across the gap
/// between x < 64 and x >= 400 (two work spots far apart stay apart).
void ExpectCoveredApart(const std::vector<HeightRect>& rects,
                        const std::vector<std::pair<int, int>>& samples) {
    for (auto [x, y] : samples) {
        EXPECT_TRUE(std::any_of(
            rects.begin(), rects.end(),
            [&](const HeightRect& r) { return x >= r.x && x < r.xEnd() && y >= r.y && y < r.yEnd(); }))
            << x << "," << y;
    }
    for (const HeightRect& r : rects) EXPECT_FALSE(r.x < 64 && r.xEnd() > 400) << r.x << "+" << r.width;
}

// Writes alternate between x = 10..49 and x = 420..459, three rows further down per pair, so no
// two samples touch: i = 5 lands on (422, 16). Three times the limit forces merging, which must
// join neighbours on one side and never the two sides. With kMaxDirtyRects above 112 the last rows
// would leave the 513 grid and the coverage check would fail.
TEST(TerrainDataDirty, ScatteredWritesBeyondTheLimitStaySeparateRectangles) {
    auto data = Flat(513);
    std::vector<std::pair<int, int>> written;
    for (int i = 0; i < 3 * TerrainData::kMaxDirtyRects; ++i) {
        const int x = (i % 2 == 0 ? 10 : 420) + (i / 2) % 40;
        const int y = 10 + 3 * (i / 2);
        data->SetHeights(x, y, {{0.5f}});
        written.emplace_back(x, y);
    }
    ASSERT_EQ(data->DirtyRects().size(), static_cast<std::size_t>(TerrainData::kMaxDirtyRects));
    ExpectCoveredApart(data->DirtyRects(), written);
}

TEST(TerrainDataLayers, APaintRecordsItsOwnRectangleAndBlendsTheWeights) {
    auto data = Flat(513);
    EXPECT_EQ(data->layerMap(), nullptr);
    // Weights are indexed by layer: 0 is grass, which unpainted ground reads as 1, 2 is gravel and
    // 4 is asphalt.
    data->PaintLayer(100, 200, 16, 8, TerrainLayer::Gravel, 1.0f);
    EXPECT_EQ(data->LayerDirtyRects(), (std::vector<HeightRect>{{100, 200, 16, 8}}));
    EXPECT_TRUE(data->DirtyRects().empty());  // heights (and physics) untouched
    EXPECT_FLOAT_EQ(data->GetLayerWeights(100, 200)[2], 1.0f);
    EXPECT_FLOAT_EQ(data->GetLayerWeights(99, 200)[0], 1.0f);
    // Half asphalt over the gravel at one corner: the weights still sum to one.
    data->TakeLayerDirtyRects();
    data->PaintLayer(110, 204, 50, 50, TerrainLayer::Asphalt, 0.5f);
    EXPECT_EQ(data->TakeLayerDirtyRects(), (std::vector<HeightRect>{{110, 204, 50, 50}}));
    const auto w = data->GetLayerWeights(112, 206);
    // The tolerance is needed because weights are kept as bytes, which cannot hold exactly one
    // half.
    EXPECT_NEAR(w[2], 0.5f, 0.01f);
    EXPECT_NEAR(w[4], 0.5f, 0.01f);
    EXPECT_NEAR(w[0] + w[1] + w[2] + w[3] + w[4], 1.0f, 1e-5f);
    // Painting what is already there records nothing; grass paints the others away.
    data->PaintLayer(100, 200, 4, 4, TerrainLayer::Gravel, 1.0f);
    EXPECT_TRUE(data->LayerDirtyRects().empty());
    data->PaintLayer(0, 0, 600, 600, TerrainLayer::Grass, 1.0f);
    // Though the brush covers the whole grid, only ground that was not yet grass counts. Gravel
    // spans x 100..115, y 200..207 and asphalt x 110..159, y 204..253; together they are bounded
    // by 60 x 54 from (100, 200).
    EXPECT_EQ(data->TakeLayerDirtyRects(), (std::vector<HeightRect>{{100, 200, 60, 54}}));
    EXPECT_FLOAT_EQ(data->GetLayerWeights(112, 206)[0], 1.0f);
}

TEST(TerrainDataLayers, RawWeightsPutBackAPaintAndRecordOnlyWhatChanged) {
    auto data = Flat(513);
    // Zeros on ground never painted change nothing and allocate no map.
    const std::vector<std::uint8_t> zeros(6 * 6 * 4, 0);
    data->SetLayerWeights(10, 10, 6, 6, zeros.data());
    EXPECT_EQ(data->layerMap(), nullptr);
    EXPECT_TRUE(data->LayerDirtyRects().empty());

    // Covers the grid with a non-zero weight, so that a stray write anywhere would differ from the
    // snapshot taken next.
    data->PaintLayer(0, 0, 513, 513, TerrainLayer::Sand, 0.4f);
    std::vector<std::uint8_t> before(data->layerMap(), data->layerMap() + 513 * 513 * 4);
    // Keep a 6 x 6 block at the grid's corner, half of it outside the grid.
    std::vector<std::uint8_t> kept(6 * 6 * 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 4; ++k) {
                const int gx = 510 + x, gy = 508 + y;
                // Samples outside the grid get 99 as a marker, which would show up in the final
                // comparison if it were ever written.
                kept[(y * 6 + x) * 4 + k] = gx < 513 && gy < 513 ? before[(gy * 513 + gx) * 4 + k] : 99;
            }
    data->PaintLayer(511, 509, 2, 2, TerrainLayer::Dirt, 1.0f);
    // Discards the dirt paint's own record, and the listener is added after it too, so what
    // follows counts the restore alone.
    data->TakeLayerDirtyRects();
    int listened = 0;
    data->AddLayerChangeListener([&](const HeightRect& r) {
        ++listened;
        EXPECT_EQ(r, (HeightRect{511, 509, 2, 2}));
    });
    // The block has 3 x 5 samples inside the grid, but just the 2 x 2 painted with dirt differ
    // from what is stored, so the listener and the dirty list get that smaller rectangle.
    data->SetLayerWeights(510, 508, 6, 6, kept.data());
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(data->TakeLayerDirtyRects(), (std::vector<HeightRect>{{511, 509, 2, 2}}));
    // Everything is as before the paint; the block's part outside the grid wrote nothing (a
    // write past the last column would land in the next row's first samples).
    EXPECT_TRUE(std::equal(before.begin(), before.end(), data->layerMap()));
    data->SetLayerWeights(510, 508, 6, 6, kept.data());
    EXPECT_TRUE(data->LayerDirtyRects().empty());
}

TEST(TerrainDataLayers, ScatteredPaintsStaySeparateRectangles) {
    auto data = Flat(513);
    std::vector<std::pair<int, int>> painted;
    for (int i = 0; i < 2 * TerrainData::kMaxDirtyRects; ++i) {
        // The two spots drift towards each other, seven rows down per pair: i = 6 paints at (8,
        // 21) and i = 7 at (447, 21).
        const int x = i % 2 == 0 ? 5 + i / 2 : 450 - i / 2;
        data->PaintLayer(x, 7 * (i / 2), 2, 2, TerrainLayer::Dirt, 0.8f);
        painted.emplace_back(x, 7 * (i / 2));
    }
    ExpectCoveredApart(data->LayerDirtyRects(), painted);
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
    // Each triangle is a plane through the 4 m corner. Near (0, 0) the height is 4 * x, near (1,
    // 1) it is 4 * (1 - z), so both points give 1 m. These arguments are metres, whereas
    // GetInterpolatedHeight() takes fractions of the size.
    EXPECT_NEAR(data->SampleSurface(0.25f, 0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(data->SampleSurface(0.75f, 0.75f), 2.0f * 0.5f, 1e-5f);

    // Samples are 1 m apart and rise 0.25 of 4 m each, hence 45 degrees. The corner is checked as
    // well because it has no neighbour on one side, and halving the difference there would give a
    // gentler slope.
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
