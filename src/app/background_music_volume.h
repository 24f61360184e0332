#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Slider;

/// The music volume: the slider's value is stored under "BackgroundMusicVolume" and set, unchanged, as
/// the game mixer's "MusicVolume" parameter in dB, so the slider's range is the parameter's range.
/// Without a slider it applies the stored value when it starts. The game has one mixer
/// (AudioMixer::Default()); that is the mixer this drives.
class BackgroundMusicVolume : public Behaviour {
public:
    Ref<Slider> Slide;  ///< optional

    static constexpr const char* kKey = "BackgroundMusicVolume";
    static constexpr const char* kParameter = "MusicVolume";

    void Start() override;
    /// Stores the slider's value (when there is a slider) and sets the mixer to the stored value.
    void SetValue();
    /// Slider to 0 dB, then as SetValue.
    void ResetToDefault();
};

}  // namespace gw
