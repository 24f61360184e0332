/*
 * Finds the UI element under the pointer and turns button state into OnPointerDown, OnDrag,
 * OnPointerUp and OnPointerClick calls on its handler. Process routes at most once per frame:
 * RaycastAll lists the hits, FindHandler climbs from the topmost one to a handler, and Deliver
 * makes the call. m_press carries a press from one frame to the next, and only the current
 * EventSystem routes. ProbeClick uses the same raycast and handler search, but delivers nothing,
 * to tell whether a click would land.
 */
#include "platform/ui/event_system.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace gw {

namespace {

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

/// Pixels a press must travel before a scrolling view above its control takes it over.
constexpr float kDragThreshold = 10.0f;

/// The nearest scrolling view on `object` or above it that takes the pointer, or null.
Component* FindDragTaker(GameObject* object) {
    // Starts at the object itself, so a press directly on the view's own element finds the view
    // too.
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            PointerHandler* h = c->IsAlive() ? AsHandler(c.get()) : nullptr;
            if (h && h->TakesDragFromChildren() && h->AcceptsPointer()) return c.get();
        }
    }
    return nullptr;
}

// A component that is not a Behaviour has no enabled state to test, so being alive is enough for
// it.
bool IsLive(Component* c) {
    if (!c || !c->IsAlive()) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

}  // namespace

void EventSystem::OnEnable() {
    UiSystem::Ensure();
    if (!current) {
        current = this;
    } else if (current.Get() != this) {
        Log::Warning(gameObject()->Path() + ": another EventSystem is already current; this one stays idle");
    }
}

void EventSystem::OnDisable() {
    // An idle EventSystem holds no press and must not clear the one that is current.
    if (current.Get() != this) return;
    // The control holding a press gets its OnPointerUp here, with no click, because no later frame
    // will deliver the release.
    if (Component* target = m_press.target.Get()) {
        PointerEventData event;
        event.position = Input::mousePosition();
        event.pressPosition = m_press.pressPosition;
        Deliver(target, &PointerHandler::OnPointerUp, event, "OnPointerUp");
    }
    m_press = Press{};
    m_under.Reset();
    current.Reset();
}

Component* EventSystem::hoveredComponent() const {
    return Input::mousePresent() ? m_under.Get() : nullptr;
}

Component* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            // AcceptsPointer is not asked here: a non-interactable control is still returned, so
            // it swallows the press instead of letting it climb to a handler further up.
            if (!c->IsAlive() || !AsHandler(c.get())) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->enabled()) continue;
            return c.get();
        }
    }
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    UiSystem* ui = UiSystem::Find();
    if (!ui) return hits;
    const std::vector<UiDrawItem> items = ui->DrawList();
    // The draw list runs from bottom to top, so walking it backwards puts the topmost hit first,
    // where callers read it with front().
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = items[i];
        if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
        if (!item.screenRect.Contains(screenPoint) || !item.Shows(screenPoint)) continue;
        if (!item.graphic->HitAt(item.screenRect.NormalizedOf(screenPoint), item.screenRect.size())) continue;
        hits.push_back({item.graphic->gameObject(), item.graphic, i});
    }
    return hits;
}

bool EventSystem::PointerOverUi(Vector2 point, std::vector<RaycastResult>& hits) const {
    hits.clear();
    // An immediate-mode hit returns true with hits left empty: the pointer is over UI, yet no
    // element receives the press.
    if (UiSystem* ui = UiSystem::Find(); ui && ui->ImmediateBlocks(point)) return true;
    hits = RaycastAll(point);
    return !hits.empty();
}

bool EventSystem::IsPointerOverGameObject() {
    // Routes the frame now if that has not happened yet, so the answer does not lag a frame behind
    // for an early caller.
    Process();
    return m_pointerOverUi;
}

void EventSystem::Deliver(Component* target, void (PointerHandler::*call)(const PointerEventData&),
                          const PointerEventData& event, const char* what) {
    // Checked on every delivery, because the handler called just before may have destroyed or
    // disabled the target.
    if (!IsLive(target)) return;
    try {
        (AsHandler(target)->*call)(event);
    } catch (const std::exception& e) {
        Log::Error(target->gameObject()->Path() + ": " + target->TypeName() + "." + what +
                   " failed: " + e.what());
    } catch (...) {
        Log::Error(target->gameObject()->Path() + ": " + target->TypeName() + "." + what + " failed");
    }
}

