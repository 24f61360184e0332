#include "platform/core/frame_stats.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gw::test {
namespace {

TEST(FrameStats, MedianNearestRankP99AndMaxPerSceneWithSwitchesApart) {
    FrameStats stats;
    // 1 to 100 ms in a shuffled order, a switch frame in the middle, a second scene after.
    for (int i = 0; i < 100; ++i) stats.Add("Yard", ((i * 37) % 100 + 1) / 1000.0, false);
    stats.Add("Yard", 0.5, true);
    stats.Add("Site", 0.002, false);
    stats.Add("Site", 0.004, false);
    const std::vector<FrameStats::Summary> summaries = stats.Summaries();
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0].name, "Yard");
    EXPECT_EQ(summaries[0].frames, 100);
    EXPECT_NEAR(summaries[0].medianMs, 50.5, 1e-4);  // the mean of the middle two
    EXPECT_NEAR(summaries[0].p99Ms, 99.0, 1e-4);     // the 99th of 100
    EXPECT_NEAR(summaries[0].maxMs, 100.0, 1e-4);
    EXPECT_EQ(summaries[1].name, "Site");
    EXPECT_NEAR(summaries[1].medianMs, 3.0, 1e-4);
    EXPECT_NEAR(summaries[1].p99Ms, 4.0, 1e-4);
    EXPECT_EQ(summaries[2].name, "scene-switch");
    EXPECT_EQ(summaries[2].frames, 1);

    std::ostringstream out;
    stats.Print(out);
    EXPECT_EQ(out.str(),
              "frame-stats Yard: 100 frames, median 50.5 ms, p99 99.0 ms, max 100 ms\n"
              "frame-stats Site: 2 frames, median 3.00 ms, p99 4.00 ms, max 4.00 ms\n"
              "frame-stats scene-switch: 1 frame, median 500 ms, p99 500 ms, max 500 ms\n");
}

}  // namespace
}  // namespace gw::test
