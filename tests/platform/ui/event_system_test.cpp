/*
 * Drives a simulated pointer over a small canvas scene and checks which control receives it. One
 * table changes the scene around a single button and compares the answer of ProbeClick with a real
 * press and release. The Pointer tests then follow one button through drags, tints, stacking order
 * and a throwing handler, and a second table checks hits on the transparent parts of an image.
 * Press and ReleaseAt each run one frame, so an expectation placed after them sees the state that
 * frame left behind.
 */
#include <functional>
#include <stdexcept>

#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

// ---------------------------------------------------------------- who gets a click

/// A button at (100, 100), 200 x 80, and whatever the case adds around it.
struct Scenery {
    // setup receives both objects because a case may alter the button itself, the canvas above it,
    // or add a sibling. The canvas is an ancestor of the button, so a group put on it reaches the
    // button too.
    GameObject* canvas;
    GameObject* button;
};

// The two expectations are separate because they can differ: in TransparentGroup the pointer still
// clicks the button while the probe reports Hidden.
struct RoutingCase {
    const char* name;
    std::function<void(UiTest&, Scenery&)> setup;
    bool clicked;       ///< a press and release at the button's centre clicks it
    ClickStatus probe;  ///< what ProbeClick reports for the button
};
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClickRouting : public UiTest, public ::testing::WithParamInterface<RoutingCase> {
public:
    // The default rectangle spans 50..350 by 50..250 and so encloses the button at 100..300 by
    // 100..180, its centre included. The Image is what catches the pointer, as
    // CoverTakesNoRaycasts shows by turning off its raycastTarget.
    static GameObject* Cover(GameObject* parent, Rect at = {50, 50, 300, 200}) {
        GameObject* panel = Element("Cover", parent, at);
        WithImage(panel, Color(0, 0, 0, 0.8f));
        return panel;
    }
    static CanvasGroup* Group(GameObject* go) { return go->AddComponent<CanvasGroup>(); }
};

