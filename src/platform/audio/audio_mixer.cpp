/*
 * Stores decibel values by name and converts them to linear gain on request. Reset, which the
 * constructor also uses, defines the set of names; SetFloat changes existing entries only and
 * refuses NaN and infinities.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

namespace gw {

AudioMixer::AudioMixer() {
    Reset();
}

AudioMixer& AudioMixer::Default() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end() || !std::isfinite(decibels)) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return false;
    decibels = it->second;
    return true;
}

void AudioMixer::Reset() {
    m_parameters = {{"MasterVolume", 0.0f}, {"MusicVolume", 0.0f}, {"EffectsVolume", 0.0f}};
}

// With MasterVolume at -6 dB and MusicVolume at -20 dB, "Music" gets about 0.5 × 0.1 = 0.05.
// Lookups that fail leave the 0 dB starting values alone.
float AudioMixer::GroupGain(std::string_view group) const {
    float master = 0.0f;
    GetFloat("MasterVolume", master);
    float gain = DbToGain(master);
    float own = 0.0f;
    if (!group.empty() && GetFloat(std::string(group) + "Volume", own)) gain *= DbToGain(own);
    return gain;
}

float AudioMixer::DbToGain(float decibels) {
    if (decibels <= kSilenceDb) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    if (gain <= 0.0f) return kSilenceDb;
    return std::max(kSilenceDb, 20.0f * std::log10(gain));
}

}  // namespace gw
