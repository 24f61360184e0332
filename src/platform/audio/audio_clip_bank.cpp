/*
 * Computes each clip sample by sample from oscillators, seeded noise and decay curves. kClips
 * fixes names, order and lengths; Synthesize sizes the buffer from it, hands it to the one
 * generator whose name matches, then scales the result by its peak. Because of that last step the
 * generators need to balance only their own layers, not their overall level. They work from time
 * in seconds, t = i / rate, so pitch and tempo do not depend on the sample rate.
 */
#include "platform/audio/audio_clip_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gw {
namespace {

constexpr double kTwoPi = 6.283185307179586;

struct ClipInfo {
    const char* name;
    float seconds;
};

// Loop lengths are whole periods of every frequency used in them.
constexpr ClipInfo kClips[] = {
    {"engine", 2.0f}, {"drill", 1.0f}, {"coin", 0.35f}, {"click", 0.06f}, {"explosion", 1.6f}, {"music", 8.0f},
};

/// Repeatable white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    float Next() {
        // The state wraps modulo 2^32, so a seed always gives the same sequence.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, and the
        // subtraction centres that on zero.
        return static_cast<float>(m_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t m_state;
};

// Takes its phase in cycles, not radians: 0.25 gives 0.5, 0.5 jumps to -1 and 0.75 gives -0.5.
double Saw(double phase) {
    return 2.0 * (phase - std::floor(phase + 0.5));
}
// Also in cycles: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
double Triangle(double phase) {
    return 1.0 - 4.0 * std::fabs(phase - std::floor(phase + 0.5));
}

void Engine(std::vector<float>& out, int rate) {
    // 55 Hz with harmonics, pulsed by the firing of the cylinders at 27.5 Hz.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tone = 0.6 * Saw(55.0 * t) + 0.3 * std::sin(kTwoPi * 110.0 * t) + 0.15 * std::sin(kTwoPi * 165.0 * t);
        // Swings between 0.3 and 1.0, so the tone never drops out between pulses.
        const double pulse = 0.65 + 0.35 * std::sin(kTwoPi * 27.5 * t);
        out[i] = static_cast<float>(tone * pulse);
    }
}

void Drill(std::vector<float>& out, int rate) {
    Noise noise(7);
    float smooth = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double whine = Triangle(180.0 * t) * 0.5 + 0.25 * std::sin(kTwoPi * 360.0 * t);
        // A one-pole low-pass: each sample moves 30% of the way to the new noise value, which
        // takes the hiss off.
        smooth += 0.3f * (noise.Next() - smooth);
        const double hammer = 0.5 + 0.5 * std::sin(kTwoPi * 20.0 * t);
        out[i] = static_cast<float>(whine * 0.6 + smooth * 0.8 * hammer);
    }
}

void Coin(std::vector<float>& out, int rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const bool second = t >= 0.08;
        const double freq = second ? 1318.5 : 987.8;
        // The envelope restarts with the second note at 0.08 s, so that note gets its own attack
        // and decay.
        const double local = second ? t - 0.08 : t;
        // The min() ramps up over the first 2.5 ms of each note (1 / 400 s), so that neither
        // starts with a jump in level.
        const double env = std::exp(-local * (second ? 11.0 : 4.0)) * std::min(1.0, local * 400.0);
        out[i] = static_cast<float>(env * (std::sin(kTwoPi * freq * t) + 0.2 * std::sin(kTwoPi * 2.0 * freq * t)));
    }
}

void Click(std::vector<float>& out, int rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(std::exp(-t * 90.0) * std::sin(kTwoPi * 2000.0 * t));
    }
}

void Explosion(std::vector<float>& out, int rate) {
    Noise noise(99);
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The rumble darkens as it dies away.
        const float cutoff = static_cast<float>(0.35 * std::exp(-t * 2.5) + 0.02);
        // The same kind of low-pass as in Drill, but its share falls from 0.37 towards 0.02,
        // letting through ever less of the high noise.
        low += cutoff * (noise.Next() - low);
        const double thump = std::sin(kTwoPi * 42.0 * t) * std::exp(-t * 6.0);
        const double env = std::exp(-t * 2.2) * std::min(1.0, t * 300.0);
        out[i] = static_cast<float>(env * (low * 2.2 + thump * 0.8));
    }
}

void Music(std::vector<float>& out, int rate) {
    // 120 beats a minute, four chords of two seconds: C, A minor, F, G; a soft pad and an
    // eighth-note arpeggio.
    static const double chords[4][3] = {
        {261.63, 329.63, 392.00}, {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
    const double eighth = 0.25;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The min() keeps the index inside the four-row table.
        const int chord = std::min(3, static_cast<int>(t / 2.0));
        double pad = 0.0;
        for (double f : chords[chord]) pad += Triangle(f * 0.5 * t);
        const double inChord = t - chord * 2.0;
        // Fades the pad in over the first 0.125 s of a chord and out over the last, so the change
        // of pitches falls where the pad is silent.
        const double padEnv = std::min(1.0, inChord * 8.0) * std::min(1.0, (2.0 - inChord) * 8.0);
        const int step = static_cast<int>(t / eighth);
        const double noteT = t - step * eighth;
        // Walks the three chord tones, one octave up for three steps and then as written for
        // three. At t = 1.3 the step is 5, so the tone is index 2 at factor 1: 392 Hz. The count
        // runs on across chord changes, so a chord need not begin on its first tone.
        const double note = chords[chord][step % 3] * ((step / 3) % 2 == 0 ? 2.0 : 1.0);
        const double pluck = std::sin(kTwoPi * note * t) * std::exp(-noteT * 12.0) * std::min(1.0, noteT * 500.0);
        const double bassT = t - std::floor(t / 0.5) * 0.5;
        // The chord's first tone two octaves down, struck anew every half second.
        const double bass = std::sin(kTwoPi * chords[chord][0] * 0.25 * t) * std::exp(-bassT * 4.0);
        out[i] = static_cast<float>(pad * 0.12 * padEnv + pluck * 0.35 + bass * 0.4);
    }
}

}  // namespace

const std::vector<std::string>& AudioClipBank::Names() {
    // Built once, on the first call, in kClips order; the returned reference stays valid
    // afterwards.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ClipInfo& c : kClips) n.emplace_back(c.name);
        return n;
    }();
    return names;
}

float AudioClipBank::Length(std::string_view name) {
    for (const ClipInfo& c : kClips) {
        if (name == c.name) return c.seconds;
    }
    return -1.0f;
}

std::vector<float> AudioClipBank::Synthesize(std::string_view name, int sampleRate) {
    const float seconds = Length(name);
    if (seconds <= 0.0f || sampleRate <= 0) return {};
    // Rounded to the nearest whole sample: "coin" at 48000 Hz gets 16800.
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))));
    // A clip in kClips also needs a branch here, or it comes back as zeros of the right length.
    if (name == "engine") Engine(out, sampleRate);
    if (name == "drill") Drill(out, sampleRate);
    if (name == "coin") Coin(out, sampleRate);
    if (name == "click") Click(out, sampleRate);
    if (name == "explosion") Explosion(out, sampleRate);
    if (name == "music") Music(out, sampleRate);
    // Every clip peaks at half scale, leaving room for a few to sound together.
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // An all-zero buffer has no peak to divide by and is left as it is. Otherwise a peak of 0.8,
    // say, scales everything by 0.625.
    if (peak > 0.0f) {
        for (float& s : out) s *= 0.5f / peak;
    }
    return out;
}

}  // namespace gw
