#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// The game's sounds, synthesised from a few lines of maths at start-up (no audio files): "engine"
/// (a machine's hum, loops), "drill" (loops), "coin", "click", "explosion" and "music" (a loop).
/// Looping clips are built so that their end joins their start without a click.
class AudioClipBank {
public:
    static const std::vector<std::string>& Names();
    /// Length in seconds, or -1 for a name the bank does not have.
    static float Length(std::string_view name);
    /// Mono samples in -1..1 at `sampleRate` (empty for an unknown name). Repeatable.
    static std::vector<float> Synthesize(std::string_view name, int sampleRate);
};

}  // namespace gw
