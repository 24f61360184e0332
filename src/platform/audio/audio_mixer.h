#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gw {

/// The game's mixer: exposed float parameters in decibels by name. "MasterVolume" scales
/// everything; a group "G" (an AudioSource's outputGroup, "Music" or "Effects") is scaled by
/// "GVolume". Every parameter starts at 0 dB; -80 dB and below is silence.
class AudioMixer {
public:
    AudioMixer();

    /// The process-wide mixer every AudioSource plays through.
    static AudioMixer& Default();

    /// Sets an exposed parameter. False (nothing changes) for a name that is not exposed.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter into `decibels`; false for a name that is not exposed.
    bool GetFloat(std::string_view name, float& decibels) const;
    /// Every parameter back to 0 dB.
    void Reset();

    /// The linear gain of a group: master times the group's own parameter (master only for a
    /// group without one).
    float GroupGain(std::string_view group) const;

    /// 10^(dB/20); 0 at or below kSilenceDb.
    static float DbToGain(float decibels);
    /// The inverse, kSilenceDb for a gain of 0 or less.
    static float GainToDb(float gain);
    static constexpr float kSilenceDb = -80.0f;

private:
    std::map<std::string, float, std::less<>> m_parameters;
};

}  // namespace gw
