#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace gw {

/// The SDL audio device: 48 kHz float stereo, fed by a VoiceMixer holding the procedural clip
/// bank. Without a usable device the game runs silent.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Synthesises the clips and starts the device. False (silent) with a reason.
    bool Open(std::string& why);
    /// Hands this frame's voices to the mixer; pauses the device while `paused` (focus lost).
    void Update(bool paused);
    bool isOpen() const { return m_device != 0; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    VoiceMixer m_mixer{48000};
    std::uint32_t m_device = 0;
    std::vector<VoiceRequest> m_voices;
    bool m_paused = false;
};

}  // namespace gw
