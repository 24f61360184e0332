#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Slider;
class Text;

/// Shows a slider's value as Prefix + value + Postfix on the text of its own object, each time it
/// is enabled (and on UpdateText, which a slider's change can call).
class SliderValueText : public Behaviour {
public:
    std::string Prefix;
    std::string Postfix;
    Ref<Text> T;  ///< the text on this object
    Ref<Slider> SliderValue;

    void Start() override;
    void OnEnable() override;
    void UpdateText();
};

}  // namespace gw
