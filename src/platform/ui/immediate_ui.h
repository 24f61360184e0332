#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/ui_types.h"

namespace gw {

class Behaviour;

/// One recorded immediate-mode element, for the frontend to draw.
struct ImmediateItem {
    enum class Kind { Label, Box, Button };
    Kind kind = Kind::Label;
    Rect rect;  ///< screen pixels from the bottom left
    std::string text;
    bool hovered = false;  ///< buttons: a mouse is over it
    bool pressed = false;  ///< buttons: a press that began on it is held over it
};

/// Interface drawn by code rather than built from objects (debug panels, simple overlays).
///
/// A behaviour registers a drawing callback in OnEnable and unregisters it in OnDisable:
///     void OnEnable() override { ImmediateUI::Register(this, [this] { OnGUI(); }); }
///     void OnDisable() override { ImmediateUI::Unregister(this); }
/// Every frame, after LateUpdate and the frame's deferred work, the callbacks of live, enabled
/// owners run in registration order and record items with Label, Box and Button; the frontend draws
/// them after the frame, over every canvas, in recorded order. Boxes and buttons on screen take the
/// pointer before any canvas: a press on them is "over UI" and reaches no element below.
/// Rectangles are screen pixels from the bottom left, as everywhere in the UI; FromTopLeft converts
/// from top-left coordinates.
class ImmediateUI {
public:
    /// Adds (or replaces) the drawing callback of `owner`; it runs only while the owner is alive,
    /// enabled and active. A destroyed owner's callback is dropped.
    static void Register(Behaviour* owner, std::function<void()> onGui);
    static void Unregister(Behaviour* owner);

    static void Label(const Rect& rect, std::string_view text);
    /// A panel: drawn, and blocks the pointer.
    static void Box(const Rect& rect, std::string_view text = {});
    /// True in the frame a click ends: the press began inside `rect` and is released inside it.
    static bool Button(const Rect& rect, std::string_view text);

    /// A rectangle given by its top-left corner measured from the screen's top left.
    static Rect FromTopLeft(float x, float y, float width, float height);
    /// Pixels per reference unit at the current screen size (1 at 1280x720), as a default canvas.
    static float ReferenceScale();
};

}  // namespace gw
