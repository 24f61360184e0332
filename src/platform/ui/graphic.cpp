/*
 * Combines a graphic's colour factors into the drawn colour and finds its screen rectangle by
 * walking the transform chain afresh on each call, caching nothing.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace gw {

Color Graphic::DrawColor() const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * m_stateAlpha};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Rect Graphic::GetScreenRect() const {
    UiFrame f = RectTransform::FrameOf(*gameObject());
    return RectTransform::ToScreen(f, f.CanvasRect());
}

}  // namespace gw
