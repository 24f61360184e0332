#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/time_span.h"

namespace gw {

/// A local date and time: microseconds since 0001-01-01 00:00:00 in the proleptic Gregorian
/// calendar, years 1 to 9999. It carries no time zone; FromSystem() converts to local time.
class DateTime {
public:
    /// MinValue().
    constexpr DateTime() = default;
    /// The given calendar date and time of day. A combination that does not exist (month 13,
    /// 30 February, hour 24, year 0 ...) gives MinValue(); check with IsValid() first when the
    /// numbers come from outside.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// 0001-01-01 00:00:00 (also what Parse() returns for an unreadable text).
    static constexpr DateTime MinValue() { return {}; }
    /// 9999-12-31 23:59:59.999999.
    static constexpr DateTime MaxValue() { return FromMicroseconds(kMaxMicroseconds); }
    /// Microseconds since MinValue(), clamped to [MinValue(), MaxValue()].
    static constexpr DateTime FromMicroseconds(std::int64_t us) {
        DateTime dt;
        dt.m_us = us < 0 ? 0 : (us > kMaxMicroseconds ? kMaxMicroseconds : us);
        return dt;
    }
    /// The local time of a system clock instant (localtime_r, so the zone and daylight saving
    /// rules of the machine apply).
    static DateTime FromSystem(std::chrono::system_clock::time_point instant);

    static bool IsLeapYear(int year);
    /// Days in the month (0 for a month outside 1-12).
    static int DaysInMonth(int year, int month);
    /// True when the numbers name an existing date and time within years 1-9999.
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Reads "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD" (midnight), with exactly
    /// those digit counts and no surrounding text. Returns false and leaves `out` alone otherwise,
    /// including for a date or time that does not exist.
    static bool TryParse(std::string_view text, DateTime& out);
    /// Like TryParse, but an unreadable text gives MinValue().
    static DateTime Parse(std::string_view text);

    constexpr std::int64_t ToMicroseconds() const { return m_us; }

    int Year() const;
    int Month() const;  ///< 1-12
    int Day() const;    ///< 1-31
    int Hour() const { return static_cast<int>(TimeOfDayMicroseconds() / TimeSpan::kMicrosecondsPerHour); }
    int Minute() const {
        return static_cast<int>(TimeOfDayMicroseconds() / TimeSpan::kMicrosecondsPerMinute % 60);
    }
    int Second() const {
        return static_cast<int>(TimeOfDayMicroseconds() / TimeSpan::kMicrosecondsPerSecond % 60);
    }
    int Millisecond() const {
        return static_cast<int>(TimeOfDayMicroseconds() / TimeSpan::kMicrosecondsPerMillisecond % 1000);
    }
    /// 1 for 1 January, up to 366.
    int DayOfYear() const;
    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const { return static_cast<int>((DaysSinceMinValue() + 1) % 7); }
    /// The same day at 00:00:00.
    DateTime Date() const { return FromMicroseconds(m_us - TimeOfDayMicroseconds()); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromMicroseconds(TimeOfDayMicroseconds()); }

    /// The Add* methods round to the nearest microsecond and clamp to [MinValue(), MaxValue()].
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromMicroseconds(m_us - other.m_us); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// Exactly "YYYY-MM-DD HH:MM:SS" (fractions of a second are truncated); what the settings
    /// store keeps for dates.
    std::string ToString() const;

private:
    static constexpr std::int64_t kMaxMicroseconds = 3652059LL * TimeSpan::kMicrosecondsPerDay - 1;

    std::int64_t DaysSinceMinValue() const { return m_us / TimeSpan::kMicrosecondsPerDay; }
    std::int64_t TimeOfDayMicroseconds() const { return m_us % TimeSpan::kMicrosecondsPerDay; }
    void Civil(int& year, int& month, int& day) const;

    std::int64_t m_us = 0;
};

}  // namespace gw
