/*
 * Renders the requested voices into interleaved stereo. SetVoices replaces the whole voice set
 * while carrying over the position of voices that continue, and Mix then advances each cursor by
 * itself. The voice list and the pause flag are shared between these calls and guarded by m_mutex.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace gw {

VoiceMixer::VoiceMixer(int sampleRate) : m_sampleRate(sampleRate) {}

void VoiceMixer::AddClip(std::string name, std::vector<float> samples) {
    m_clips[std::move(name)] = std::make_unique<const std::vector<float>>(std::move(samples));
}

bool VoiceMixer::HasClip(std::string_view name) const {
    return m_clips.find(name) != m_clips.end();
}

void VoiceMixer::SetVoices(const std::vector<VoiceRequest>& requests) {
    std::lock_guard lock(m_mutex);
    std::vector<Voice> next;
    next.reserve(requests.size());
    for (const VoiceRequest& r : requests) {
        auto clip = m_clips.find(r.clip);
        // Dropping empty clips here lets Mix index samples and take fmod by the length without
        // checking.
        if (clip == m_clips.end() || clip->second->empty()) continue;
        auto old = std::find_if(m_voices.begin(), m_voices.end(), [&r](const Voice& v) { return v.id == r.id; });
        Voice v;
        // A known id on the same samples keeps its cursor and current gain, so repeated updates do
        // not pull it back to startTime. `finished` carries over too: a voice that ran out stays
        // silent until its id or clip changes.
        if (old != m_voices.end() && old->samples == clip->second.get()) {
            v = *old;
        } else {
            v.id = r.id;
            v.samples = clip->second.get();
            // Starting at the target gain means a new voice has no fade-in.
            v.currentGain = std::max(0.0f, r.gain);
            // The cursor counts samples, with fractions: 0.5 s at 48000 Hz is 24000.
            v.cursor = std::max(0.0, static_cast<double>(r.startTime) * m_sampleRate);
            if (!r.loop && v.cursor >= static_cast<double>(v.samples->size())) v.finished = true;
        }
        v.gain = std::max(0.0f, r.gain);
        v.pitch = std::max(0.0f, r.pitch);
        v.loop = r.loop;
        v.paused = r.paused;
        next.push_back(v);
    }
    m_voices = std::move(next);
}

void VoiceMixer::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

bool VoiceMixer::paused() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}

int VoiceMixer::activeVoices() const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Voice& v : m_voices) n += !v.finished && !v.paused ? 1 : 0;
    return m_paused ? 0 : n;
}

void VoiceMixer::Mix(float* stereo, int frames) {
    // Cleared before any early return, so a paused mixer outputs silence.
    std::fill(stereo, stereo + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    std::lock_guard lock(m_mutex);
    if (m_paused || frames <= 0) return;
    for (Voice& v : m_voices) {
        if (v.finished || v.paused) continue;
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        const float g0 = v.currentGain;
        // Spreads a gain change over the block to avoid a click: from 0.2 to 0.6 in 4 frames gives
        // 0.3, 0.4, 0.5, 0.6.
        const float step = (v.gain - g0) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            if (v.cursor >= length) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // fmod rather than a reset to 0 keeps the fraction, and copes with a pitch that
                // steps past several loop lengths.
                v.cursor = std::fmod(v.cursor, length);
            }
            // Linear interpolation between neighbouring samples (the next one wraps for loops).
            const auto index = static_cast<std::size_t>(v.cursor);
            const double frac = v.cursor - static_cast<double>(index);
            const std::size_t nextIndex = index + 1 < s.size() ? index + 1 : (v.loop ? 0 : index);
            // At cursor 10.25 this is 0.75 of sample 10 plus 0.25 of sample 11.
            const float sample = static_cast<float>(s[index] * (1.0 - frac) + s[nextIndex] * frac);
            const float g = g0 + step * static_cast<float>(i + 1);
            stereo[2 * i] += sample * g;
            stereo[2 * i + 1] += sample * g;
            v.cursor += v.pitch;
        }
        // Set outright, so rounding in the ramp does not build up and a voice that ended mid-block
        // still lands on its target.
        v.currentGain = v.gain;
    }
    // Clamped only after all voices are summed, since the sum can leave the range even when no
    // single voice does.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace gw
