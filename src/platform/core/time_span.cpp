#include "platform/core/time_span.h"

#include <cmath>
#include <cstdio>

namespace gw {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t microsecondsPerUnit) {
    if (std::isnan(value)) return {};
    const double us = std::round(value * static_cast<double>(microsecondsPerUnit));
    // 2^63 is exactly representable; anything at or beyond it would overflow the cast.
    if (us >= 9223372036854775808.0) return MaxValue();
    if (us <= -9223372036854775808.0) return MinValue();
    return FromMicroseconds(static_cast<std::int64_t>(us));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned arithmetic so that MinValue() prints too.
    const bool negative = m_us < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(m_us + 1)) + 1u : static_cast<std::uint64_t>(m_us);
    const std::uint64_t totalSeconds = magnitude / kMicrosecondsPerSecond;
    const std::uint64_t days = totalSeconds / 86400;
    const unsigned hours = static_cast<unsigned>(totalSeconds / 3600 % 24);
    const unsigned minutes = static_cast<unsigned>(totalSeconds / 60 % 60);
    const unsigned seconds = static_cast<unsigned>(totalSeconds % 60);
    // A span that truncates to zero prints without a sign.
    const char* sign = negative && totalSeconds > 0 ? "-" : "";

    char buffer[48];
    int length = 0;
    if (days > 0) {
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", sign,
                               static_cast<unsigned long long>(days), hours, minutes, seconds);
    } else {
        length = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", sign, hours, minutes, seconds);
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace gw