void EventSystem::Process() {
    Engine* engine = Engine::Current();
    if (!engine || m_processedFrame == engine->frames()) return;
    // Marked before any handler runs: a handler that calls IsPointerOverGameObject enters Process
    // again and must return here instead of routing the pointer twice.
    m_processedFrame = engine->frames();
    if (!isActiveAndEnabled() || current.Get() != this) return;

    const Vector2 position = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);

    std::vector<RaycastResult> hits;
    const bool overUi = PointerOverUi(position, hits);
    Component* under = hits.empty() ? nullptr : FindHandler(hits.front().gameObject);
    m_under = under;

    PointerEventData event;
    event.position = position;
    bool released = false;
    bool releasedOverUi = false;

    if (down) {
        m_press = Press{};
        m_press.active = true;
        m_press.overUi = overUi;
        m_press.pressPosition = m_press.lastPosition = position;
        // Keeps the element that was hit, not its handler, because the search for a scrolling view
        // starts from it even when no control took the press.
        m_press.pressed = hits.empty() ? nullptr : hits.front().gameObject;
        event.pressPosition = position;
        const bool accepted = under && AsHandler(under)->AcceptsPointer();
        // Each press rewrites the selection; one on free space, a disabled control or a handler
        // that is not a Selectable clears it.
        m_selected = accepted && dynamic_cast<Selectable*>(under) ? under->gameObject() : nullptr;
        // When not accepted, the press stays active without a target, so it reaches no control but
        // still counts for m_pointerOverUi.
        if (accepted) {
            m_press.target = under;
            Deliver(under, &PointerHandler::OnPointerDown, event, "OnPointerDown");
        }
    } else if (m_press.active && held && !(position == m_press.lastPosition)) {
        event.pressPosition = m_press.pressPosition;
        event.delta = position - m_press.lastPosition;
        m_press.lastPosition = position;
        Component* target = m_press.target.Get();
        // Dragged far enough, a press on a control inside a scrolling view becomes the view's drag.
        if ((!target || !AsHandler(target)->TakesDragFromChildren()) &&
            Vector2::Distance(position, m_press.pressPosition) >= kDragThreshold) {
            // With the threshold at 10, a press at x 100 stays with its button at 106 and goes to
            // the view at 112. A target that itself takes drags from children keeps the press.
            if (Component* taker = FindDragTaker(m_press.pressed.Get())) {
                // The old control sees its press end but gets no click, since the target is
                // replaced before the release.
                if (target) Deliver(target, &PointerHandler::OnPointerUp, event, "OnPointerUp");
                m_press.target = taker;
                target = taker;
                PointerEventData down = event;
                // The view is told of a press at the original point with no movement; this frame's
                // movement follows in the OnDrag below.
                down.position = m_press.pressPosition;
                down.delta = {};
                Deliver(taker, &PointerHandler::OnPointerDown, down, "OnPointerDown");
            }
        }
        if (target) Deliver(target, &PointerHandler::OnDrag, event, "OnDrag");
    }

    // A release, or a press that vanished without one (input reset): the press ends.
    if (m_press.active && (up || !held)) {
        event.pressPosition = m_press.pressPosition;
        event.delta = position - m_press.lastPosition;
        Component* target = m_press.target.Get();
        released = true;
        releasedOverUi = m_press.overUi;
        // Cleared before the handlers run, so they find no press in progress; the target and
        // overUi were copied out first.
        m_press = Press{};
        if (target) {
            Deliver(target, &PointerHandler::OnPointerUp, event, "OnPointerUp");
            // A click needs a real release over the control that holds the press; a press that
            // merely vanished ends with OnPointerUp alone. The state is tested again because
            // OnPointerUp may have changed it.
            if (up && target == under && IsLive(target) && AsHandler(target)->AcceptsPointer()) {
                Deliver(target, &PointerHandler::OnPointerClick, event, "OnPointerClick");
            }
        }
    }

    // During a press and on its release frame, the place where it began decides: a drag from free
    // space released over a button still reports false.
    m_pointerOverUi = m_press.active ? m_press.overUi : (released ? releasedOverUi : overUi);
}

