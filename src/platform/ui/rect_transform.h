#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_types.h"

namespace gw {

class Canvas;
class GameObject;

/// Where a UI object's rectangle lies: its local rectangle around its pivot, and how local units map
/// to canvas units (canvas point = origin + scale * local point).
struct UiFrame {
    Vector2 origin{};          ///< canvas point of the local origin (the pivot)
    Vector2 scale{1, 1};       ///< canvas units per local unit (the product of the local scales)
    Rect local{};              ///< the rectangle in local units
    Canvas* canvas = nullptr;  ///< the root canvas; null for an object under no canvas

    /// The rectangle in canvas units (from the canvas's lower left corner, y up).
    Rect CanvasRect() const;
};

/// The placement of a UI object inside its parent's rectangle, added next to the object's Transform.
/// The anchors are fractions of the parent's rectangle (equal anchors pin a point, different ones
/// stretch); the pivot is the point of this rectangle (fractions of its size) that sits at the
/// anchor point plus `anchoredPosition`; `sizeDelta` is the size, or for stretched axes what is
/// added to the span between the anchors. Units are canvas units.
///
/// The Transform's local scale scales the rectangle about its pivot and everything below it; the
/// Transform's position and rotation are not used by the UI. A child of an enabled
/// HorizontalLayoutGroup is placed by the group instead of its anchors and position. An object
/// without a RectTransform inside a canvas passes its parent's rectangle on unchanged.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};         ///< canvas units from the anchor point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};  ///< canvas units

    /// The rectangle in its own units, relative to the pivot (unscaled).
    Rect rect() const;
    /// The rectangle in canvas units.
    Rect GetCanvasRect() const;
    /// The rectangle in screen pixels from the bottom left (what the frontend draws, what a pointer hits).
    Rect GetScreenRect() const;
    /// The root canvas above, or null when the object is under no canvas.
    Canvas* canvas() const;

    /// Anchors stretched over the whole parent, no margins.
    void SetStretch();

    /// The frame of any object: a root canvas spans the screen; an object under no canvas is placed
    /// as if the screen were a canvas of scale 1.
    static UiFrame FrameOf(const GameObject& object);
    /// The frame of `child` given its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parentFrame, const GameObject* parent, const GameObject& child);
    /// The frame of a root canvas.
    static UiFrame CanvasFrame(Canvas& canvas);
    /// Canvas units to screen pixels for a frame's canvas (1 under no canvas).
    static Rect ToScreen(const UiFrame& frame, const Rect& canvasRect);
};

}  // namespace gw
