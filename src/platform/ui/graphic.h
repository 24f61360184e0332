#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/ui_types.h"

namespace gw {

class RectTransform;

/// Something the UI draws in its object's rectangle (Image, Text). Only enabled graphics on active
/// objects under an enabled canvas are drawn and hit by the pointer.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    /// Takes part in pointer hit tests: a hit on it blocks what lies below and goes to the nearest
    /// control on its object or above it.
    bool raycastTarget = true;

    /// The colour a control's transition lays over `color` (white when none): multiplied in.
    Color tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    /// An extra alpha factor a control sets (a Toggle hides its checkmark with 0).
    float stateAlpha() const { return m_stateAlpha; }
    void SetStateAlpha(float alpha) { m_stateAlpha = alpha; }
    /// `color` times the tint, alpha times the state alpha; CanvasGroup alpha is not included.
    Color DrawColor() const;

    RectTransform* rectTransform() const;
    /// The rectangle in screen pixels from the bottom left.
    Rect GetScreenRect() const;

    /// Whether a point inside the rectangle counts as a hit: `uv` is its place in the rectangle
    /// ((0, 0) lower left, (1, 1) upper right), `size` the rectangle's size in pixels.
    virtual bool HitAt(Vector2 uv, Vector2 size) const = 0;

private:
    Color m_tint = Color::white();
    float m_stateAlpha = 1.0f;
};

}  // namespace gw
