/*
 * Adds one shared callback to whichever supported controls sit on the object, then creates the
 * audio source that the callback plays through. The callback reads Audio and Clip at each use, so
 * the source can be created after the listeners are added, and a later change of Clip takes
 * effect.
 */
#include "app/button_click_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace gw {

void ButtonClickSound::Start() {
    Ref<ButtonClickSound> self(this);
    Action = [self] {
        if (self && self->Audio) self->Audio->PlayOneShot(self->Clip);
    };
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(Action);
    if (auto* dropdown = GetComponent<Dropdown>()) dropdown->onValueChanged.AddListener(Action);
    if (auto* slider = GetComponent<Slider>()) slider->onValueChanged.AddListener(Action);
    if (auto* toggle = GetComponent<Toggle>()) toggle->onValueChanged.AddListener(Action);

    AudioSource* audio = gameObject()->AddComponent<AudioSource>();
    audio->clip = Clip;
    audio->spatialBlend = 0.0f;
    audio->outputGroup = Mixer;
    // The sound must come from the callback alone, not from the source waking up.
    audio->playOnAwake = false;
    Audio = audio;
}

}  // namespace gw
