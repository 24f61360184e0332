#include "app/effects_volume.h"

#include "platform/audio/audio_mixer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/slider.h"

namespace gw {

void EffectsVolume::Start() {
    const float v = Prefs::GetFloat(kKey);
    // With notification, so whatever shows the slider's value (its value text) follows.
    if (Slide) Slide->SetValue(v);
    SetValue();
}

void EffectsVolume::SetValue() {
    if (Slide) Prefs::SetFloat(kKey, Slide->value);
    AudioMixer::Default().SetFloat(kParameter, Prefs::GetFloat(kKey));
}

void EffectsVolume::ResetToDefault() {
    if (Slide) Slide->SetValueWithoutNotify(0.0f);
    SetValue();
}

}  // namespace gw
