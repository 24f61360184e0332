/*
 * Exercises the toggle, slider, dropdown, horizontal layout and canvas group through pointer input
 * and through methods called by name. Widget events are bound to a ValueProbe, whose recorded
 * lists show both the values passed and that unchanged values send nothing. Pointer positions are
 * plain pixels because the fixture's canvas has scale 1, so they can be worked out from the
 * rectangles given to Element. The slider and layout tests run once per table row, and the
 * dropdown tests share a fixture that places a button under the open list.
 */
#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

class Widgets : public UiTest {
protected:
    // Runs after the UiTest constructor, which has already registered ValueProbe and built the
    // canvas.
    void SetUp() override {
        GameObject* receiver = GameObject::Create("Receiver");
        probe = receiver->AddComponent<ValueProbe>();
    }
    /// Invokes a registered method by name, as a scene event or a script would.
    static void Call(Component* c, const char* method, const Value& arg) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        const MethodInfo* m = c->typeInfo()->FindMethod(method);
        ASSERT_NE(m, nullptr) << method;
        ASSERT_TRUE(m->invoke(c, arg));
    }
    ValueProbe* probe = nullptr;
};

// Covers clicks on and beside the checkmark, then the methods a scene would call, and checks after
// each stage which events arrived.
TEST_F(Widgets, ToggleFlipsOnClickAndPassesTheNewState) {
    GameObject* go = Element("Sound", canvasObject, {100, 100, 60, 60});
    WithImage(go);
    Toggle* toggle = go->AddComponent<Toggle>();
    Image* check = WithImage(Element("Checkmark", go, {10, 10, 40, 40}));
    check->sprite = ImageSprite::Check;
    toggle->graphic = check;
    // The bool method gets the new state (its written arg is a placeholder); the int one keeps its own.
    toggle->onValueChanged.bindings = {Bind(probe->gameObject(), "ValueProbe", "TakeBool", false),
                                       Bind(probe->gameObject(), "ValueProbe", "TakeInt", 7)};
    world.Step();
    EXPECT_EQ(check->stateAlpha(), 0.0f) << "off: the checkmark is hidden";

    Click({130, 130});  // the checkmark takes the hit; the toggle above it gets the click
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(check->stateAlpha(), 1.0f);
    // The toggle covers 100..160 and its checkmark 110..150, so this point hits the toggle's own
    // image.
    Click({103, 103});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(probe->bools, (std::vector<bool>{true, false}));
    // One 7 for each of the two clicks: the int method gets the written argument and not the
    // state.
    EXPECT_EQ(probe->ints, (std::vector<int>{7, 7}));

    // The toggle is off here, so this call turns it on and sends one event.
    Call(toggle, "SetIsOn", true);
    Call(toggle, "SetIsOn", true);  // unchanged: no event
    // Changes the state silently, which is why the list below gains a single true and no false.
    Call(toggle, "SetIsOnWithoutNotify", false);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(probe->bools, (std::vector<bool>{true, false, true}));
}

