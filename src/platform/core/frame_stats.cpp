/*
 * Collects frame durations in milliseconds and reduces them to a median, a 99th percentile and a
 * maximum. Add files each frame either under its scene or in the shared switch bucket, and nothing
 * is computed until Print asks Summaries, which runs Summarize on each bucket. Samples are kept in
 * full, so memory grows with the number of frames played.
 */
#include "platform/core/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace gw {

void FrameStats::Add(std::string_view scene, double seconds, bool switched) {
    const float ms = static_cast<float>(seconds * 1000.0);
    if (switched) {
        m_switches.ms.push_back(ms);
        return;
    }
    // A linear search, with new scenes appended at the end, keeps m_scenes in the order first
    // played, which Summaries passes on.
    auto it =
        std::find_if(m_scenes.begin(), m_scenes.end(), [&](const Samples& s) { return s.name == scene; });
    if (it == m_scenes.end()) it = m_scenes.insert(m_scenes.end(), Samples{std::string(scene), {}});
    it->ms.push_back(ms);
}

FrameStats::Summary FrameStats::Summarize(const Samples& samples) {
    Summary summary;
    summary.name = samples.name;
    summary.frames = static_cast<std::int64_t>(samples.ms.size());
    // Leaves the figures at zero; sorted.back() and the median need at least one sample.
    if (samples.ms.empty()) return summary;
    std::vector<float> sorted = samples.ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // The median of an even count is the mean of the middle two; p99 is the nearest rank.
    summary.medianMs = n % 2 == 1 ? sorted[n / 2] : (double(sorted[n / 2 - 1]) + sorted[n / 2]) / 2.0;
    // With 150 samples, 148.5 rounds up to rank 149, which is index 148.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    summary.p99Ms = sorted[std::clamp<std::size_t>(rank, 1, n) - 1];
    summary.maxMs = sorted.back();
    return summary;
}

std::vector<FrameStats::Summary> FrameStats::Summaries() const {
    std::vector<Summary> out;
    for (const Samples& scene : m_scenes) out.push_back(Summarize(scene));
    if (!m_switches.ms.empty()) out.push_back(Summarize(m_switches));
    return out;
}

void FrameStats::Print(std::ostream& out) const {
    // Three significant digits, never in exponent form: 0.128, 7.82, 1234.
    auto ms = [](double value) {
        // 7.82 has a floored log of 0 and gets 2 decimals; 0.128 has -1 and gets 3.
        int decimals = value > 0.0 ? 2 - static_cast<int>(std::floor(std::log10(value))) : 0;
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
        return std::string(buffer);
    };
    for (const Summary& s : Summaries()) {
        out << "frame-stats " << s.name << ": " << s.frames << (s.frames == 1 ? " frame" : " frames")
            << ", median " << ms(s.medianMs) << " ms, p99 " << ms(s.p99Ms) << " ms, max " << ms(s.maxMs)
            << " ms\n";
    }
    out << std::flush;
}

}  // namespace gw
