/*
 * Drags, coasts and springs a content rectangle through a view by writing its anchoredPosition.
 * The pointer methods record where a drag began and place the content, and LateUpdate either
 * measures the drag's speed or, once let go, moves the content by it. Distances and speeds are in
 * screen pixels and are divided by PixelsPerUnit just before they are written. OffsetToBounds
 * measures the present rectangles, so it has to be called again after each move.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace gw {

namespace {

// Returns a reference, so the loops over axis 0 (x) and 1 (y) can write to a vector as well as
// read it.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far content dragged `overshoot` pixels past its limit is shown past it: ever less, never
/// more than the view's size.
float Rubber(float overshoot, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0.0f) return 0.0f;
    // The fraction nears 1 as the overshoot grows, so the result stays under viewSize. For 100
    // pixels in a view of 200: 1 - 1 / 1.275 is about 0.216, which shows about 43 pixels.
    return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overshoot < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped step from `current` toward `target` taking about `smoothTime` s, without
/// overshooting it.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has passed the target from the side it started on; it then lands on the
    // target and stops.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = 0.0f;
    }
    return out;
}

/// Pixels the span [c0, c1] must move to rest within the view [v0, v1].
float OffsetOnAxis(float v0, float v1, float c0, float c1, ScrollBounds bounds) {
    // For a view of 0 to 100 the middle is 50, so content at 70 to 170 must move by -20.
    if (bounds == ScrollBounds::Centre) {
        const float middle = (v0 + v1) * 0.5f;
        if (c0 > middle) return middle - c0;
        if (c1 < middle) return middle - c1;
        return 0.0f;
    }
    // Larger content may leave no gap at either edge, smaller content may not stick out. With a
    // view of 0 to 100, content at 20 to 220 moves by -20, and content at -10 to 30 moves by 10.
    const bool larger = c1 - c0 >= v1 - v0;
    if (larger) {
        if (c0 > v0) return v0 - c0;
        if (c1 < v1) return v1 - c1;
    } else {
        if (c0 < v0) return v0 - c0;
        if (c1 > v1) return v1 - c1;
    }
    return 0.0f;
}

}  // namespace

bool ScrollRect::AcceptsPointer() const {
    // Content that is hidden in the hierarchy cannot be grabbed.
    return isActiveAndEnabled() && content && content->gameObject()->activeInHierarchy();
}

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport.Get()) return view->GetScreenRect();
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->GetScreenRect() : Rect{};
}

Rect ScrollRect::ContentRect() const {
    const RectTransform* rt = content.Get();
    if (!rt) return {};
    const HorizontalLayoutGroup* layout = rt->GetComponent<HorizontalLayoutGroup>();
    // A disabled group places nothing, so the content's own rectangle counts.
    if (!layout || !layout->enabled()) return rt->GetScreenRect();
    const UiFrame frame = RectTransform::FrameOf(*rt->gameObject());
    const auto cells = layout->Arrange(frame.local);
    if (cells.empty()) return RectTransform::ToScreen(frame, frame.CanvasRect());
    Vector2 lo = cells.front().second.min();
    Vector2 hi = cells.front().second.max();
    // Grows one box around all cells: 0 to 50 and 60 to 110 give 0 to 110, gap included.
    for (const auto& [child, cell] : cells) {
        lo = {std::min(lo.x, cell.xMin()), std::min(lo.y, cell.yMin())};
        hi = {std::max(hi.x, cell.xMax()), std::max(hi.y, cell.yMax())};
    }
    // The cells are in the content's local units, so the box borrows its frame's origin and scale
    // to reach the screen.
    UiFrame span = frame;
    span.local = Rect::FromCorners(lo, hi);
    return RectTransform::ToScreen(span, span.CanvasRect());
}

Vector2 ScrollRect::OffsetToBounds() const {
    const Rect view = ViewRect();
    const Rect c = ContentRect();
    Vector2 offset{};
    // An axis that does not scroll reports 0 and is never corrected.
    if (horizontal) offset.x = OffsetOnAxis(view.xMin(), view.xMax(), c.xMin(), c.xMax(), bounds);
    if (vertical) offset.y = OffsetOnAxis(view.yMin(), view.yMax(), c.yMin(), c.yMax(), bounds);
    return offset;
}

Vector2 ScrollRect::PixelsPerUnit() const {
    const RectTransform* rt = content.Get();
    const Transform* parent = rt ? rt->transform()->parent() : nullptr;
    if (!parent) return {1.0f, 1.0f};
    // anchoredPosition is measured in the parent's units, so the parent's frame is used and the
    // content's own scale stays out. A parent scale of 0.5 on a canvas scale of 3 gives 1.5 pixels
    // per unit.
    const UiFrame frame = RectTransform::FrameOf(*parent->gameObject());
    const float canvasScale = frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
    Vector2 ppu{frame.scale.x * canvasScale, frame.scale.y * canvasScale};
    // Callers divide by this, so a scale near zero is replaced by 1.
    if (std::fabs(ppu.x) < 1e-6f) ppu.x = 1.0f;
    if (std::fabs(ppu.y) < 1e-6f) ppu.y = 1.0f;
    return ppu;
}

void ScrollRect::MoveContentBy(Vector2 pixels) {
    RectTransform* rt = content.Get();
    if (!rt) return;
    const Vector2 ppu = PixelsPerUnit();
    if (horizontal) rt->anchoredPosition.x += pixels.x / ppu.x;
    if (vertical) rt->anchoredPosition.y += pixels.y / ppu.y;
}

void ScrollRect::OnPointerDown(const PointerEventData& event) {
    if (!content) return;
    dragging = true;
    // A press stops any coasting at once.
    velocity = {};
    m_pointerStart = event.position;
    m_contentStart = m_lastContent = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* rt = content.Get();
    if (!dragging || !rt) return;
    const Vector2 ppu = PixelsPerUnit();
    // Measured from the press, not from the last event, so the limits applied below do not add up
    // from one event to the next.
    const Vector2 moved = event.position - m_pointerStart;
    if (horizontal) rt->anchoredPosition.x = m_contentStart.x + moved.x / ppu.x;
    if (vertical) rt->anchoredPosition.y = m_contentStart.y + moved.y / ppu.y;
    if (movementType == ScrollMovement::Unrestricted) return;
    const Vector2 offset = OffsetToBounds();
    if (movementType == ScrollMovement::Clamped) {
        MoveContentBy(offset);
        return;
    }
    const Rect view = ViewRect();
    Vector2 shift{};
    for (int axis = 0; axis < 2; ++axis) {
        const float off = Axis(offset, axis);
        // off points back inside, so -off is the overshoot. At 100 pixels past the edge of a 200
        // pixel view, off is -100 and the shift about -57, leaving about 43 showing.
        if (off != 0.0f) Axis(shift, axis) = off + Rubber(-off, Axis(view.size(), axis));
    }
    MoveContentBy(shift);
}

void ScrollRect::OnPointerUp(const PointerEventData& /*event*/) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* rt = content.Get();
    const float dt = Time::unscaledDeltaTime;
    // Without elapsed time there is no speed to measure, and the division below would fail.
    if (!rt || dt <= 0.0f) return;
    const Vector2 ppu = PixelsPerUnit();
    if (dragging) {
        if (inertia) {
            const Vector2 moved = rt->anchoredPosition - m_lastContent;
            const Vector2 now{moved.x * ppu.x / dt, moved.y * ppu.y / dt};
            // Blends towards this frame's speed, 20% of the way at 0.02 s, so one jerky frame does
            // not decide the coasting.
            velocity = Vector2::Lerp(velocity, now, dt * 10.0f);
        }
    } else {
        const Vector2 offset = movementType == ScrollMovement::Unrestricted ? Vector2{} : OffsetToBounds();
        Vector2 move{};
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                speed = 0.0f;
                continue;
            }
            const float off = Axis(offset, axis);
            if (movementType == ScrollMovement::Elastic && off != 0.0f && std::fabs(off) < 0.01f) {
                Axis(move, axis) = off;  // home: no creeping the last fraction of a pixel
                speed = 0.0f;
            } else if (movementType == ScrollMovement::Elastic && off != 0.0f) {
                // Starting from 0 makes the result this frame's step, and speed carries the
                // release velocity into the spring.
                Axis(move, axis) = SmoothDamp(0.0f, off, speed, elasticity, dt);
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, half a second
                // leaves about 0.37 of the speed.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Axis(move, axis) = speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        MoveContentBy(move);
        // The coasting step may have crossed a limit, so the offset is measured anew, and an axis
        // that hit one loses its speed.
        if (movementType == ScrollMovement::Clamped) {
            const Vector2 off = OffsetToBounds();
            if (off.x != 0.0f) velocity.x = 0.0f;
            if (off.y != 0.0f) velocity.y = 0.0f;
            MoveContentBy(off);
        }
    }
    // Stored last, so the next frame of a drag sees only the movement since this one.
    m_lastContent = rt->anchoredPosition;
}

}  // namespace gw
