#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace gw {

class RectTransform;

/// A thumb stick on the screen: a UI element (it needs a RectTransform under a canvas, and a
/// raycast-target graphic on it or below it to be pressed) yielding a horizontal and a vertical
/// value in -1..1.
///
/// Sources, first that applies:
///  1. Hold(h, v) from a script or test, until Release();
///  2. a drag that began on it: the pointer's offset from the rectangle's centre divided by its
///     radius (half the shorter side), clamped to the unit circle; 0 again when released;
///  3. its keys, each axis -1, 0 or 1: per direction the bindings of an action
///     (leftAction/rightAction/downAction/upAction, InputBindings names such as "BoomUp"), else a
///     key (leftKey/rightKey/downKey/upKey, names as Input knows them);
///  4. its gamepad axes (names the frontend feeds through Input::SetAxis, up positive), each
///     clamped to -1..1, 0 inside gamepadDeadZone.
/// Each joystick has its own values (Horizontal(), Vertical()). With an axis name set it also
/// publishes them to that Input axis every frame right after input is latched (before any Update),
/// and at once on Hold and Release; disabling it publishes 0. `handle`, when set, is moved to show
/// the value (its anchoredPosition becomes value times the radius).
class OnScreenJoystick : public Behaviour, public PointerHandler {
public:
    std::string horizontalAxisName;  ///< Input axis to publish Horizontal() to; empty: none
    std::string verticalAxisName;    ///< Input axis to publish Vertical() to; empty: none
    std::string leftKey;
    std::string rightKey;
    std::string downKey;
    std::string upKey;
    std::string leftAction;  ///< an InputBindings action name; wins over leftKey
    std::string rightAction;
    std::string downAction;
    std::string upAction;
    std::string gamepadHorizontalAxis;  ///< e.g. "Gamepad LeftX"; empty: none
    std::string gamepadVerticalAxis;    ///< e.g. "Gamepad LeftY"; empty: none
    float gamepadDeadZone = 0.2f;
    Ref<RectTransform> handle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float Horizontal() const { return Value().x; }
    float Vertical() const { return Value().y; }
    /// Both values (see the class comment for where they come from).
    Vector2 Value() const;
    /// True while a drag that began on the joystick lasts.
    bool IsDragged() const { return m_dragging; }

    /// Holds the values at (h, v), each clamped to -1..1, until Release (the `axis` script command).
    void Hold(float h, float v);
    void Release();
    bool IsHeld() const { return m_held; }

    /// Publishes the values to the named axes and moves the handle (done every frame by the UI).
    void Publish();

    bool AcceptsPointer() const override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    Vector2 DragValue(Vector2 screenPoint) const;
    Vector2 KeyValue() const;
    Vector2 GamepadValue() const;

    bool m_dragging = false;
    Vector2 m_drag{};
    bool m_held = false;
    Vector2 m_hold{};
};

}  // namespace gw
