/*
 * Turns a press on a screen element, held keys or gamepad axes into one two-axis value and writes
 * it to named Input axes. Pointer events and Hold only store state; Value picks the source each
 * time it is asked, and Publish sends the result out and moves the handle. OnEnable registers the
 * joystick with the UI system and OnDisable removes it, ending a drag and zeroing its axes.
 */
#include "platform/input/on_screen_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace gw {

namespace {

/// One direction held: by its action's bindings when it names one, else by its key.
bool DirectionHeld(const std::string& action, const std::string& key) {
    // A named action decides alone: if its name is unknown the direction reads as not held, and
    // the key is not tried.
    if (!action.empty()) {
        const std::optional<InputAction> bound = InputBindings::Find(action);
        return bound && InputBindings::Held(*bound);
    }
    return !key.empty() && Input::GetKey(key);
}

float KeyAxis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float PadAxis(const std::string& name, float deadZone) {
    if (name.empty()) return 0.0f;
    const float v = Mathf::Clamp(Input::GetAxis(name), -1.0f, 1.0f);
    // Values past the dead zone are not rescaled: with 0.2, an input of 0.2 gives 0 but 0.25 gives
    // 0.25.
    return std::fabs(v) <= deadZone ? 0.0f : v;
}

}  // namespace

void OnScreenJoystick::Awake() {
    if (!GetComponent<RectTransform>()) {
        Log::Error(gameObject()->Path() +
                   ": OnScreenJoystick needs a RectTransform; it takes keys and gamepad only");
    }
}

void OnScreenJoystick::OnEnable() {
    UiSystem::Ensure().AddJoystick(this);
}

void OnScreenJoystick::OnDisable() {
    m_dragging = false;
    m_drag = {};
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveJoystick(this);
    // Zeroed directly rather than through Publish, because a Hold outlasts disabling and Value
    // would still return it.
    if (!horizontalAxisName.empty()) Input::SetAxis(horizontalAxisName, 0.0f);
    if (!verticalAxisName.empty()) Input::SetAxis(verticalAxisName, 0.0f);
}

Vector2 OnScreenJoystick::DragValue(Vector2 screenPoint) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->GetScreenRect();
    const float radius = 0.5f * std::min(r.width, r.height);
    if (radius <= 0.0f) return {};
    // With a 200 by 100 rectangle the radius is 50: a point 30 right of the centre gives 0.6, one
    // 100 right gives 2, which is scaled back to 1.
    Vector2 v = (screenPoint - r.center()) / radius;
    const float m = v.Magnitude();
    return m > 1.0f ? v / m : v;
}

Vector2 OnScreenJoystick::KeyValue() const {
    return {KeyAxis(DirectionHeld(leftAction, leftKey), DirectionHeld(rightAction, rightKey)),
            KeyAxis(DirectionHeld(downAction, downKey), DirectionHeld(upAction, upKey))};
}

Vector2 OnScreenJoystick::GamepadValue() const {
    return {PadAxis(gamepadHorizontalAxis, gamepadDeadZone), PadAxis(gamepadVerticalAxis, gamepadDeadZone)};
}

Vector2 OnScreenJoystick::Value() const {
    if (m_held) return m_hold;
    if (!isActiveAndEnabled()) return {};
    if (m_dragging) return m_drag;
    const Vector2 keys = KeyValue();
    // One nonzero key axis takes over both axes; opposite keys cancel to 0, so on their own they
    // let the gamepad through.
    if (keys.x != 0.0f || keys.y != 0.0f) return keys;
    return GamepadValue();
}

void OnScreenJoystick::Hold(float h, float v) {
    m_held = true;
    m_hold = Vector2(Mathf::Clamp(h, -1.0f, 1.0f), Mathf::Clamp(v, -1.0f, 1.0f));
    Publish();
}

void OnScreenJoystick::Release() {
    m_held = false;
    m_hold = {};
    Publish();
}

void OnScreenJoystick::Publish() {
    const Vector2 v = Value();
    if (!horizontalAxisName.empty()) Input::SetAxis(horizontalAxisName, v.x);
    if (!verticalAxisName.empty()) Input::SetAxis(verticalAxisName, v.y);
    RectTransform* knob = handle.Get();
    const RectTransform* rt = GetComponent<RectTransform>();
    if (knob && rt) {
        // The local rectangle is used here, not the screen one as in DragValue, because
        // anchoredPosition is in the UI's own units.
        const Rect local = rt->rect();
        knob->anchoredPosition = v * (0.5f * std::min(local.width, local.height));
    }
}

bool OnScreenJoystick::AcceptsPointer() const {
    return isActiveAndEnabled() && CanvasGroup::StateOf(*gameObject()).interactable;
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& event) {
    m_dragging = true;
    m_drag = DragValue(event.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& event) {
    // Once OnDisable has ended a drag, later moves of the same pointer are ignored until a new
    // press.
    if (m_dragging) m_drag = DragValue(event.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& /*event*/) {
    m_dragging = false;
    m_drag = {};
}

}  // namespace gw
