/*
 * Converts between calendar fields, text and a single count of microseconds since 0001-01-01.
 * DaysFromCivil and CivilFromDays are inverses and carry the calendar arithmetic; the constructor
 * uses the first, and the getters and ToString use the second through Civil. IsValid guards the
 * way in for both the constructor and TryParse, so stored values stay within years 1 to 9999, and
 * the span operators saturate to keep them there.
 */
#include "platform/core/date_time.h"

#include <cstdio>
#include <ctime>

namespace gw {

namespace {

// Days from 0001-01-01 to the given civil date (Gregorian rules extended backwards), after the
// well-known era-based algorithm: years are counted from March so the leap day comes last.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so subtracting 399 first makes a negative year round
    // down: -1 lands in era -1 as year 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;                                             // [0, 399]
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
    // April (155 / 5) and 61 for May (308 / 5).
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    // For 0001-01-01 the shifted year is 0 and dayOfYear is 306, so dayOfEra is 306 and the two
    // constants, -306 together, bring the result to day 0.
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 days from 0000-03-01 to 1970-01-01, 719162 from 0001-01-01 to 1970-01-01.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468 + 719162;
}

void CivilFromDays(std::int64_t daysSinceMinValue, int& year, int& month, int& day) {
    const std::int64_t z = daysSinceMinValue - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = static_cast<int>(z - era * 146097);  // [0, 146096]
    // The leap days passed so far are taken out before dividing by 365. Day 1460 is the leap day
    // closing the fourth year: (1460 - 1) / 365 gives 3, where a plain division would give 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // [0, 365]
    const int mp = (5 * dayOfYear + 2) / 153;                                              // [0, 11]
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // Day 0 gives dayOfYear 306 and mp 10, hence January; January and February belong to the next
    // calendar year, which the line below adds back.
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    // Checked before any character is read. On failure `value` may hold a partial number, so
    // callers must drop it.
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) return;
    m_us = DaysFromCivil(year, month, day) * TimeSpan::kMicrosecondsPerDay +
           hour * TimeSpan::kMicrosecondsPerHour + minute * TimeSpan::kMicrosecondsPerMinute +
           second * TimeSpan::kMicrosecondsPerSecond;
}

DateTime DateTime::FromSystem(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const std::int64_t sinceEpochUs = duration_cast<microseconds>(instant.time_since_epoch()).count();
    // Floor to whole seconds so that instants before 1970 keep a positive fraction.
    std::int64_t wholeSeconds = sinceEpochUs / 1000000;
    std::int64_t fractionUs = sinceEpochUs % 1000000;
    // For -1500000 the division gives -1 and -500000, which become -2 whole seconds and 500000
    // microseconds.
    if (fractionUs < 0) {
        fractionUs += 1000000;
        --wholeSeconds;
    }
    const std::time_t t = static_cast<std::time_t>(wholeSeconds);
    std::tm local{};
    // localtime_r returns null when the year cannot be represented.
    if (localtime_r(&t, &local) == nullptr) return MinValue();
    DateTime dt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                // A leap second (tm_sec 60) is folded into the last second of the minute.
                local.tm_sec > 59 ? 59 : local.tm_sec);
    // The constructor takes no fraction, so it is added directly. It is under one second, so even
    // 9999-12-31 23:59:59 does not pass MaxValue().
    dt.m_us += fractionUs;
    return dt;
}

bool DateTime::IsLeapYear(int year) {
    // 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise read outside kDays. The 0 also
    // makes IsValid refuse every day of such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Fixing the length first keeps the direct indexing below, such as text[4] and text[16],
    // within the text.
    if (text.size() != 10 && text.size() != 19) return false;
    if (!ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) || text[7] != '-' ||
        !ReadDigits(text, 8, 2, day)) {
        return false;
    }
    if (text.size() == 19) {
        if ((text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
            !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
            return false;
        }
    }
    // "2023-02-30" passes the digit checks and is stopped here, before `out` is written.
    if (!IsValid(year, month, day, hour, minute, second)) return false;
    out = DateTime(year, month, day, hour, minute, second);
    return true;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime dt;
    return TryParse(text, dt) ? dt : MinValue();
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(DaysSinceMinValue(), year, month, day);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    const int year = Year();
    // 1 March 2024 lies 60 days after 1 January, which makes it day 61.
    return static_cast<int>(DaysSinceMinValue() - DaysFromCivil(year, 1, 1)) + 1;
}

// Because the result saturates, adding a span and then subtracting it need not restore a date near
// either limit.
DateTime DateTime::operator+(TimeSpan span) const {
    const std::int64_t delta = span.ToMicroseconds();
    // m_us is within [0, kMaxMicroseconds], so comparing against the distances to both ends
    // cannot overflow.
    if (delta > kMaxMicroseconds - m_us) return MaxValue();
    if (delta < -m_us) return MinValue();
    return FromMicroseconds(m_us + delta);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest span skips the negation below and goes straight to the upper limit.
    if (span == TimeSpan::MinValue()) return MaxValue();
    return *this + -span;
}

std::string DateTime::ToString() const {
    int year = 0, month = 0, day = 0;
    Civil(year, month, day);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                     Hour(), Minute(), Second());
    // Years have at most four digits, so the text is 19 characters, fits the buffer and can be
    // read back by TryParse.
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace gw
