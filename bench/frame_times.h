#pragma once

// The counters the frame-time benchmarks share: the median frame, the 99th percentile and the
// slowest frame, in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gw::bench {

/// Sorts `ms` and reports p50_ms, p99_ms and, with `slowest`, max_ms, each name after `prefix`.
/// Returns the median (0 for no frames, when nothing is reported).
inline double ReportFrameTimes(benchmark::State& state, std::vector<double>& ms, bool slowest = true,
                               const std::string& prefix = {}) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return 0.0;
    state.counters[prefix + "p50_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    if (slowest) state.counters[prefix + "max_ms"] = ms.back();
    return ms[ms.size() / 2];
}

}  // namespace gw::bench
