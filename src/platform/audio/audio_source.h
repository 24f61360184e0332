#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

class AudioMixer;
struct VoiceRequest;

/// Plays a clip of the AudioClipBank by name through the default mixer's group `outputGroup`.
/// Playback time is kept here (real time, paused with the window's focus or AudioListener::pause),
/// so isPlaying is the same with or without an audio device: a clip that does not loop stops at
/// its end. Disabling the source or deactivating its object stops it.
class AudioSource : public Behaviour {
public:
    std::string clip;
    bool playOnAwake = false;  ///< starts playing whenever the source becomes enabled and active
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;        ///< 0..1
    float pitch = 1.0f;         ///< playback speed
    float spatialBlend = 0.0f;  ///< 0: heard everywhere alike; 1: fades with distance to the listener
    float minDistance = 1.0f;   ///< metres: full loudness up to here
    float maxDistance = 500.0f;  ///< metres: silent from here
    std::string outputGroup = "Effects";  ///< the mixer group: "Music" or "Effects"

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clipName` once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    /// Name-callable PlayOneShot at full volume.
    void PlayOneShotByName(std::string_view clipName) { PlayOneShot(clipName); }

    bool isPlaying() const { return m_voice != 0 && !m_paused; }
    /// Seconds into the clip.
    float time() const { return m_time; }

    /// The linear gain this source would play at now: 0 muted, else volume × the mixer group's gain
    /// × AudioListener::volume × the distance fade to `listener` by spatialBlend.
    float EffectiveGain(const AudioMixer& mixer, const Vector3& listener) const;
    /// The distance fade alone (1 up to minDistance, 0 from maxDistance, linear between).
    float DistanceFade(float distance) const;

    /// The voices of every live source (main and one-shots) for the audio device, with gains from
    /// `mixer` and the current listener.
    static void CollectVoices(const AudioMixer& mixer, std::vector<VoiceRequest>& out);
    /// Sources that are enabled on active objects.
    static const std::vector<AudioSource*>& Live();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        std::uint64_t voice;
        std::string clip;
        float volumeScale;
        float time;
    };
    static std::uint64_t NextVoice();
    /// The current clip's length, or -1 (logged once) when the bank lacks it.
    float ClipLength(std::string_view name) const;

    std::uint64_t m_voice = 0;  ///< the playing voice; 0 when stopped
    bool m_paused = false;
    float m_time = 0.0f;
    std::vector<OneShot> m_oneShots;
};

}  // namespace gw
