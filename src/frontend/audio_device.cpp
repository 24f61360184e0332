/*
 * Connects the game's voices to SDL's audio callback through one shared mixer. Open fills the
 * mixer with clips and starts playback, Update replaces the voice list, and Callback pulls mixed
 * samples from that mixer whenever SDL wants more.
 */
#include "frontend/audio_device.h"

#include <SDL.h>

#include "platform/audio/audio_clip_bank.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace gw {

AudioDevice::~AudioDevice() {
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = m_mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The clips go in before the device starts, because SDL runs the callback on its own thread
    // and could otherwise read the mixer while it is being filled.
    for (const std::string& name : AudioClipBank::Names()) {
        m_mixer.AddClip(name, AudioClipBank::Synthesize(name, m_mixer.sampleRate()));
    }
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_device) {
        why = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioDevice::Update(bool paused) {
    if (!m_device) return;
    m_voices.clear();
    AudioSource::CollectVoices(AudioMixer::Default(), m_voices);
    m_mixer.SetVoices(m_voices);
    if (paused != m_paused) {
        m_paused = paused;
        m_mixer.SetPaused(paused);
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
    }
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo frame is two 4-byte floats, so a request for 8192 bytes mixes 1024 frames.
    device->m_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace gw
