#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace gw {

/// A signed length of time with microsecond resolution.
///
/// The components (Days() ... Milliseconds()) of a negative span are negative or zero, so that
/// `Days() * 24 + Hours()` and friends always add up to the truncated total.
class TimeSpan {
public:
    static constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;
    static constexpr std::int64_t kMicrosecondsPerSecond = 1000 * kMicrosecondsPerMillisecond;
    static constexpr std::int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
    static constexpr std::int64_t kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;
    static constexpr std::int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

    /// A zero span.
    constexpr TimeSpan() = default;
    /// hours:minutes:seconds (each may be out of its usual range or negative; they are summed).
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_us(hours * kMicrosecondsPerHour + minutes * kMicrosecondsPerMinute +
               seconds * kMicrosecondsPerSecond) {}
    /// days.hours:minutes:seconds, summed like the three-argument form.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_us(days * kMicrosecondsPerDay + TimeSpan(hours, minutes, seconds).m_us) {}

    static constexpr TimeSpan FromMicroseconds(std::int64_t us) {
        TimeSpan span;
        span.m_us = us;
        return span;
    }
    /// The From* factories round to the nearest microsecond; NaN gives zero and values beyond
    /// the range saturate at MinValue()/MaxValue().
    static TimeSpan FromDays(double days) { return FromUnits(days, kMicrosecondsPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, kMicrosecondsPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, kMicrosecondsPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, kMicrosecondsPerSecond); }
    static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, kMicrosecondsPerMillisecond); }

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return FromMicroseconds(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return FromMicroseconds(INT64_MAX); }

    /// The whole length in microseconds.
    constexpr std::int64_t ToMicroseconds() const { return m_us; }

    /// Whole days.
    constexpr int Days() const { return static_cast<int>(m_us / kMicrosecondsPerDay); }
    /// Hours within the day, 0-23 (0 to -23 for a negative span).
    constexpr int Hours() const { return static_cast<int>(m_us / kMicrosecondsPerHour % 24); }
    /// Minutes within the hour, 0-59.
    constexpr int Minutes() const { return static_cast<int>(m_us / kMicrosecondsPerMinute % 60); }
    /// Seconds within the minute, 0-59.
    constexpr int Seconds() const { return static_cast<int>(m_us / kMicrosecondsPerSecond % 60); }
    /// Milliseconds within the second, 0-999.
    constexpr int Milliseconds() const { return static_cast<int>(m_us / kMicrosecondsPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(m_us) / kMicrosecondsPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_us) / kMicrosecondsPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_us) / kMicrosecondsPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_us) / kMicrosecondsPerSecond; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(m_us) / kMicrosecondsPerMillisecond;
    }

    /// The absolute length (MinValue() stays MaxValue()-sized: it saturates).
    constexpr TimeSpan Duration() const {
        return m_us >= 0 ? *this : (m_us == INT64_MIN ? MaxValue() : FromMicroseconds(-m_us));
    }

    constexpr TimeSpan operator+(TimeSpan o) const { return FromMicroseconds(m_us + o.m_us); }
    constexpr TimeSpan operator-(TimeSpan o) const { return FromMicroseconds(m_us - o.m_us); }
    constexpr TimeSpan operator-() const { return FromMicroseconds(-m_us); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        m_us += o.m_us;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        m_us -= o.m_us;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss": the day part only when there is at least one whole day; fractions of a
    /// second are truncated.
    std::string ToString() const;

private:
    static TimeSpan FromUnits(double value, std::int64_t microsecondsPerUnit);

    std::int64_t m_us = 0;
};

}  // namespace gw
