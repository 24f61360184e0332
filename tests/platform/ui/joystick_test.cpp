/*
 * Drags on-screen joysticks with the simulated pointer and checks both their own values and the
 * input axes they publish. Each stick picks one source at a time, in the order Hold, drag, keys,
 * gamepad, and the tests switch sources on and off to show which one wins. Values stay within
 * -1..1, and a stick with nothing acting on it reads 0.
 */
#include <cmath>

#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

class Joystick : public UiTest {
protected:
    /// A joystick of radius 100 centred at `centre`, publishing to the given axes.
    OnScreenJoystick* Make(const std::string& name, Vector2 centre, const std::string& h = {},
                           const std::string& v = {}) {
        // The square reaches 100 to each side of the centre, so dragging by 100 gives a full
        // deflection of 1.
        GameObject* go = Element(name, canvasObject, {centre.x - 100, centre.y - 100, 200, 200});
        WithImage(go)->sprite = ImageSprite::Circle;
        OnScreenJoystick* j = go->AddComponent<OnScreenJoystick>();
        j->horizontalAxisName = h;
        j->verticalAxisName = v;
        return j;
    }
    static void ExpectValue(const OnScreenJoystick* j, float h, float v) {
        EXPECT_NEAR(j->Horizontal(), h, 1e-4f);
        EXPECT_NEAR(j->Vertical(), v, 1e-4f);
    }
};

TEST_F(Joystick, DragGivesTheOffsetFromTheCentreWithinTheUnitCircle) {
    const Vector2 c(300, 300);
    OnScreenJoystick* stick = Make("Stick", c, "Horizontal", "Vertical");
    GameObject* knob = Element("Knob", stick->gameObject(), {0, 0, 40, 40});
    stick->handle = knob->GetComponent<RectTransform>();
    // With anchors and pivot in the middle, anchoredPosition is the knob's offset from the centre
    // of the stick, so it can be compared directly with the drag.
    stick->handle->anchorMin = stick->handle->anchorMax = stick->handle->pivot = Vector2(0.5f, 0.5f);

    Press(c);
    ExpectValue(stick, 0, 0);
    EXPECT_TRUE(stick->IsDragged());
    MoveTo(c + Vector2(100, 0));
    ExpectValue(stick, 1, 0);
    MoveTo(c + Vector2(0, -50));
    ExpectValue(stick, 0, -0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2(0, -50));
    MoveTo(c + Vector2(300, 0));
    ExpectValue(stick, 1, 0);
    // The offset is (4, 4) in units of the radius; scaled back to length 1 it becomes about
    // (0.707, 0.707). Clamping each axis by itself would give (1, 1).
    MoveTo(c + Vector2(400, 400));  // far off the joystick: still its drag, clamped to the circle
    ExpectValue(stick, std::sqrt(0.5f), std::sqrt(0.5f));
    EXPECT_TRUE(events->IsPointerOverGameObject()) << "a joystick drag never counts as free screen";
    ReleaseAt(c + Vector2(400, 400));
    ExpectValue(stick, 0, 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2(0, 0));

    // A press that begins outside does not move it.
    Press(c + Vector2(150, 0));
    MoveTo(c + Vector2(50, 0));
    ExpectValue(stick, 0, 0);
}

TEST_F(Joystick, EachJoystickHasItsOwnValues) {
    OnScreenJoystick* left = Make("Left", {200, 200}, "MoveX", "MoveY");
    OnScreenJoystick* right = Make("Right", {1000, 200}, "LookX", "LookY");
    left->leftKey = "a";
    left->rightKey = "d";
    left->downKey = "s";
    left->upKey = "w";
    right->leftKey = "left";
    right->rightKey = "right";
    right->gamepadHorizontalAxis = "Gamepad RightX";
    right->gamepadVerticalAxis = "Gamepad RightY";

    // 50 above the left stick's centre gives 50 / 100 = 0.5. The key fed next belongs to the right
    // stick alone, so neither input may leak into the other.
    Press({200, 250});
    Input::FeedKey("right", true);
    world.Step();
    ExpectValue(left, 0, 0.5f);
    ExpectValue(right, 1, 0);
    EXPECT_EQ(Input::GetAxis("MoveY"), 0.5f);
    EXPECT_EQ(Input::GetAxis("LookX"), 1.0f);
    EXPECT_EQ(Input::GetAxis("LookY"), 0.0f);

    // The drag wins over keys; released, the keys show.
    Input::FeedKey("a", true);
    Input::FeedKey("w", true);
    world.Step();
    ExpectValue(left, 0, 0.5f);
    ReleaseAt({200, 250});
    ExpectValue(left, -1, 1);  // keys give each axis in full

    // Keys win over the gamepad; the gamepad's dead zone reads as 0.
    Input::FeedKey("right", false);
    Input::SetAxis("Gamepad RightX", -0.6f);
    // 0.1 falls in the dead zone and reads as 0, while -0.6 on the other axis passes through
    // unscaled. The 1.7 fed later is cut to 1.
    Input::SetAxis("Gamepad RightY", 0.1f);
    world.Step();
    ExpectValue(right, -0.6f, 0);
    Input::SetAxis("Gamepad RightY", 1.7f);
    world.Step();
    ExpectValue(right, -0.6f, 1);
}

TEST_F(Joystick, HoldOverridesUntilReleasedAndPublishesAtOnce) {
    OnScreenJoystick* stick = Make("Stick", {300, 300}, "Horizontal", "Vertical");
    stick->rightKey = "d";
    // The -2 is clamped to -1. No Step follows, so the axis must be written inside the call.
    stick->Hold(0.25f, -2);
    ExpectValue(stick, 0.25f, -1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f) << "no frame needed";
    Input::FeedKey("d", true);
    Press({300, 300});
    ExpectValue(stick, 0.25f, -1);
    // Key and drag have both been active under the hold. Letting go uncovers the drag first, which
    // reads 0 at the centre, and only ending the drag lets the key give 1.
    stick->Release();
    ExpectValue(stick, 0, 0);  // the drag, at the centre
    ReleaseAt({300, 300});
    ExpectValue(stick, 1, 0);

    // The key is still down, but disabling must reset the published axis at once, or game code
    // would go on reading 1.
    stick->SetEnabled(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    ExpectValue(stick, 0, 0);
}

TEST_F(Joystick, NotPressableInANonInteractableGroup) {
    OnScreenJoystick* stick = Make("Stick", {300, 300});
    stick->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    // On a usable stick this press would read 0.5.
    Press({350, 300});
    ExpectValue(stick, 0, 0);
}

}  // namespace
}  // namespace gw::test
