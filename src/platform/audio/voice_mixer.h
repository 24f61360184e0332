#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// One sound the game wants heard this frame.
struct VoiceRequest {
    std::uint64_t id = 0;  ///< a new id starts a new voice; a missing one stops it
    std::string clip;
    float gain = 1.0f;       ///< linear
    float pitch = 1.0f;      ///< playback speed
    bool loop = false;
    bool paused = false;     ///< held where it is, silent
    float startTime = 0.0f;  ///< seconds into the clip where a new voice begins
};

/// Mixes the requested voices into a stereo stream. The main loop hands over the voices of each
/// frame (SetVoices); the audio device thread pulls samples (Mix). Each voice keeps its own place
/// in its clip between frames; a gain change ramps over one mix buffer, so volume changes do not
/// click. Clips are added before the device starts and never change afterwards.
class VoiceMixer {
public:
    explicit VoiceMixer(int sampleRate = 48000);

    int sampleRate() const { return m_sampleRate; }
    /// Adds a mono clip in -1..1. Before the first Mix only.
    void AddClip(std::string name, std::vector<float> samples);
    bool HasClip(std::string_view name) const;

    /// Main loop: the voices now. Voices of unknown clips are ignored.
    void SetVoices(const std::vector<VoiceRequest>& voices);
    /// Silences the whole output and stops every voice from advancing (the window lost focus).
    void SetPaused(bool paused);
    bool paused() const;

    /// Audio thread: writes `frames` interleaved stereo frames (2 × frames floats), clamped to -1..1.
    void Mix(float* stereo, int frames);

    /// Voices still sounding (not finished, not paused).
    int activeVoices() const;

private:
    struct Voice {
        std::uint64_t id = 0;
        const std::vector<float>* samples = nullptr;
        float gain = 1.0f;
        float currentGain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
        double cursor = 0.0;  ///< in samples
    };

    int m_sampleRate;
    std::map<std::string, std::unique_ptr<const std::vector<float>>, std::less<>> m_clips;
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    bool m_paused = false;
};

}  // namespace gw
