/*
 * Turns a pointer position into a value and the value into anchors for the fill and handle. A
 * press or drag becomes a fraction of the slider's rectangle, then passes through
 * SetNormalizedValue to SetValue, which clamps, redraws and notifies.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace gw {

float Slider::ClampValue(float v) const {
    // The limits are sorted because minValue may be the larger one.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Awake() {
    value = ClampValue(value);
}

void Slider::SetValue(float v) {
    v = ClampValue(v);
    // An unchanged value causes neither a redraw nor an event, for instance while a drag stays on
    // the same whole number.
    if (v == value) return;
    value = v;
    // The value and visuals are up to date before the actions run.
    RefreshVisuals();
    onValueChanged.InvokeWith(Value(value));
}

void Slider::SetValueWithoutNotify(float v) {
    value = ClampValue(v);
    RefreshVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute.
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    // Works for a reversed range too: from 10 to 0, a fraction of 0.25 gives 7.5.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(fraction)));
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 uv = rt->GetScreenRect().NormalizedOf(screenPoint);
    float fraction = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: fraction = uv.x; break;
        // The rectangle's fractions grow rightwards and upwards, so the two opposite directions
        // are flipped.
        case SliderDirection::RightToLeft: fraction = 1.0f - uv.x; break;
        case SliderDirection::BottomToTop: fraction = uv.y; break;
        case SliderDirection::TopToBottom: fraction = 1.0f - uv.y; break;
    }
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (AcceptsPointer()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (AcceptsPointer()) SetFromPointer(event.position);
}

void Slider::RefreshVisuals() {
    Selectable::RefreshVisuals();
    const float n = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        float& lo = horizontal ? fill->anchorMin.x : fill->anchorMin.y;
        float& hi = horizontal ? fill->anchorMax.x : fill->anchorMax.y;
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        lo = reversed ? 1.0f - n : 0.0f;
        hi = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors get the same fraction, which pins the handle to a point along the
        // direction.
        const float at = reversed ? 1.0f - n : n;
        (horizontal ? handle->anchorMin.x : handle->anchorMin.y) = at;
        (horizontal ? handle->anchorMax.x : handle->anchorMax.y) = at;
    }
}

}  // namespace gw
