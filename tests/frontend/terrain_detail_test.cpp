#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/terrain_renderer.h"

namespace gw {
namespace {

constexpr int kSide = TerrainRenderer::kChunkCells + 1;
constexpr int kLods = TerrainRenderer::kLodCount;

struct Errors {
    float height[kLods];
    float layer[kLods];
};

Errors Measure(const std::vector<float>& heights, const std::vector<std::uint8_t>* layers = nullptr) {
    Errors e{};
    TerrainRenderer::PatternErrors(heights.data(), layers ? layers->data() : nullptr, e.height, e.layer);
    return e;
}

TEST(TerrainDetailTest, EachPatternsErrorIsHowFarItStraysFromTheSamplesItLeavesOut) {
    // A tilted plane is drawn exactly by every pattern; a pit one sample wide is missed by every
    // pattern but every sample's, by its whole depth; a trench with sloped sides bent at every 8th
    // sample (1 m deep at column 32, level ground from columns 24 and 40 on) is drawn exactly up to
    // the 8th sample's pattern, and the 16th's cuts its edges by half a metre.
    std::vector<float> tilted(kSide * kSide), narrow(kSide * kSide, 3.0f), trench(kSide * kSide);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            tilted[r * kSide + c] = 0.05f * c - 0.02f * r + 1.0f;
            trench[r * kSide + c] = 3.0f - std::max(0.0f, 1.0f - std::fabs(c - 32.0f) / 8.0f);
        }
    }
    narrow[33 * kSide + 33] = 2.0f;
    const Errors plane = Measure(tilted), pit = Measure(narrow), basin = Measure(trench);
    for (int l = 0; l < kLods; ++l) {
        SCOPED_TRACE("pattern " + std::to_string(l));
        EXPECT_NEAR(plane.height[l], 0.0f, 1e-4f);
        EXPECT_NEAR(pit.height[l], l == 0 ? 0.0f : 1.0f, 1e-4f);
        EXPECT_EQ(pit.layer[l], 0.0f) << "nothing painted";
    }
    for (int l = 1; l <= 3; ++l) EXPECT_NEAR(basin.height[l], 0.0f, 1e-4f) << "pattern " << l;
    EXPECT_NEAR(basin.height[4], 0.5f, 1e-4f);
}

TEST(TerrainDetailTest, APaintedBorderCountsAsALayerError) {
    // Gravel on one half of the chunk, its border between two samples of every pattern but the
    // finest: the patterns that skip the border blend it over their cells.
    std::vector<float> flat(kSide * kSide, 1.0f);
    std::vector<std::uint8_t> layers(kSide * kSide * 4, 0);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c <= 32; ++c) layers[(r * kSide + c) * 4 + 1] = 255;
    }
    const Errors painted = Measure(flat, &layers);
    EXPECT_EQ(painted.layer[0], 0.0f);
    for (int l = 1; l < kLods; ++l) EXPECT_GT(painted.layer[l], 0.4f) << "pattern " << l;
    // Painted all over: nothing to blur.
    std::fill(layers.begin(), layers.end(), std::uint8_t{200});
    const Errors whole = Measure(flat, &layers);
    for (int l = 0; l < kLods; ++l) EXPECT_EQ(whole.layer[l], 0.0f) << "pattern " << l;
}

TEST(TerrainDetailTest, TheStrideIsTheCoarsestWithinAPixelFromTheFinestTheDistanceAsks) {
    const float flat[kLods] = {0, 0, 0, 0, 0};
    const float bumpy[kLods] = {0, 0.002f, 0.01f, 0.1f, 0.4f};
    const float painted[kLods] = {0, 0, 0.3f, 0.5f, 0.8f};
    struct Case {
        const char* what;
        int finest;
        const float* height;
        const float* layer;
        float pixelsPerMetre;
        int stride;
    };
    const Case cases[] = {
        {"flat ground, near", 1, flat, flat, 400.0f, 16},
        {"bumps, far", 4, bumpy, flat, 5.0f, 8},                  // 0.1 m × 5 = 0.5 px; 0.4 m × 5 = 2 px
        {"bumps, near", 2, bumpy, flat, 200.0f, 2},               // the 4th sample's 0.01 m would be 2 px
        {"bumps, nearer than asked", 8, bumpy, flat, 200.0f, 8},  // never finer than the distance asks
        {"a painted border", 1, flat, painted, 1.0f, 2},
        {"the finest there is", 16, bumpy, flat, 1e6f, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerrainRenderer::StrideWithin(c.finest, c.height, c.layer, c.pixelsPerMetre), c.stride)
            << c.what;
    }
}

}  // namespace
}  // namespace gw
