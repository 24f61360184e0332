/*
 * Shared fixture and helpers for the UI tests. UiTest builds a world with an event system and a
 * canvas, and its pointer helpers feed Input and then step the world so that widgets react as they
 * would to a player. Element and WithImage build the objects under test, while Bind and ValueProbe
 * let a test record the events a widget sends by method name. Input and the type registry are
 * shared by all tests in the process, so the fixture resets the first and registers into the
 * second before it creates components.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace gw::test {

/// Receives UI events by name, as a game component bound in a scene would.
class ValueProbe : public Behaviour {
public:
    int clicks = 0;
    // The values are kept in order of arrival, so a test can check both what was sent and how many
    // events there were.
    std::vector<bool> bools;
    std::vector<float> floats;
    std::vector<int> ints;

    void Click() { ++clicks; }
    void TakeBool(bool v) { bools.push_back(v); }
    void TakeFloat(float v) { floats.push_back(v); }
    void TakeInt(int v) { ints.push_back(v); }
};

// Called for every test, so the ValueProbe entry is added only if the registry lacks it. The names
// given here are the ones that Bind and FindMethod must use.
inline void RegisterUiTestTypes() {
    RegisterPlatformTypes();
    RegisterUiTypes();
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find<ValueProbe>()) return;
    r.Component<ValueProbe>("ValueProbe")
        .Base<Behaviour>()
        .Method("Click", &ValueProbe::Click)
        .Method("TakeBool", &ValueProbe::TakeBool)
        .Method("TakeFloat", &ValueProbe::TakeFloat)
        .Method("TakeInt", &ValueProbe::TakeInt);
}

/// A binding as a scene file would give it.
inline ActionBinding Bind(GameObject* target, std::string component, std::string method, Value arg = {}) {
    ActionBinding b;
    b.target = target;
    b.component = std::move(component);
    b.method = std::move(method);
    b.arg = std::move(arg);
    return b;
}

/// A UI object at (x, y, w, h) in its parent's units, from the parent's lower left corner.
inline GameObject* Element(const std::string& name, GameObject* parent, Rect at) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Both anchors on one point make sizeDelta the full size, and the zero pivot makes
    // anchoredPosition the lower left corner.
    rt->anchorMin = rt->anchorMax = Vector2(0, 0);
    rt->pivot = Vector2(0, 0);
    rt->anchoredPosition = at.min();
    rt->sizeDelta = at.size();
    return go;
}
inline Image* WithImage(GameObject* go, Color color = Color::white()) {
    Image* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

/// A 1280x720 screen with a canvas at scale 1 (canvas units are pixels) and an event system;
/// elements are placed by their lower left corner.
class UiTest : public ::testing::Test {
protected:
    // Types are registered before any component is added, and Input is reset before the screen
    // size is set so that nothing fed by an earlier test remains.
    UiTest() {
        RegisterUiTestTypes();
        Input::Reset();
        Input::SetScreenSize({1280, 720});
        Input::SetMousePresent(true);
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }

    /// A button with an image, counting its clicks in `clicks`.
    Button* MakeButton(const std::string& name, GameObject* parent, Rect at, int* clicks) {
        GameObject* go = Element(name, parent, at);
        WithImage(go);
        Button* b = go->AddComponent<Button>();
        // The listener keeps the pointer, so the counter must outlive the button's last click. A
        // null counter adds no listener.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Only feeds the position; the caller has to step the world for it to take effect.
    void PointerAt(Vector2 p) { Input::FeedPointerPosition(p); }
    // Position and button go in before the same step, so the press is seen at p and not where the
    // pointer was before.
    void Press(Vector2 p) {
        Input::FeedPointerPosition(p);
        Input::FeedPointerButton(0, true);
        world.Step();
    }
    void MoveTo(Vector2 p) {
        Input::FeedPointerPosition(p);
        world.Step();
    }
    void ReleaseAt(Vector2 p) {
        Input::FeedPointerPosition(p);
        Input::FeedPointerButton(0, false);
        world.Step();
    }
    // Takes two frames, one for the press and one for the release.
    void Click(Vector2 p) {
        Press(p);
        ReleaseAt(p);
    }
    static Vector2 CentreOf(GameObject* go) {
        return go->GetComponent<RectTransform>()->GetScreenRect().center();
    }

    // Declared first, so it exists before the constructor body creates objects and outlives the
    // pointers below.
    TestWorld world;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Uses non-fatal checks, so one failure still reports the other three values.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace gw::test
