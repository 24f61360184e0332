/*
 * Checks the immediate mode UI, where a component registers a callback that declares its labels,
 * boxes and buttons anew and learns of a click from the return value. GuiPanel is that component;
 * the tests step the world, read the collected items from UiSystem and feed the pointer. They also
 * put a canvas button under an immediate box to show which one gets the pointer first.
 */
#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

/// Draws one button from the top left corner and counts its clicks.
class GuiPanel : public Behaviour {
public:
    int clicks = 0;
    bool withBox = false;
    // The stored lambda holds this, so OnDisable has to unregister it; the items also vanish once
    // the panel is disabled.
    void OnEnable() override {
        ImmediateUI::Register(this, [this] { OnGUI(); });
    }
    void OnDisable() override { ImmediateUI::Unregister(this); }
    void OnGUI() {
        if (withBox) ImmediateUI::Box(ImmediateUI::FromTopLeft(0, 0, 400, 300), "Debug");
        ImmediateUI::Label(ImmediateUI::FromTopLeft(10, 10, 200, 30), "frame");
        if (ImmediateUI::Button(ImmediateUI::FromTopLeft(10, 50, 200, 40), "Reset")) ++clicks;
    }
};

class ImmediateMode : public UiTest {
protected:
    void SetUp() override {
        panel = GameObject::Create("Debug")->AddComponent<GuiPanel>();
        // Runs a frame so that the panel's items exist before a test reads them or presses on
        // them.
        world.Step();
    }
    GuiPanel* panel = nullptr;
    // The button spans y 630..670 from the bottom (50..90 from the top).
    const Vector2 on{100, 650};
    const Vector2 off{600, 200};
};

TEST_F(ImmediateMode, ButtonIsTrueOnceForEachClickInsideIt) {
    const std::vector<ImmediateItem>& items = UiSystem::Find()->ImmediateItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, ImmediateItem::Kind::Label);
    EXPECT_EQ(items[1].kind, ImmediateItem::Kind::Button);
    // Rectangles given from the top left are stored from the bottom: 720 - 50 - 40 = 630.
    EXPECT_EQ(items[1].rect, Rect(10, 630, 200, 40));
    EXPECT_EQ(items[1].text, "Reset");

    Press(on);
    EXPECT_TRUE(UiSystem::Find()->ImmediateItems()[1].pressed);
    EXPECT_EQ(panel->clicks, 0) << "not on the press";
    ReleaseAt(on);
    EXPECT_EQ(panel->clicks, 1);
    world.Step(3);
    EXPECT_EQ(panel->clicks, 1) << "once per click";

    Press(off);
    ReleaseAt(on);
    Press(on);
    ReleaseAt(off);
    EXPECT_EQ(panel->clicks, 1) << "press and release must both be inside";

    panel->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(UiSystem::Find()->ImmediateItems().empty());
}

TEST_F(ImmediateMode, BoxesAndButtonsTakeThePointerBeforeCanvases) {
    int canvasClicks = 0;
    // Canvas button under the immediate box, at the same place on screen.
    MakeButton("Under", canvasObject, {50, 500, 200, 100}, &canvasClicks);
    // The box covers x 0..400 and y 420..720, and with it the canvas button at 50..250 by
    // 500..600. The point (100, 550) misses the Reset button at 630..670, so it is the box itself
    // that takes the press.
    panel->withBox = true;
    world.Step();

    Press({100, 550});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    ReleaseAt({100, 550});
    EXPECT_EQ(canvasClicks, 0);
    EXPECT_EQ(EventSystem::ProbeClick(world.engine.FindByPath("/Canvas/Under")).status, ClickStatus::Covered);

    panel->withBox = false;
    world.Step(2);
    Click({100, 550});
    EXPECT_EQ(canvasClicks, 1);
}

}  // namespace
}  // namespace gw::test
