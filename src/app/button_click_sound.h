#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class AudioSource;

/// Plays a click sound when the control on its object is used: a button's click, or each change
/// of a drop-down's, slider's or toggle's value. It adds its own two-dimensional audio source.
class ButtonClickSound : public Behaviour {
public:
    std::string Clip = "Click";     ///< a clip of the clip bank
    std::function<void()> Action;   ///< plays the sound; built when it starts
    std::string Mixer = "Effects";  ///< the mixer group the sound plays through
    Ref<AudioSource> Audio;         ///< created when it starts

    void Start() override;
};

}  // namespace gw
