#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Slider;

/// The sound effects volume: the slider's value is stored under "EffectsVolume" and set, unchanged, as
/// the game mixer's "EffectsVolume" parameter in dB, so the slider's range is the parameter's range.
/// Without a slider it applies the stored value when it starts. The game has one mixer
/// (AudioMixer::Default()); that is the mixer this drives.
class EffectsVolume : public Behaviour {
public:
    Ref<Slider> Slide;  ///< optional

    static constexpr const char* kKey = "EffectsVolume";
    static constexpr const char* kParameter = "EffectsVolume";

    void Start() override;
    /// Stores the slider's value (when there is a slider) and sets the mixer to the stored value.
    void SetValue();
    /// Slider to 0 dB, then as SetValue.
    void ResetToDefault();
};

}  // namespace gw
