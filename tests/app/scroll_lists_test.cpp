// The game's two scrolling lists on their own scene and prefab files: the daily-reward strip and
// the second level-button style. What the view hides cannot be pressed until a drag brings it in.

#include <string>

#include "app/app_test_support.h"
#include "app/brix_gameplay_settings.h"
#include "app/daily_rewards_handler.h"
#include "app/mode_selection_script.h"
#include "platform/core/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace gw::test {
namespace {

class ScrollLists : public AppWorld {
protected:
    /// A drag of the pointer over 20 frames, released where it ends, then a second to settle.
    void Drag(Vector2 from, Vector2 to) {
        Input::FeedPointerPosition(from);
        Input::FeedPointerButton(0, true);
        world.Step();
        for (int i = 1; i <= 20; ++i) {
            Input::FeedPointerPosition(Vector2::Lerp(from, to, i / 20.0f));
            world.Step();
        }
        Input::FeedPointerButton(0, false);
        world.Step();
        world.Simulate(1.0);
    }
    Rect ScreenRect(const std::string& path) { return Get<RectTransform>(path)->GetScreenRect(); }
};

TEST_F(ScrollLists, TheDailyStripHidesTheLastDaysUntilADragBringsThemIntoView) {
    DailyRewardsHandler::DailyRewardCheck = false;
    Clock::Set(DateTime(2024, 5, 1, 8, 0, 0));
    BRIXGameplaySettings::Instance().DailyRewards = true;
    Load("MainMenu");
    world.Step(2);
    const std::string dialogue = "/Canvas/DailyRewardDialogue/Dialogue(Clone)";
    const std::string view = dialogue + "/Window/View";
    auto day = [&](int n) { return view + "/Strip/Day" + std::to_string(n); };
    ASSERT_NE(world.engine.FindByPath(day(7)), nullptr);

    // Day 1 in the middle; days 6 and 7 lie beyond the view's right edge.
    const Rect v = ScreenRect(view);
    EXPECT_NEAR(ScreenRect(day(1)).center().x, v.center().x, 0.5f);
    EXPECT_EQ(Probe(day(1)), ClickStatus::Clickable);
    for (int n : {6, 7}) EXPECT_EQ(Probe(day(n)), ClickStatus::Hidden) << n;

    // A drag to the left, over the cells: day 7 comes into view (and day 1 leaves it).
    Drag({v.xMax() - 40, v.center().y}, {v.xMin() + 40, v.center().y});
    EXPECT_EQ(Probe(day(7)), ClickStatus::Clickable);
    EXPECT_EQ(Probe(day(1)), ClickStatus::Hidden);
    EXPECT_LE(ScreenRect(day(7)).xMax(), v.xMax() + 0.5f);
    // The strip's end stops short of the middle, as set by its bounds.
    EXPECT_GE(ScreenRect(day(7)).xMax(), v.center().x - 0.5f);
    Clock::UseSystem();
}

TEST_F(ScrollLists, TheScrollingLevelButtonsHideTheLastLevelsUntilDragged) {
    BRIXGameplaySettings& settings = BRIXGameplaySettings::Instance();
    const int style = settings.ButtonsTypeInLevelSelectionIndex;
    settings.ButtonsTypeInLevelSelectionIndex = 1;
    Prefs::SetInt("UnlockedLevelsCountTraining", 3);
    Prefs::SetInt("UnlockedLevelsCount", 6);
    Load("LevelSelection");
    Click("/Canvas/UnlockPopup/Window/OkButton");
    Get<ModeSelectionScript>("/SelectionLogic")->SelectedModeLevels(1);
    world.Simulate(0.3);
    const std::string row = "/Canvas/ConstructionPanel/ScrollView/ScrollableButtons";
    auto level = [&](int n) { return row + "/Level" + std::to_string(n); };
    EXPECT_FALSE(At("/Canvas/ConstructionPanel/SimpleButtons")->activeSelf());
    EXPECT_EQ(Probe(level(1)), ClickStatus::Clickable) << EventSystem::ProbeClick(At(level(1))).message;
    EXPECT_EQ(Probe(level(6)), ClickStatus::Hidden);

    // The drag begins on level 2's button: the row scrolls and no level is chosen.
    const Vector2 from = ScreenRect(level(2)).center();
    Drag(from, from - Vector2(500, 0));
    EXPECT_EQ(Prefs::GetInt("SelectedLevel", -1), -1);
    EXPECT_EQ(Probe(level(1)), ClickStatus::Hidden);
    ASSERT_EQ(Probe(level(6)), ClickStatus::Clickable);
    Click(level(6));
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 5);
    settings.ButtonsTypeInLevelSelectionIndex = style;
}

}  // namespace
}  // namespace gw::test
