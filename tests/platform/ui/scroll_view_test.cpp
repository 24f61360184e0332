// The scroll view: its mask hides what lies outside it from drawing and from the pointer, and a
// drag (also one that begins on a button inside it) moves its content, which coasts and springs
// back within its limits.

#include <algorithm>

#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_support.h"

namespace gw::test {
namespace {

/// A 400 × 100 view at (100, 300) holding a row of eight 90-wide buttons 10 apart (790 wide).
class ScrollView : public UiTest {
protected:
    ScrollView() {
        view = Element("View", canvasObject, {100, 300, 400, 100});
        WithImage(view, Color(0, 0, 0, 0.5f));
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* row = Element("Row", view, {0, 0, 790, 100});
        row->AddComponent<HorizontalLayoutGroup>()->spacing = 10.0f;
        for (int i = 0; i < 8; ++i) {
            Button* b = MakeButton("B" + std::to_string(i), row, {0, 0, 90, 100}, &clicks[i]);
            buttons.push_back(b->gameObject());
        }
        scroll->content = row->GetComponent<RectTransform>();
        scroll->vertical = false;
        content = row->GetComponent<RectTransform>();
        world.Step();
    }
    float ContentX() const { return content->anchoredPosition.x; }
    /// A drag of the pointer over `frames` frames, then its release where it ended.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Press(from);
        for (int i = 1; i <= frames; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        ReleaseAt(to);
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> buttons;
    int clicks[8] = {};
};

TEST_F(ScrollView, WhatLiesOutsideTheMaskIsNeitherDrawnInFullNorHit) {
    // B4 spans 500..590: just outside the view's right edge (500).
    const Vector2 b4 = CentreOf(buttons[4]);
    EXPECT_EQ(EventSystem::ProbeClick(buttons[4]).status, ClickStatus::Hidden);
    EXPECT_NE(EventSystem::ProbeClick(buttons[4]).message.find("outside the mask of /Canvas/View"),
              std::string::npos);
    Click(b4);
    EXPECT_EQ(clicks[4], 0) << "a hidden child cannot be clicked";
    // B3 (400..490) shows in full and is clickable; every row item carries the view's clip.
    EXPECT_EQ(EventSystem::ProbeClick(buttons[3]).status, ClickStatus::Clickable);
    Click(CentreOf(buttons[3]));
    EXPECT_EQ(clicks[3], 1);
    int clippedItems = 0;
    for (const UiDrawItem& item : UiSystem::Find()->DrawList()) {
        if (item.graphic->gameObject() == view) {
            EXPECT_TRUE(item.clipped) << "the view's own image is inside its mask";
        }
        if (item.clipped) {
            ExpectRect(item.clipRect, {100, 300, 400, 100});
            ++clippedItems;
        }
    }
    EXPECT_EQ(clippedItems, 9);

    // Without the mask the same point reaches B4.
    view->GetComponent<RectMask>()->SetMasking(false);
    world.Step();
    Click(b4);
    EXPECT_EQ(clicks[4], 1);
}

TEST_F(ScrollView, ADragFromAButtonScrollsWithoutClickingAndBringsTheLastButtonIntoView) {
    EXPECT_EQ(EventSystem::ProbeClick(buttons[7]).status, ClickStatus::Hidden);
    // From B1 leftwards by 390 px: the row's end (790) comes within 10 px of the view's.
    Drag(CentreOf(buttons[1]), CentreOf(buttons[1]) - Vector2(390, 0), 20);
    EXPECT_EQ(clicks[1], 0) << "the press became the view's drag";
    EXPECT_TRUE(std::none_of(std::begin(clicks), std::end(clicks), [](int c) { return c != 0; }));
    EXPECT_NEAR(ContentX(), -390.0f, 40.0f) << "the content followed the pointer";
    world.Simulate(2.0);
    EXPECT_NEAR(ContentX(), -390.0f, 0.5f) << "it rests within its limits (-390)";
    EXPECT_EQ(EventSystem::ProbeClick(buttons[0]).status, ClickStatus::Hidden);
    ASSERT_EQ(EventSystem::ProbeClick(buttons[7]).status, ClickStatus::Clickable);
    Click(EventSystem::ProbeClick(buttons[7]).screenPoint);
    EXPECT_EQ(clicks[7], 1);

    // A press that moves less than 10 px is still a click.
    Press(CentreOf(buttons[5]));
    MoveTo(CentreOf(buttons[5]) + Vector2(6, 0));
    ReleaseAt(CentreOf(buttons[5]) + Vector2(6, 0));
    EXPECT_EQ(clicks[5], 1);
}

TEST_F(ScrollView, AFlingCoastsAndAnOverdragStretchesLessAndSpringsBack) {
    // A quick 100 px fling in 5 frames: the content goes on after the release, slowing down.
    Drag({300, 350}, {200, 350}, 5);
    const float released = ContentX();
    world.Simulate(0.2);
    const float coasted = ContentX();
    EXPECT_LT(coasted, released - 20.0f) << "inertia carries it on";
    world.Simulate(3.0);
    EXPECT_EQ(scroll->velocity.x, 0.0f);
    EXPECT_GE(ContentX(), -390.0f - 0.5f);

    // Dragged 300 px to the right from the start: past its limit (0) it shows less than that and
    // springs back to 0 once let go.
    content->anchoredPosition.x = 0.0f;
    world.Step();
    Press({150, 350});
    for (int i = 1; i <= 10; ++i) MoveTo({150.0f + 30.0f * i, 350});
    EXPECT_GT(ContentX(), 20.0f);
    EXPECT_LT(ContentX(), 200.0f) << "the rubber band gives less than the 300 px dragged";
    ReleaseAt({450, 350});
    world.Simulate(1.5);
    EXPECT_NEAR(ContentX(), 0.0f, 0.5f);
}

TEST_F(ScrollView, ClampedStopsAtItsLimitsAndCentreLetsEitherEndReachTheMiddle) {
    scroll->movementType = ScrollMovement::Clamped;
    Drag({450, 350}, {50, 350}, 10);  // 400 px left: 10 past the limit
    EXPECT_NEAR(ContentX(), -390.0f, 1e-3f);
    world.Simulate(1.0);
    EXPECT_NEAR(ContentX(), -390.0f, 1e-3f);

    // Centre: the row may travel until its end reaches the view's middle (300).
    scroll->bounds = ScrollBounds::Centre;
    Drag({450, 350}, {50, 350}, 10);
    EXPECT_NEAR(ContentX(), -590.0f, 1e-3f);
    Drag({110, 350}, {1000, 350}, 10);
    EXPECT_NEAR(ContentX(), 200.0f, 1e-3f) << "its start at the middle";
    world.Simulate(1.0);
    EXPECT_NEAR(ContentX(), 200.0f, 1e-3f);
}

}  // namespace
}  // namespace gw::test
