#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/immediate_ui.h"
#include "platform/ui/ui_types.h"

namespace gw {

class Behaviour;
class Canvas;
class Graphic;
class OnScreenJoystick;
class Selectable;

/// One graphic to draw, in draw order.
struct UiDrawItem {
    Graphic* graphic = nullptr;  ///< an Image or a Text (dynamic_cast to read its own fields)
    Canvas* canvas = nullptr;    ///< the root canvas it is drawn on
    Rect screenRect;             ///< pixels from the bottom left
    /// The colour to draw: the graphic's colour times its control's tint, alpha also times its state
    /// alpha and every CanvasGroup alpha above it. An item with alpha 0 draws nothing.
    Color color;
    float scaleFactor = 1.0f;    ///< pixels per canvas unit (a Text's fontSize is in canvas units)
    bool blocksRaycasts = true;  ///< the CanvasGroups above let it take the pointer
    bool interactable = true;    ///< the CanvasGroups above let its controls take input
    /// Under an enabled RectMask: only the part inside `clipRect` (pixels) is drawn and hit.
    bool clipped = false;
    Rect clipRect;
    /// Whether a screen point lies in the drawn part (inside the clip).
    bool Shows(Vector2 point) const { return !clipped || clipRect.Contains(point); }
};

/// The UI's part in the frame, adopted by the engine the first time a canvas, control, event system
/// or immediate-mode callback appears. It knows the enabled canvases and controls, and:
///  - right after the frame's input is latched (Input's latch listener, before every FixedUpdate
///    and Update of the frame): routes the pointer through EventSystem::current, publishes the
///    on-screen joysticks' axes, and refreshes every control's colours;
///  - at the end of the frame (after LateUpdate and the deferred work): runs the immediate-mode
///    callbacks, whose items the frontend then draws.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The running engine's UI system, or null (no engine, or no UI so far).
    static UiSystem* Find();
    /// The running engine's UI system, adopted on first use.
    static UiSystem& Ensure();

    void EndOfFrame() override;

    /// Root canvases (enabled, active) in draw order: by sortingOrder, then hierarchy order (the
    /// active scene's roots before the surviving ones).
    std::vector<Canvas*> RootCanvases() const;
    /// Everything to draw this frame, back to front: each root canvas in order, its subtree depth
    /// first (a parent before its children, earlier siblings before later ones, an object's graphics
    /// in component order). Inactive objects, disabled graphics and subtrees of disabled nested
    /// canvases are left out. Draw ImmediateItems() after these.
    std::vector<UiDrawItem> DrawList() const;

    /// The immediate-mode items recorded this frame, in order.
    const std::vector<ImmediateItem>& ImmediateItems() const { return m_immediate; }
    /// True when an immediate-mode box or button drawn last frame covers the point.
    bool ImmediateBlocks(Vector2 screenPoint) const;

    // Used by the UI components.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddSelectable(Selectable* selectable);
    void RemoveSelectable(Selectable* selectable);
    void AddJoystick(OnScreenJoystick* joystick);
    void RemoveJoystick(OnScreenJoystick* joystick);
    void RegisterGui(Behaviour* owner, std::function<void()> onGui);
    void UnregisterGui(Behaviour* owner);
    void AddImmediate(ImmediateItem item) { m_immediate.push_back(std::move(item)); }
    /// Where the current (or just released) press began; false when there is none.
    bool ImmediatePressStart(Vector2& out) const;

    /// What runs right after input is latched (also callable by hand in tools).
    void AfterInputLatched();

private:
    struct GuiCallback {
        Ref<Behaviour> owner;
        std::function<void()> onGui;
    };

    int m_latchListener = 0;
    std::vector<Canvas*> m_canvases;
    std::vector<Selectable*> m_selectables;
    std::vector<OnScreenJoystick*> m_joysticks;
    std::vector<GuiCallback> m_gui;
    std::vector<ImmediateItem> m_immediate;
    std::vector<ImmediateItem> m_immediateOnScreen;
    Vector2 m_pressStart{};
    bool m_pressValid = false;
};

}  // namespace gw
