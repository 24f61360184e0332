#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// The cost of frames, per scene: `groundwork --frame-stats` adds the work of every frame (the
/// engine's tick, plus drawing in the window) and prints a summary at exit. Frames that switch
/// scenes (and the first frame of a scene, which starts its objects) are counted apart, under
/// "scene-switch", so a scene's own figures are not drowned by its loading.
class FrameStats {
public:
    /// The name switch frames are reported under.
    static constexpr std::string_view kSwitchName = "scene-switch";

    /// One frame of `seconds` played in `scene`; `switched` when a scene switch took place in it or
    /// just before it.
    void Add(std::string_view scene, double seconds, bool switched);

    struct Summary {
        std::string name;
        std::int64_t frames = 0;
        double medianMs = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
    };
    /// One entry per scene in the order first played, then the switch frames (when any).
    std::vector<Summary> Summaries() const;
    /// "frame-stats MainMenu: 1200 frames, median 0.128 ms, p99 0.161 ms, max 0.63 ms", a line per
    /// summary.
    void Print(std::ostream& out) const;

private:
    struct Samples {
        std::string name;
        std::vector<float> ms;
    };
    static Summary Summarize(const Samples& samples);
    std::vector<Samples> m_scenes;
    Samples m_switches{std::string(kSwitchName), {}};
};

}  // namespace gw
