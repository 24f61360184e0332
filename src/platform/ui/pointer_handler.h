#pragma once

#include "platform/core/math.h"

namespace gw {

/// One pointer event as a control receives it. Positions in screen pixels from the bottom left.
struct PointerEventData {
    int pointerId = -1;  ///< -1 the mouse (or first touch)
    Vector2 position{};
    Vector2 pressPosition{};  ///< where the press began
    Vector2 delta{};          ///< motion since the previous event of this press
};

/// Implemented by UI components that take pointer input (controls, joysticks), as a second base
/// after Behaviour (Behaviour must come first: registered fields are reached through the
/// component's address). A hit on any graphic goes to the nearest enabled handler on the graphic's object
/// or above it; a handler that does not accept the pointer swallows the press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// False while the control is not interactable (own flag, CanvasGroups).
    virtual bool AcceptsPointer() const = 0;
    /// True for a view that scrolls: a press on a control inside it that is dragged 10 pixels
    /// becomes its drag (the control's press ends without a click).
    virtual bool TakesDragFromChildren() const { return false; }
    /// The press began on this control.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    /// The pointer moved while a press that began on this control is held (wherever it is now).
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    /// The press that began on this control ended (wherever it is now).
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    /// The press that began on this control ended over it.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace gw
