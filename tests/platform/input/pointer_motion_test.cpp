// "Mouse X"/"Mouse Y" follow the pointer; a finger landing on a touch screen is no motion.

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace gw::test {
namespace {

struct Landing {
    const char* name;
    bool mousePresent;
    float landingMotionX;  ///< "Mouse X" on the frame the button goes down 300 px from the last spot
};

class PointerMotion : public ::testing::TestWithParam<Landing> {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(); }
};

TEST_P(PointerMotion, LandingCountsOnlyForAMouseAndDragsAlwaysCount) {
    Input::SetMousePresent(GetParam().mousePresent);
    Input::FeedPointerPosition({100, 100});
    Frame();
    // The previous touch ended at 100; the next one lands at 400.
    Input::FeedPointerPosition({400, 100});
    Input::FeedPointerButton(0, true);
    Frame();
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), GetParam().landingMotionX);
    // Dragging the held finger moves on from where it landed, either way.
    Input::FeedPointerPosition({420, 90});
    Frame();
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_LT(Input::GetAxis("Mouse Y"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, PointerMotion,
                         ::testing::Values(Landing{"Mouse", true, 30.0f}, Landing{"Touch", false, 0.0f}),
                         [](const ::testing::TestParamInfo<Landing>& info) { return info.param.name; });

}  // namespace
}  // namespace gw::test
