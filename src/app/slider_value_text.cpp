#include "app/slider_value_text.h"

#include "platform/core/game_object.h"
#include "platform/core/text_format.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gw {

void SliderValueText::Start() {
    T = GetComponent<Text>();
}

void SliderValueText::OnEnable() {
    // The first enable comes before Start: take the text now.
    if (!T) T = GetComponent<Text>();
    UpdateText();
}

void SliderValueText::UpdateText() {
    if (!T || !SliderValue) return;
    T->text = Prefix + TextFormat::ToString(SliderValue->value) + Postfix;
}

}  // namespace gw