// The expected value is minValue plus the range times the fraction travelled along the direction.
// For OffsetRange that is -5 + 10 * 0.75 = 2.5.
struct SliderCase {
    const char* name;
    SliderDirection direction;
    float minValue, maxValue;
    bool wholeNumbers;
    Vector2 pressAt;  ///< fraction of the slider's rectangle
    float expected;
    // The fill runs from the end where the value is lowest up to the value. RightToLeft pressed at
    // 0.25 has travelled 0.75, so its fill covers 0.25..1.
    Vector2 fillAnchorMin, fillAnchorMax;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

// WholeNumbers is pressed at 0.6 of 0..4, which is 2.4 and rounds to 2; its fill then ends at 2 /
// 4 = 0.5 and not under the pointer.
const SliderCase kSliders[] = {
    {"LeftToRight", SliderDirection::LeftToRight, 0, 1, false, {0.25f, 0.5f}, 0.25f, {0, 0}, {0.25f, 1}},
    {"RightToLeft", SliderDirection::RightToLeft, 0, 1, false, {0.25f, 0.5f}, 0.75f, {0.25f, 0}, {1, 1}},
    {"BottomToTop", SliderDirection::BottomToTop, 0, 10, false, {0.5f, 0.8f}, 8.0f, {0, 0}, {1, 0.8f}},
    {"TopToBottom", SliderDirection::TopToBottom, 0, 10, false, {0.5f, 0.8f}, 2.0f, {0, 0.8f}, {1, 1}},
    {"WholeNumbers", SliderDirection::LeftToRight, 0, 4, true, {0.6f, 0.5f}, 2.0f, {0, 0}, {0.5f, 1}},
    {"OffsetRange", SliderDirection::LeftToRight, -5, 5, false, {0.75f, 0.5f}, 2.5f, {0, 0}, {0.75f, 1}},
};

class SliderInput : public Widgets, public ::testing::WithParamInterface<SliderCase> {};

// Presses once at the row's point, then drags beyond both ends without letting go.
TEST_P(SliderInput, PressAndDragSetTheValueAlongItsDirection) {
    const SliderCase& c = GetParam();
    const Rect at(200, 200, 400, 100);
    GameObject* go = Element("Volume", canvasObject, at);
    WithImage(go);
    Slider* slider = go->AddComponent<Slider>();
    slider->direction = c.direction;
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    // Starts each row from the low end, so the press is a real change and sends exactly one event.
    // It is done before the probe is bound.
    slider->SetValueWithoutNotify(c.minValue);
    GameObject* fill = GameObject::Create("Fill", go->transform());
    slider->fillRect = fill->AddComponent<RectTransform>();
    slider->fillRect->SetStretch();
    slider->onValueChanged.bindings = {Bind(probe->gameObject(), "ValueProbe", "TakeFloat", 0.0f)};
    // Turns a fraction of the slider into pixels: (0.25, 0.5) gives (300, 250). Fractions outside
    // 0..1 give points off the slider.
    auto point = [&at](Vector2 f) { return Vector2(at.x + at.width * f.x, at.y + at.height * f.y); };

    Press(point(c.pressAt));
    EXPECT_NEAR(slider->value, c.expected, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMin.x, c.fillAnchorMin.x, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMin.y, c.fillAnchorMin.y, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMax.x, c.fillAnchorMax.x, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMax.y, c.fillAnchorMax.y, 1e-4f);
    // Fatal on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(probe->floats.size(), 1u);
    EXPECT_NEAR(probe->floats[0], c.expected, 1e-4f);

    // Dragging far past the end (off the slider) clamps to the end of the range.
    MoveTo(point({-3, -3}));
    // The two moves reach opposite ends of the range, so each one changes the value. The release
    // at the same point adds nothing, which makes three events with the press.
    MoveTo(point({4, 4}));
    ReleaseAt(point({4, 4}));
    const bool towardsMax =
        c.direction == SliderDirection::LeftToRight || c.direction == SliderDirection::BottomToTop;
    // The last point is beyond the right and upper edges. That is the maximum for the two
    // directions that grow that way and the minimum for the other two. The comparison is exact
    // because a clamped value equals the limit.
    EXPECT_EQ(slider->value, towardsMax ? c.maxValue : c.minValue);
    EXPECT_EQ(probe->floats.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderInput, ::testing::ValuesIn(kSliders),
                         [](const auto& info) { return std::string(info.param.name); });

// Both calls clamp to 10, so the second finds the value unchanged and the probe holds a single
// entry.
TEST_F(Widgets, SliderSetValueClampsAndNotifiesOnlyOnChange) {
    GameObject* go = Element("Volume", canvasObject, {200, 200, 400, 100});
    WithImage(go);
    Slider* slider = go->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->onValueChanged.bindings = {Bind(probe->gameObject(), "ValueProbe", "TakeFloat", 0.0f)};
    Call(slider, "SetValue", 25.0f);
    Call(slider, "SetValue", 12.0f);
    EXPECT_EQ(slider->value, 10.0f);
    EXPECT_EQ(probe->floats, (std::vector<float>{10.0f}));
    slider->interactable = false;
    // A quarter of the way along the slider, well away from both ends, so an accepted press would
    // have moved the value.
    Press({300, 250});
    EXPECT_EQ(slider->value, 10.0f) << "not interactable";
}

// A dropdown of three options at (100, 500), 200 x 40. Its open list covers y 380..500 and the
// button behind it covers 380..460, so the second and third options lie over the button.
class DropdownTest : public Widgets {
protected:
    void SetUp() override {
        // Creates the probe that the binding below needs.
        Widgets::SetUp();
        GameObject* go = Element("Quality", canvasObject, {100, 500, 200, 40});
        WithImage(go);
        dropdown = go->AddComponent<Dropdown>();
        dropdown->options = {"Low", "Medium", "High"};
        // ItemCentre assumes this height; change both together.
        dropdown->itemHeight = 40;
        caption = Element("Caption", go, {0, 0, 200, 40})->AddComponent<Text>();
        dropdown->captionText = caption;
        dropdown->onValueChanged.bindings = {Bind(probe->gameObject(), "ValueProbe", "TakeInt", 0)};
        // A button the open list lies over.
        MakeButton("Behind", canvasObject, {100, 380, 200, 80}, &behind);
        world.Step();
    }
    /// The centre of option `i` of the open list, which hangs below the dropdown.
    static Vector2 ItemCentre(int i) { return {200, 500 - 40.0f * static_cast<float>(i) - 20}; }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    // Counts clicks that reach the button under the list.
    int behind = 0;
};

// Opens the list with a click, picks the third option, then picks it again to show that an
// unchanged choice only closes the list.
TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndClosesTheList) {
    EXPECT_EQ(caption->text, "Low");
    Click({200, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->list();
    EXPECT_EQ(list->transform()->parent(), canvasObject->transform());
    // The list is a child of the canvas and not of the dropdown, and being the last sibling puts
    // it above the button.
    EXPECT_EQ(list->transform()->GetSiblingIndex(), canvasObject->transform()->childCount() - 1)
        << "drawn on top";
    GameObject* item2 = world.engine.FindByPath("/Canvas/DropdownList/Items/Item2");
    ASSERT_NE(item2, nullptr);
    EXPECT_EQ(EventSystem::ProbeClick(item2).status, ClickStatus::Clickable);
    // The third item ends three heights below the dropdown: 500 - 3 * 40 = 380.
    ExpectRect(item2->GetComponent<RectTransform>()->GetScreenRect(), {100, 380, 200, 40});

    Click(ItemCentre(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(caption->text, "High");
    EXPECT_EQ(probe->ints, (std::vector<int>{2}));
    EXPECT_EQ(behind, 0) << "the list covered the button";
    // The dropdown reports itself closed right after the click, but the list object is looked up
    // only after another frame.
    world.Step();
    EXPECT_EQ(world.engine.FindByPath("/Canvas/DropdownList"), nullptr) << "destroyed once closed";

    // The same item again: closes without an event.
    Click({200, 520});
    Click(ItemCentre(2));
    EXPECT_EQ(probe->ints.size(), 1u);
}

TEST_F(DropdownTest, ClickOutsideClosesWithoutChoosing) {
    Click({200, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    // An empty part of the canvas, away from the dropdown, its list and the button.
    Click({900, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 0);
    EXPECT_TRUE(probe->ints.empty());
    Click({200, 420});
    EXPECT_EQ(behind, 1) << "closed: the button is reachable again";
}

// With the dropdown at y = 60 there are 60 units below it, while three items need 120. The list
// therefore starts at the dropdown's top edge, 60 + 40 = 100.
TEST_F(DropdownTest, OpensAboveWhenThereIsNoRoomBelow) {
    dropdown->GetComponent<RectTransform>()->anchoredPosition = {100, 60};
    dropdown->Show();
    ExpectRect(dropdown->list()
                   ->transform()
                   ->Find("Items")
                   ->gameObject()
                   ->GetComponent<RectTransform>()
                   ->GetScreenRect(),
               {100, 100, 200, 120});
    // Three options give indices 0..2, so 7 becomes 2.
    Call(dropdown, "SetValue", 7);
    EXPECT_EQ(dropdown->value, 2) << "clamped to the options";
}

// Padding is written left, right, top, bottom. In SpacingAndPadding the left 5 moves A to x = 105,
// and the top 8 puts its lower edge at 200 - 8 - 40 = 152.
struct LayoutCase {
    const char* name;
    TextAnchor alignment;
    float spacing;
    RectOffset padding;
    // Expanding shares the spare width equally: 600 - 300 leaves 300, so the cells are 200, 150
    // and 250 wide. With width control the children fill their cells; without it they keep their
    // size and are aligned inside them, so A starts at 100 + (200 - 100) / 2 = 150.
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<Rect> expected;  ///< screen rectangles of A, B, C (B is 0 wide when hidden)
    bool hideB = false;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// The row is at (100, 100), 600 x 100; children A 100 x 40, B 50 x 60, C 150 x 20.
const LayoutCase kLayouts[] = {
    {"UpperLeft",
     TextAnchor::UpperLeft,
     0,
     {},
     false,
     false,
     false,
     false,
     {{100, 160, 100, 40}, {200, 140, 50, 60}, {250, 180, 150, 20}}},
    {"SpacingAndPadding",
     TextAnchor::UpperLeft,
     10,
     {5, 0, 8, 0},
     false,
     false,
     false,
     false,
     {{105, 152, 100, 40}, {215, 132, 50, 60}, {275, 172, 150, 20}}},
    {"MiddleCenter",
     TextAnchor::MiddleCenter,
     10,
     {},
     false,
     false,
     false,
     false,
     {{240, 130, 100, 40}, {350, 120, 50, 60}, {410, 140, 150, 20}}},
    {"LowerRight",
     TextAnchor::LowerRight,
     0,
     {0, 20, 0, 10},
     false,
     false,
     false,
     false,
     {{380, 110, 100, 40}, {480, 110, 50, 60}, {530, 110, 150, 20}}},
    {"ExpandedAndControlled",
     TextAnchor::UpperLeft,
     0,
     {},
     true,
     true,
     true,
     true,
     {{100, 100, 200, 100}, {300, 100, 150, 100}, {450, 100, 250, 100}}},
    {"ExpandedCellsKeepChildSize",
     TextAnchor::UpperCenter,
     0,
     {},
     false,
     false,
     true,
     false,
     {{150, 160, 100, 40}, {350, 140, 50, 60}, {500, 180, 150, 20}}},
    {"InactiveChildTakesNoRoom",
     TextAnchor::UpperLeft,
     10,
     {},
     false,
     false,
     false,
     false,
     {{100, 160, 100, 40}, {}, {210, 180, 150, 20}},
     true},
};

class LayoutRow : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Reads the rectangles without stepping a frame, so the layout must already be in effect when they
// are asked for.
TEST_P(LayoutRow, PlacesActiveChildrenInOrder) {
    const LayoutCase& c = GetParam();
    GameObject* row = Element("Row", canvasObject, {100, 100, 600, 100});
    HorizontalLayoutGroup* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = c.alignment;
    layout->spacing = c.spacing;
    layout->padding = c.padding;
    layout->childControlWidth = c.controlWidth;
    layout->childControlHeight = c.controlHeight;
    layout->childForceExpandWidth = c.expandWidth;
    layout->childForceExpandHeight = c.expandHeight;
    // Their own positions are ignored under the layout.
    GameObject* a = Element("A", row, {500, 500, 100, 40});
    GameObject* b = Element("B", row, {-50, 0, 50, 60});
    GameObject* cc = Element("C", row, {0, 0, 150, 20});
    // An inactive child also drops its spacing: C starts at 100 + 100 + 10 = 210, with one gap
    // instead of two.
    if (c.hideB) b->SetActive(false);

    ExpectRect(a->GetComponent<RectTransform>()->GetScreenRect(), c.expected[0]);
    // A hidden B has only an empty placeholder in the table, so it is not compared.
    if (!c.hideB) ExpectRect(b->GetComponent<RectTransform>()->GetScreenRect(), c.expected[1]);
    ExpectRect(cc->GetComponent<RectTransform>()->GetScreenRect(), c.expected[2]);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutRow, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Nested groups multiply with the image's own alpha: 0.5 * 0.5 * 0.8 = 0.2.
TEST_F(Widgets, CanvasGroupAlphaMultipliesIntoTheDrawList) {
    GameObject* outer = Element("Outer", canvasObject, {0, 0, 400, 400});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Element("Inner", outer, {0, 0, 200, 200});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    WithImage(inner, Color(1, 1, 1, 0.8f));
    GameObject* hidden = Element("Hidden", canvasObject, {0, 0, 10, 10});
    WithImage(hidden);
    hidden->SetActive(false);

    std::vector<UiDrawItem> items = UiSystem::Find()->DrawList();
    // Outer has no image and Hidden is inactive, so only Inner's image is drawn. The check is
    // fatal because the first item is read next.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic->gameObject(), inner);
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(items[0].scaleFactor, 1.0f);
}

}  // namespace
}  // namespace gw::test