// The checks run from general to specific and the first failure is the one reported, so their
// order decides which reason the caller sees for an element with several.
ClickProbe EventSystem::ProbeClick(GameObject* element) {
    ClickProbe probe;
    // Returns a copy of the shared probe, so a screenPoint or blocker set before the failure is
    // reported along with it.
    auto fail = [&probe](ClickStatus status, std::string message) {
        probe.status = status;
        probe.message = std::move(message);
        return probe;
    };
    if (!element) return fail(ClickStatus::NotUi, "no object");
    const std::string path = element->Path();
    EventSystem* es = current.Get();
    if (!es || !es->isActiveAndEnabled())
        return fail(ClickStatus::NoEventSystem, "no EventSystem is running");
    const RectTransform* rt = element->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas)
        return fail(ClickStatus::NotUi, path + " is not a UI element (no RectTransform under a Canvas)");
    if (!element->activeInHierarchy()) return fail(ClickStatus::Hidden, path + " is hidden (inactive)");
    // Checks the whole chain, since a disabled canvas at any level hides what is below it.
    for (const Transform* t = element->transform(); t; t = t->parent()) {
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && !c->enabled())
            return fail(ClickStatus::Hidden, path + " is hidden (its canvas is disabled)");
    }
    const GroupState group = CanvasGroup::StateOf(*element);
    if (group.alpha <= 0.0f)
        return fail(ClickStatus::Hidden, path + " is hidden (a CanvasGroup above has alpha 0)");
    Rect screenRect = rt->GetScreenRect();
    // Under masks only the part inside all of them shows; the probe aims at its middle.
    for (const Transform* t = element->transform(); t; t = t->parent()) {
        const RectMask* mask = t->gameObject()->GetComponent<RectMask>();
        const RectTransform* maskRect = t->gameObject()->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !maskRect) continue;
        // Writes the overlap back into screenRect, so nested masks narrow it step by step. An
        // element spanning x 0 to 100 under a mask spanning 0 to 40 is probed at x 20.
        if (!Rect::Intersect(screenRect, maskRect->GetScreenRect(), screenRect)) {
            return fail(ClickStatus::Hidden,
                        path + " is hidden (outside the mask of " + t->gameObject()->Path() + ")");
        }
    }
    probe.screenPoint = screenRect.center();
    const Vector2 screen = Input::screenSize();
    if (screenRect.width <= 0.0f || screenRect.height <= 0.0f ||
        !Rect(0, 0, screen.x, screen.y).Contains(probe.screenPoint)) {
        return fail(ClickStatus::Hidden, path + " is hidden (off screen or of no size)");
    }
    Component* handler = FindHandler(element);
    if (!handler) return fail(ClickStatus::NotInteractable, path + " has no control that takes clicks");
    if (!AsHandler(handler)->AcceptsPointer()) {
        return fail(ClickStatus::NotInteractable, path + " is not interactable");
    }
    // Tested before the raycast, which skips such elements and could only report a missing hit or
    // whatever lies behind.
    if (!group.blocksRaycasts) {
        return fail(ClickStatus::NotInteractable,
                    path + " takes no pointer hits (a CanvasGroup above blocks no raycasts)");
    }
    if (UiSystem* ui = UiSystem::Find(); ui && ui->ImmediateBlocks(probe.screenPoint)) {
        return fail(ClickStatus::Covered, path + " is covered by an immediate-mode box or button");
    }
    const std::vector<RaycastResult> hits = es->RaycastAll(probe.screenPoint);
    if (hits.empty()) {
        return fail(ClickStatus::NotInteractable, path + " takes no pointer hits at its centre");
    }
    // Handlers are compared, not objects: a hit on a button's label leads to the same button and
    // counts as reaching it.
    if (FindHandler(hits.front().gameObject) != handler) {
        probe.blocker = hits.front().gameObject;
        return fail(ClickStatus::Covered, path + " is covered by " + probe.blocker->Path());
    }
    return probe;
}

}  // namespace gw
