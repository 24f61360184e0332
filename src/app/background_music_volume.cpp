#include "app/background_music_volume.h"

#include "platform/audio/audio_mixer.h"
#include "platform/core/saturating.h"
#include "platform/store/settings_store.h"
#include "platform/ui/slider.h"

namespace gw {

void BackgroundMusicVolume::Start() {
    // A stored NaN or infinity (no slider gives one) reads as the default, 0 dB.
    const float v = FiniteOr(Prefs::GetFloat(kKey), 0.0f);
    // With notification, so whatever shows the slider's value (its value text) follows.
    if (Slide) Slide->SetValue(v);
    SetValue();
}

void BackgroundMusicVolume::SetValue() {
    if (Slide) Prefs::SetFloat(kKey, Slide->value);
    AudioMixer::Default().SetFloat(kParameter, FiniteOr(Prefs::GetFloat(kKey), 0.0f));
}

void BackgroundMusicVolume::ResetToDefault() {
    if (Slide) Slide->SetValueWithoutNotify(0.0f);
    SetValue();
}

}  // namespace gw