const RoutingCase kRouting[] = {
    {"Plain", [](UiTest&, Scenery&) {}, true, ClickStatus::Clickable},
    {"CoveredByLaterSibling", [](UiTest&, Scenery& s) { ClickRouting::Cover(s.canvas); }, false,
     ClickStatus::Covered},
    {"EarlierSiblingIsBelow",
     [](UiTest&, Scenery& s) { ClickRouting::Cover(s.canvas)->transform()->SetAsFirstSibling(); }, true,
     ClickStatus::Clickable},
    {"CoverTakesNoRaycasts",
     [](UiTest&, Scenery& s) { ClickRouting::Cover(s.canvas)->GetComponent<Image>()->raycastTarget = false; },
     true, ClickStatus::Clickable},
    {"CoverInPassThroughGroup",
     [](UiTest&, Scenery& s) { ClickRouting::Group(ClickRouting::Cover(s.canvas))->blocksRaycasts = false; },
     true, ClickStatus::Clickable},
    {"CoverOnHigherSortingCanvas",
     [](UiTest&, Scenery&) {
         // Hierarchy order alone would put this canvas underneath, so a Covered result can only
         // come from sortingOrder.
         GameObject* top = GameObject::Create("Overlay");
         top->transform()->SetAsFirstSibling();  // earlier in the hierarchy, yet drawn on top
         top->AddComponent<Canvas>()->sortingOrder = 1;
         ClickRouting::Cover(top);
     },
     false, ClickStatus::Covered},
    {"NotInteractable", [](UiTest&, Scenery& s) { s.button->GetComponent<Button>()->interactable = false; },
     false, ClickStatus::NotInteractable},
    {"GroupNotInteractable", [](UiTest&, Scenery& s) { ClickRouting::Group(s.canvas)->interactable = false; },
     false, ClickStatus::NotInteractable},
    {"InnerGroupCannotUndoOuterLock",
     [](UiTest&, Scenery& s) {
         // The lock sits on the ancestor and the button's own group keeps its defaults. An inner
         // group that permits interaction does not lift an outer one that forbids it.
         ClickRouting::Group(s.canvas)->interactable = false;
         ClickRouting::Group(s.button);
     },
     false, ClickStatus::NotInteractable},
    {"InnerGroupCannotUndoOuterPassThrough",
     [](UiTest&, Scenery& s) {
         // With blocksRaycasts off on the canvas, the pointer passes through everything below it.
         // The probe has no separate status for this and answers NotInteractable.
         ClickRouting::Group(s.canvas)->blocksRaycasts = false;
         ClickRouting::Group(s.button);
     },
     false, ClickStatus::NotInteractable},
    {"InnerGroupIgnoresParents",
     [](UiTest&, Scenery& s) {
         // ignoreParentGroups ends the walk up the parents at the button's own group, so the lock
         // on the canvas no longer counts. Compare InnerGroupCannotUndoOuterLock, which differs
         // only in this flag.
         ClickRouting::Group(s.canvas)->interactable = false;
         ClickRouting::Group(s.button)->ignoreParentGroups = true;
     },
     true, ClickStatus::Clickable},
    {"ButtonInPassThroughGroup",
     [](UiTest&, Scenery& s) { ClickRouting::Group(s.button)->blocksRaycasts = false; }, false,
     ClickStatus::NotInteractable},
    {"LabelOnTopReachesTheButton",
     [](UiTest&, Scenery& s) {
         // The label fills the button and is drawn over it, so the raycast meets the label first.
         // The click has to climb to the parent Button, and the probe must not take a child of the
         // button for a cover.
         GameObject* label = Element("Label", s.button, {0, 0, 200, 80});
         label->AddComponent<Text>()->raycastTarget = true;
     },
     true, ClickStatus::Clickable},
    {"NoEventSystem",
     [](UiTest&, Scenery&) {
         GameObject::Find("EventSystem")->GetComponent<EventSystem>()->SetEnabled(false);
     },
     false, ClickStatus::NoEventSystem},
    {"Inactive", [](UiTest&, Scenery& s) { s.button->SetActive(false); }, false, ClickStatus::Hidden},
    {"DisabledCanvas", [](UiTest&, Scenery& s) { s.canvas->GetComponent<Canvas>()->SetEnabled(false); },
     false, ClickStatus::Hidden},
    // Invisible but still there: the pointer does not care about alpha, the script command does.
    {"TransparentGroup", [](UiTest&, Scenery& s) { ClickRouting::Group(s.button)->alpha = 0; }, true,
     ClickStatus::Hidden},
    {"OffScreen",
     [](UiTest&, Scenery& s) {
         // The click below still goes to the old centre (200, 140), where the button no longer is,
         // while the probe is asked about the button itself.
         s.button->GetComponent<RectTransform>()->anchoredPosition = {1400, 100};
     },
     false, ClickStatus::Hidden},
};

// The probe runs before the click so that it judges the scene exactly as setup left it. A refusal
// must name the control by its path, except NoEventSystem, which does not concern one control.
// Covered must also hand back the blocking object.
TEST_P(ClickRouting, DeliversTheClickOnlyToAnExposedInteractableControl) {
    int clicks = 0;
    // The button is created before setup runs, which makes a Cover added by setup a later sibling,
    // drawn above it.
    Scenery s{canvasObject, MakeButton("Play", canvasObject, {100, 100, 200, 80}, &clicks)->gameObject()};
    const Vector2 centre(200, 140);
    GetParam().setup(*this, s);

    ClickProbe probe = EventSystem::ProbeClick(s.button);
    EXPECT_EQ(probe.status, GetParam().probe) << probe.message;
    if (probe.status == ClickStatus::Clickable) {
        EXPECT_EQ(probe.screenPoint, centre);
        EXPECT_TRUE(probe.message.empty());
    } else if (probe.status != ClickStatus::NoEventSystem) {
        EXPECT_NE(probe.message.find("/Canvas/Play"), std::string::npos) << probe.message;
    }
    if (probe.status == ClickStatus::Covered) {
        ASSERT_NE(probe.blocker, nullptr);
        EXPECT_EQ(probe.blocker->name, "Cover");
    }

    Click(centre);
    EXPECT_EQ(clicks, GetParam().clicked ? 1 : 0);
}

