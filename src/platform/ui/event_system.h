#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace gw {

class GameObject;
class Graphic;

/// One UI element under a point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int drawIndex = 0;  ///< place in the frame's draw order (higher draws later, on top)
};

/// What stands in the way of clicking an element, for the `click` script command.
enum class ClickStatus {
    Clickable,
    NoEventSystem,    ///< no enabled EventSystem: nothing routes the pointer
    NotUi,            ///< no RectTransform, or under no canvas
    Hidden,           ///< inactive, under a disabled canvas, fully transparent, off screen or masked out
    NotInteractable,  ///< no control takes the click, or the control is not interactable
    Covered           ///< another element takes the pointer at the element's centre
};

struct ClickProbe {
    ClickStatus status = ClickStatus::Clickable;
    Vector2 screenPoint{};          ///< the element's centre, pixels from the bottom left
    GameObject* blocker = nullptr;  ///< Covered: the object hit at the centre
    std::string message;            ///< why it cannot be clicked (empty when clickable)
};

/// Routes the pointer to the UI, once per frame, right after the frame's input is latched (before
/// any FixedUpdate or Update; see UiSystem). One enabled EventSystem is `current`; the UI takes no
/// pointer input without one.
///
/// Routing: the topmost element under the pointer (RaycastAll) takes a press; it goes to the
/// nearest enabled PointerHandler on the element's object or above it (a hit on a button's label
/// or icon reaches the button). A press that lands on a non-interactable control, or on UI that
/// handles nothing (a panel), is swallowed. The control that took the press gets OnDrag while it
/// is held and moved, OnPointerUp at release, and OnPointerClick when released over the same
/// control. What behaviours change in the UI during a frame counts for the pointer from the next
/// frame. Handlers run before the frame's Time values are advanced (Time::deltaTime is still the
/// previous frame's) and before the frame's fixed steps; an exception in one is logged with the
/// object's path and the frame goes on.
class EventSystem : public Behaviour {
public:
    /// The enabled EventSystem, or null.
    static inline Ref<EventSystem> current;

    void OnEnable() override;
    void OnDisable() override;

    /// True while the pointer belongs to the UI: during a press (its release frame included) when
    /// the press began over a UI element; otherwise when the pointer is over an element that takes
    /// raycasts (or an ImmediateUI box or button). So a drag that starts on a control is never "over
    /// free screen", and a camera drag that starts on free screen stays free when it crosses UI.
    bool IsPointerOverGameObject();
    /// Every UI element under a screen point (pixels from the bottom left), topmost first: later in
    /// the draw order (root canvases by sortingOrder, then hierarchy order, later siblings on top)
    /// comes first. Only enabled graphics with raycastTarget, under no CanvasGroup that blocks no
    /// raycasts, that pass their hit test (Image's alpha threshold) count.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    /// The control selected by the last press (null after a press elsewhere).
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { m_selected = object; }

    /// The handler holding the current press, or null.
    Component* pressedComponent() const { return m_press.target.Get(); }
    /// The handler the pointer is over (whether interactable or not), or null.
    Component* componentUnderPointer() const { return m_under.Get(); }
    /// The handler a mouse hovers over (null on a touch screen).
    Component* hoveredComponent() const;

    /// The nearest enabled PointerHandler on `object` or above it (null when none).
    static Component* FindHandler(GameObject* object);
    /// Whether the element can be clicked at its centre through EventSystem::current, and if not
    /// why (NoEventSystem when there is none).
    static ClickProbe ProbeClick(GameObject* element);

    /// Routes this frame's pointer, once per frame (later calls in the same frame do nothing).
    void Process();

private:
    struct Press {
        bool active = false;
        bool overUi = false;
        Ref<Component> target;
        Ref<GameObject> pressed;  // the element the press landed on
        Vector2 pressPosition{};
        Vector2 lastPosition{};
    };

    bool PointerOverUi(Vector2 point, std::vector<RaycastResult>& hits) const;
    void Deliver(Component* target, void (PointerHandler::*call)(const PointerEventData&),
                 const PointerEventData& event, const char* what);

    Press m_press;
    bool m_releasedOverUi = false;
    bool m_pointerOverUi = false;
    Ref<Component> m_under;
    Ref<GameObject> m_selected;
    std::int64_t m_processedFrame = -1;
};

}  // namespace gw
