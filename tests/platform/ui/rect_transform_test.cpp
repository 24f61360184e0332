/*
 * Checks, from two tables, where a RectTransform ends up on the canvas and on the screen. The
 * first table varies anchors, pivot, size and scale inside a fixed panel while the screen stays at
 * 1280x720. The second keeps one badge pinned to the upper right corner and varies the screen size
 * and the canvas scaling mode. Each row runs as its own test on a new UiTest fixture. Neither test
 * steps a frame before reading a rectangle, so layout has to follow the fields at once.
 */
#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

// The size is the anchor span times the panel size plus sizeDelta, and the pivot lands on the
// anchor point plus anchoredPosition. For StretchedWithMargins the width is 400 - 20 = 380 and the
// pivot sits at x = 300, so the left edge is 300 - 190 = 110.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float scale = 1.0f;        ///< the element's local scale
    float parentScale = 1.0f;  ///< the panel's local scale (its pivot is its lower left corner)
    // The corner is the lower left one and the size stays positive even when mirrored: a pivot at
    // (110, 60) with scale -1 and size 50 x 20 covers 60..110 by 40..60.
    Rect expected;             ///< canvas units = pixels at 1280x720
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The panel sits at (100, 50), 400 x 200.
const PlacementCase kPlacements[] = {
    {"PinnedCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, 1, 1, {250, 120, 100, 60}},
    {"PinnedLowerLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, 1, 1, {110, 70, 50, 40}},
    {"PinnedUpperRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, 1, 1, {440, 200, 50, 40}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 1, 1, {110, 60, 380, 180}},
    {"StretchedAlongTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, 1, 1, {100, 215, 400, 30}},
    {"ScaledAboutCentrePivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {50, 20},
     2,
     1,
     {250, 130, 100, 40}},
    {"ScaledAboutCornerPivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, 2, 1, {110, 60, 100, 40}},
    {"UnderAScaledParent", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, 1, 0.5f, {105, 60, 25, 20}},
    {"MirroredByNegativeScale", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, -1, 1, {60, 40, 50, 20}},
};

class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, FollowsAnchorsPivotSizeAndScale) {
    const PlacementCase& c = GetParam();
    GameObject* panel = Element("Panel", canvasObject, {100, 50, 400, 200});
    // Element puts the panel's pivot on its lower left corner, so scaling leaves that corner at
    // (100, 50). At 0.5 an offset of (10, 20) becomes (5, 10), which gives (105, 60).
    panel->transform()->SetLocalScale({c.parentScale, c.parentScale, 1});
    GameObject* item = GameObject::Create("Item", panel->transform());
    item->transform()->SetLocalScale({c.scale, c.scale, 1});
    RectTransform* rt = item->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;

    // The fixture's canvas has scale 1, so one expected rectangle serves both canvas units and
    // pixels.
    ExpectRect(rt->GetCanvasRect(), c.expected);
    ExpectRect(rt->GetScreenRect(), c.expected);
    EXPECT_EQ(rt->canvas(), canvas);
}

// The row names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RectPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    Vector2 screen;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    float expectedScale;
    Rect expectedScreenRect;  ///< the element pinned 20 units in from the upper right corner, 100 x 50
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// A 2400x1080 screen is 1.875 times the 1280x720 reference in width and 1.5 times in height.
// Expand takes the smaller ratio, Shrink the larger, and a match of 0.5 gives sqrt(1.875 * 1.5) =
// 1.677051.
const ScreenCase kScreens[] = {
    {"Reference",
     {1280, 720},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     1,
     {1160, 650, 100, 50}},
    {"SameAspectLarger",
     {1920, 1080},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     1.5f,
     {1740, 975, 150, 75}},
    {"WidePhoneExpandKeepsHeight",
     {2400, 1080},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     1.5f,
     {2220, 975, 150, 75}},
    {"TabletExpandKeepsWidth",
     {1024, 768},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     0.8f,
     {928, 712, 80, 40}},
    {"WidePhoneShrink",
     {2400, 1080},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Shrink,
     0,
     1.875f,
     {2175, 948.75f, 187.5f, 93.75f}},
    {"MatchWidth",
     {2400, 1080},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0,
     1.875f,
     {2175, 948.75f, 187.5f, 93.75f}},
    {"MatchHalfwayIsGeometricMean",
     {2400, 1080},
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0.5f,
     1.677051f,
     {2198.7539f, 962.6064f, 167.7051f, 83.8525f}},
    {"ConstantPixelSize",
     {1280, 720},
     CanvasScaleMode::ConstantPixelSize,
     ScreenMatchMode::Expand,
     0,
     2,
     {1040, 580, 200, 100}},
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, ScalesTheLayoutToTheScreen) {
    const ScreenCase& c = GetParam();
    Input::SetScreenSize(c.screen);
    canvas->uiScaleMode = c.mode;
    canvas->screenMatchMode = c.match;
    canvas->matchWidthOrHeight = c.matchWidthOrHeight;
    // Set for every row, but only the ConstantPixelSize row expects it; the others show that it
    // has no effect when scaling with the screen.
    canvas->scaleFactor = 2;
    GameObject* badge = GameObject::Create("Badge", canvasObject->transform());
    RectTransform* rt = badge->AddComponent<RectTransform>();
    // With anchors and pivot in the upper right corner, offset and size both grow with the scale.
    // At 1.5 on 1920x1080 the left edge is 1920 - (20 + 100) * 1.5 = 1740.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(1, 1);
    rt->anchoredPosition = {-20, -20};
    rt->sizeDelta = {100, 50};

    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    ExpectRect(rt->GetScreenRect(), c.expectedScreenRect, 2e-3f);
    // The canvas spans the screen whatever the scale.
    ExpectRect(canvasObject->GetComponent<RectTransform>()->GetScreenRect(), {0, 0, c.screen.x, c.screen.y},
               2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::test