// The case name becomes part of the test name, so each new row needs a unique one made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, ClickRouting, ::testing::ValuesIn(kRouting),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- presses, drags, states

class Pointer : public UiTest {
protected:
    // UiTest::SetUp is not called from here, so canvasObject has to exist once the base
    // constructor is done.
    void SetUp() override {
        button = MakeButton("Play", canvasObject, {100, 100, 200, 80}, &clicks);
        image = button->GetComponent<Image>();
    }
    int clicks = 0;
    Button* button = nullptr;
    Image* image = nullptr;
    // The centre of the button: 100 + 200 / 2 and 100 + 80 / 2. The point off lies outside its
    // 100..300 by 100..180.
    const Vector2 on{200, 140};
    const Vector2 off{600, 500};
};

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameControl) {
    Press(on);
    ReleaseAt(off);
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    Press(off);
    ReleaseAt(on);
    EXPECT_EQ(clicks, 0) << "pressed elsewhere";

    // Only the two ends of the gesture count; leaving the button in between does not cancel the
    // click.
    Press(on);
    MoveTo(off);
    MoveTo(on);
    ReleaseAt(on);
    EXPECT_EQ(clicks, 1) << "dragged out and back";

    // A tap shorter than a frame still clicks, once.
    PointerAt(on);
    // Both edges arrive before a single Step, so the button is already up again when the frame
    // runs. Reading only its current state would miss the tap. The second Step would expose a
    // click delivered twice: the total must go from 1 to exactly 2.
    Input::FeedPointerButton(0, true);
    Input::FeedPointerButton(0, false);
    world.Step();
    world.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointer, DragKeepsBelongingToWhereItStarted) {
    // From a control: never over free screen while it lasts, its release frame included.
    Press(on);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    MoveTo(off);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    ReleaseAt(off);
    // The press has ended, yet this frame still belongs to the UI, so game code asking now does
    // not take the release for one on free screen. One Step later the plain hover rule applies
    // again, and nothing lies under this point.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    world.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());

    // From free screen: a camera drag crossing the button stays free and does not press it.
    Press(off);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    MoveTo(on);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Crossing the button with the pointer held down does not make it the pressed control, which
    // is why the release over it gives no click.
    EXPECT_EQ(events->pressedComponent(), nullptr);
    ReleaseAt(on);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(clicks, 0);

    // No press: plain hovering.
    MoveTo(on);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

// The drawn colour is the image's own colour multiplied by the state colour, channel by channel:
// (1, 0, 0, 1) times (0.9, 0.9, 0.9, 1) gives (0.9, 0, 0, 1). A red image is used so that a tint
// replacing the colour instead of multiplying it would show in green and blue.
TEST_F(Pointer, StateColoursFollowHoverPressAndInteractable) {
    button->normalColor = Color(1, 1, 1, 1);
    button->highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    image->color = Color(1, 0, 0, 1);

    MoveTo(off);
    EXPECT_EQ(image->DrawColor(), Color(1, 0, 0, 1));
    MoveTo(on);
    EXPECT_EQ(image->DrawColor(), Color(0.9f, 0, 0, 1));
    Press(on);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    EXPECT_EQ(image->DrawColor(), Color(0.5f, 0, 0, 1));
    MoveTo(off);
    EXPECT_EQ(button->currentState(), SelectionState::Normal) << "held outside";
    ReleaseAt(off);

    // Another control's press does not highlight this one.
    int other = 0;
    MakeButton("Other", canvasObject, {400, 100, 100, 80}, &other);
    // This point is inside Other, which spans 400..500 by 100..180. Until the release the pointer
    // belongs to Other, so passing over Play leaves it Normal.
    Press({450, 140});
    MoveTo(on);
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    ReleaseAt(on);

    button->SetInteractable(false);
    // No frame runs between the call and this check, so the new state must show at once. Alpha is
    // multiplied as well: 1 times 0.5.
    EXPECT_EQ(image->DrawColor(), Color(0.5f, 0, 0, 0.5f));

    // A touch screen has no hover.
    button->SetInteractable(true);
    Input::SetMousePresent(false);
    MoveTo(on);
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
}

// All four images contain the point (200, 140). A child is drawn over its parent and a later
// sibling over an earlier one, which gives Badge, Panel, Play; Under comes last through its
// sorting order although its canvas was created last. A larger drawIndex means drawn later.
TEST_F(Pointer, RaycastAllListsTopmostFirst) {
    GameObject* panel = Element("Panel", canvasObject, {150, 120, 100, 40});
    WithImage(panel);
    GameObject* badge = Element("Badge", panel, {0, 0, 100, 40});
    WithImage(badge);
    GameObject* overlayObject = GameObject::Create("Overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = -1;  // drawn first, below everything
    WithImage(Element("Under", overlayObject, {0, 0, 1280, 720}));

    std::vector<RaycastResult> hits = events->RaycastAll(on);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Panel", "Play", "Under"}));
    EXPECT_GT(hits.front().drawIndex, hits.back().drawIndex);
}

// uv runs from 0 to 1 across the image with v growing upwards, as the star shows with its tip at v
// 0.95. When hit is false, the pointer must reach the button underneath instead.
struct HitCase {
    const char* name;
    ImageSprite sprite;
    float colourAlpha;
    float fill;
    FillMethod method;
    Vector2 uv;
    bool hit;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// CircleCorner is about 0.64 from the centre, beyond the radius of 0.5. FaintColour fails because
// its alpha of 0.3 is under the threshold of 0.5. A radial fill of 0.3 covers 108 degrees from the
// bottom: (0.1, 0.45) lies at about 83 degrees and is inside, (0.9, 0.45) at about 277 and is not.
const HitCase kHits[] = {
    {"CircleCentre", ImageSprite::Circle, 1, 1, FillMethod::Horizontal, {0.5f, 0.5f}, true},
    {"CircleCorner", ImageSprite::Circle, 1, 1, FillMethod::Horizontal, {0.05f, 0.05f}, false},
    {"RectCorner", ImageSprite::Rect, 1, 1, FillMethod::Horizontal, {0.02f, 0.02f}, true},
    {"RoundedRectCorner", ImageSprite::RoundedRect, 1, 1, FillMethod::Horizontal, {0.01f, 0.02f}, false},
    {"RoundedRectEdge", ImageSprite::RoundedRect, 1, 1, FillMethod::Horizontal, {0.01f, 0.5f}, true},
    {"DiamondCorner", ImageSprite::Diamond, 1, 1, FillMethod::Horizontal, {0.1f, 0.9f}, false},
    {"StarTip", ImageSprite::Star, 1, 1, FillMethod::Horizontal, {0.5f, 0.95f}, true},
    {"StarBetweenTips", ImageSprite::Star, 1, 1, FillMethod::Horizontal, {0.5f, 0.1f}, false},
    {"ArrowRightTip", ImageSprite::ArrowRight, 1, 1, FillMethod::Horizontal, {0.95f, 0.5f}, true},
    {"ArrowRightBesideTip", ImageSprite::ArrowRight, 1, 1, FillMethod::Horizontal, {0.95f, 0.9f}, false},
    {"FaintColour", ImageSprite::Rect, 0.3f, 1, FillMethod::Horizontal, {0.5f, 0.5f}, false},
    {"InsideHorizontalFill", ImageSprite::Rect, 1, 0.4f, FillMethod::Horizontal, {0.3f, 0.5f}, true},
    {"BeyondHorizontalFill", ImageSprite::Rect, 1, 0.4f, FillMethod::Horizontal, {0.5f, 0.5f}, false},
    // Radial from the bottom, clockwise on screen: bottom, then left, then top.
    {"InsideRadialQuarter", ImageSprite::Rect, 1, 0.3f, FillMethod::Radial360, {0.1f, 0.45f}, true},
    {"BeyondRadialQuarter", ImageSprite::Rect, 1, 0.3f, FillMethod::Radial360, {0.9f, 0.45f}, false},
};

class AlphaHitTest : public UiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(AlphaHitTest, ThresholdPassesThePointerThroughTransparentParts) {
    const HitCase& c = GetParam();
    int below = 0;
    // Below has the same rectangle as Shape and lies under it, so a click that Shape lets through
    // is counted here.
    MakeButton("Below", canvasObject, {100, 100, 200, 200}, &below);
    Image* shape =
        WithImage(Element("Shape", canvasObject, {100, 100, 200, 200}), Color(1, 1, 1, c.colourAlpha));
    shape->sprite = c.sprite;
    shape->fillAmount = c.fill;
    shape->fillMethod = c.method;
    shape->alphaHitTestMinimumThreshold = 0.5f;
    // Maps uv onto the 200 x 200 rectangle at (100, 100); StarTip's (0.5, 0.95) becomes (200,
    // 290).
    const Vector2 point(100 + 200 * c.uv.x, 100 + 200 * c.uv.y);

    std::vector<RaycastResult> hits = events->RaycastAll(point);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name, c.hit ? "Shape" : "Below");
    Click(point);
    EXPECT_EQ(below, c.hit ? 0 : 1);

    // Without a threshold the whole rectangle is hit.
    shape->alphaHitTestMinimumThreshold = 0;
    // This holds for the missed rows too, such as FaintColour or a point beyond the fill.
    EXPECT_EQ(events->RaycastAll(point).front().gameObject->name, "Shape");
}

INSTANTIATE_TEST_SUITE_P(Table, AlphaHitTest, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- frame order

/// Records, in its Update, what the UI had done by then in this frame.
class UpdateWatcher : public Behaviour {
public:
    // Update dereferences both pointers unchecked, so they must be set before the first frame
    // after the component is added. Each Update appends one entry to both vectors.
    const int* clicks = nullptr;
    EventSystem* events = nullptr;
    std::vector<int> clicksSeen;
    std::vector<bool> overUiSeen;
    void Update() override {
        clicksSeen.push_back(*clicks);
        overUiSeen.push_back(events->IsPointerOverGameObject());
    }
};

TEST_F(Pointer, GameUpdatesSeeThisFramesUiEvents) {
    // No part of the UI runs as an Update: the watcher sees the click in the release frame only if
    // the UI ran before the frame's Updates.
    GameObject* watcherObject = GameObject::Create("Watcher");
    UpdateWatcher* watcher = watcherObject->AddComponent<UpdateWatcher>();
    watcher->clicks = &clicks;
    watcher->events = events;
    // Lets the watcher run once, then drops what it recorded, so the vectors hold just the press
    // frame and the release frame.
    world.Step();
    watcher->clicksSeen.clear();
    watcher->overUiSeen.clear();

    Press(on);
    ReleaseAt(on);
    // If the UI ran after the Updates, the release frame would still see 0 and the result would be
    // {0, 0}.
    EXPECT_EQ(watcher->clicksSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(watcher->overUiSeen, (std::vector<bool>{true, true}));
}

TEST_F(Pointer, HandlerErrorsAreLoggedAndTheFrameGoesOn) {
    Log::SetEcho(false);
    // Added after the counting listener from MakeButton. The exception must stay inside the event
    // system: if it escaped, Click would throw and the test would end there.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    Click(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains("/Canvas/Play: Button.OnPointerClick failed: boom"));
    world.Step();
}

}  // namespace
}  // namespace gw::test
