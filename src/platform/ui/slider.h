#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/selectable.h"

namespace gw {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static std::vector<std::string> Get() {
        return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    }
};

/// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle
/// (the position along `direction` maps to the value). `fillRect` is stretched from the start up to
/// the value and `handleRect` anchored at it (their anchors along the direction are set).
/// onValueChanged runs on every change with the new float (see ActionList::InvokeWith).
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  ///< values are rounded to whole numbers
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionList onValueChanged;

    void Awake() override;
    /// Sets the value (clamped, rounded with wholeNumbers); onValueChanged runs when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// `v` clamped to the range and rounded with wholeNumbers.
    float ClampValue(float v) const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void RefreshVisuals() override;

private:
    void SetFromPointer(Vector2 screenPoint);
};

}  // namespace gw
