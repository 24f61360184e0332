/*
 * Derives rectangles by carrying a frame down the object chain, from the topmost canvas, or the
 * screen if there is none, to the object asked about. A child's frame holds its pivot in canvas
 * units, the accumulated scale and a local rectangle measured from that pivot. ChildFrame makes
 * one step and FrameOf repeats it for each level, so results follow the current fields at the cost
 * of a walk per call.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout_group.h"

namespace gw {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Rect UiFrame::CanvasRect() const {
    return Rect::FromCorners(origin + Mul(scale, local.min()), origin + Mul(scale, local.max()));
}

UiFrame RectTransform::CanvasFrame(Canvas& canvas) {
    UiFrame f;
    f.canvas = &canvas;
    Vector2 size = canvas.size();
    f.local = Rect(0, 0, size.x, size.y);
    return f;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parentFrame, const GameObject* parent,
                                  const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // Without a RectTransform the object's own position and scale are ignored, and its children
    // measure against the same area.
    if (!rt) return parentFrame;
    const Rect& area = parentFrame.local;
    Vector2 size;
    Vector2 pivotPoint;
    Rect cell;
    const HorizontalLayoutGroup* layout = parent ? parent->GetComponent<HorizontalLayoutGroup>() : nullptr;
    // A disabled group, or a child the group leaves out, such as an inactive one, falls back to
    // the anchors.
    if (layout && layout->enabled() && layout->ChildRect(*rt, area, cell)) {
        size = cell.size();
        pivotPoint = cell.min() + Mul(size, rt->pivot);
    } else {
        Vector2 aMin = area.min() + Mul(area.size(), rt->anchorMin);
        Vector2 aMax = area.min() + Mul(area.size(), rt->anchorMax);
        // In a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give 380; with equal anchors
        // the size is sizeDelta itself.
        size = aMax - aMin + rt->sizeDelta;
        pivotPoint = aMin + Mul(aMax - aMin, rt->pivot) + rt->anchoredPosition;
    }
    Vector3 ls = child.transform()->localScale();
    UiFrame f;
    f.canvas = parentFrame.canvas;
    // Only the parent's scale moves the pivot; the child's own scale acts around it.
    f.origin = parentFrame.origin + Mul(parentFrame.scale, pivotPoint);
    f.scale = Mul(parentFrame.scale, Vector2(ls.x, ls.y));
    // The pivot is the local zero: a width of 100 with pivot 0.25 spans -25 to 75.
    f.local = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
    return f;
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
    // The chain from the object up to its scene root; the topmost Canvas on it is the root canvas.
    std::vector<const GameObject*> chain;
    int canvasAt = -1;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go->GetComponent<Canvas>()) canvasAt = static_cast<int>(chain.size());
        chain.push_back(go);
    }
    UiFrame frame;
    int start = 0;
    if (canvasAt >= 0) {
        frame = CanvasFrame(*chain[canvasAt]->GetComponent<Canvas>());
        // The canvas object's own RectTransform is passed over, as its frame is the whole canvas.
        // If it is the object asked about, start is -1 and the loop below does not run.
        start = canvasAt - 1;
    } else {
        Vector2 screen = Input::screenSize();
        frame.local = Rect(0, 0, screen.x, screen.y);
        start = static_cast<int>(chain.size()) - 1;
        // The scene root is laid out against the screen, with no parent to supply a layout group.
        frame = ChildFrame(frame, nullptr, *chain[start]);
        --start;
    }
    for (int i = start; i >= 0; --i) frame = ChildFrame(frame, chain[i + 1], *chain[i]);
    return frame;
}

Rect RectTransform::ToScreen(const UiFrame& frame, const Rect& canvasRect) {
    float s = frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
    return {canvasRect.x * s, canvasRect.y * s, canvasRect.width * s, canvasRect.height * s};
}

Rect RectTransform::rect() const {
    return FrameOf(*gameObject()).local;
}

Rect RectTransform::GetCanvasRect() const {
    return FrameOf(*gameObject()).CanvasRect();
}

Rect RectTransform::GetScreenRect() const {
    UiFrame f = FrameOf(*gameObject());
    return ToScreen(f, f.CanvasRect());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent()) {
        // Overwriting on the way up leaves the topmost canvas, the same one FrameOf chooses.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    }
    return found;
}

void RectTransform::SetStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace gw
