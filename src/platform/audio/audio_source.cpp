/*
 * Keeps playback state on the game side and describes it as voice requests for a device to render.
 * Enabled sources register in a shared list; Update advances their clocks and ends clips that have
 * run out, and CollectVoices turns the list into requests with finished gains. A new voice number
 * for every start is what tells a restarted clip from one that is still running.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_bank.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {
namespace {
std::vector<AudioSource*>& LiveList() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

// Counts from 1 and is shared by all sources, so numbers are unique across them and 0 stays free
// to mean stopped.
std::uint64_t AudioSource::NextVoice() {
    static std::uint64_t next = 0;
    return ++next;
}

float AudioSource::ClipLength(std::string_view name) const {
    const float length = AudioClipBank::Length(name);
    if (length < 0.0f) Log::Warning(gameObject()->Path() + ": there is no sound \"" + std::string(name) + "\"");
    return length;
}

void AudioSource::Play() {
    // The old playback is cleared before the checks, so a Play that fails leaves the source
    // stopped.
    m_voice = 0;
    m_paused = false;
    m_time = 0.0f;
    if (!isActiveAndEnabled() || ClipLength(clip) < 0.0f) return;
    m_voice = NextVoice();
}

void AudioSource::Stop() {
    m_voice = 0;
    m_paused = false;
    m_time = 0.0f;
}

void AudioSource::Pause() {
    if (m_voice != 0) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!isActiveAndEnabled() || ClipLength(clipName) < 0.0f) return;
    m_oneShots.push_back({NextVoice(), std::string(clipName), volumeScale, 0.0f});
}

float AudioSource::DistanceFade(float distance) const {
    if (distance <= minDistance) return 1.0f;
    // Ruling out maxDistance <= minDistance here keeps the division below from hitting zero. With
    // limits 1 and 500, a distance of 250.5 gives 0.5.
    if (distance >= maxDistance || maxDistance <= minDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

float AudioSource::EffectiveGain(const AudioMixer& mixer, const Vector3& listener) const {
    if (mute) return 0.0f;
    float gain = Mathf::Clamp01(volume) * mixer.GroupGain(outputGroup) * Mathf::Clamp01(AudioListener::volume);
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0.0f) {
        const float fade = DistanceFade(Vector3::Distance(transform()->position(), listener));
        // Mixes the unfaded and the faded level: blend 0.5 with fade 0.2 gives 0.5 + 0.1 = 0.6.
        gain *= 1.0f - blend + blend * fade;
    }
    return gain;
}

// Appends to `out` without clearing it. With no listener enabled, distances are measured from the
// origin.
void AudioSource::CollectVoices(const AudioMixer& mixer, std::vector<VoiceRequest>& out) {
    Vector3 ear{};
    if (const AudioListener* listener = AudioListener::current()) ear = listener->transform()->position();
    const bool held = AudioListener::pause;
    for (const AudioSource* s : LiveList()) {
        const float gain = s->EffectiveGain(mixer, ear);
        if (s->m_voice != 0) {
            out.push_back({s->m_voice, s->clip, gain, s->pitch, s->loop, s->m_paused || held, s->m_time});
        }
        for (const OneShot& shot : s->m_oneShots) {
            // One-shots take the source's gain and pitch but not its m_paused, so Pause holds the
            // main clip only.
            out.push_back({shot.voice, shot.clip, gain * shot.volumeScale, s->pitch, false, held, shot.time});
        }
    }
}

// This is the list itself, so enabling or disabling a source while iterating over it can
// invalidate the iteration.
const std::vector<AudioSource*>& AudioSource::Live() {
    return LiveList();
}

void AudioSource::OnEnable() {
    LiveList().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    m_oneShots.clear();
    auto& list = LiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::Update() {
    if (AudioListener::pause || !Application::isFocused) return;
    // Scaled by pitch so that the clock reaches the clip's end when the sound does; a negative
    // pitch counts as 0, as it does in VoiceMixer.
    const float dt = Time::unscaledDeltaTime * std::max(0.0f, pitch);
    if (m_voice != 0 && !m_paused) {
        const float length = AudioClipBank::Length(clip);
        m_time += dt;
        // `clip` is a public field and may have changed to an unknown name since Play; stopping
        // here also keeps a zero length out of fmod.
        if (length <= 0.0f) {
            Stop();
        } else if (m_time >= length) {
            // Looping keeps the overshoot: 2.03 s into a 2 s clip becomes 0.03 s.
            if (loop)
                m_time = std::fmod(m_time, length);
            else
                Stop();
        }
    }
    for (OneShot& shot : m_oneShots) shot.time += dt;
    std::erase_if(m_oneShots, [](const OneShot& shot) { return shot.time >= AudioClipBank::Length(shot.clip); });
}

}  // namespace gw
