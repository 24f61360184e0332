/*
 * Checks the core services against fixed inputs, comparing their results with exact texts, exact
 * values or stated tolerances. Log, Clock and Random are called without an object and carry state
 * from call to call, so the tests first put them in a known state by opening a file, setting a
 * time or seeding. The tests that turn the log echo off or move the clock put the default back at
 * their end. Log output is read back from real files in a temporary folder, with the varying time
 * at the head of each line checked for shape and cut off before the comparison. Spans, dates and
 * formatted texts are plain values, tested mostly through tables of input and expected result.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "platform/core/time_span.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

// ---- the log file ----

std::string FileText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as written, with no newline translation. A file that cannot be
    // opened reads as an empty string, so a missing log shows up as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The time of day the log file puts before each line, "HH:MM:SS.mmm ", as the highest digit each
/// place may hold.
constexpr char kTimeStamp[] = "29:59:69.999 ";
// sizeof counts the terminating zero as well, hence the minus one: 13 characters, the trailing
// space included.
constexpr std::size_t kTimeStampLength = sizeof kTimeStamp - 1;

// Compares place by place with the template: a digit there is an upper limit, anything else must
// match exactly. The check is on shape, not on a real time: "29:00:00.000 " passes although no day
// has that hour, while "30:00:00.000 " fails at its first character.
bool StartsWithTime(const std::string& line) {
    if (line.size() < kTimeStampLength) return false;
    for (std::size_t i = 0; i < kTimeStampLength; ++i) {
        const char want = kTimeStamp[i];
        const char got = line[i];
        if (want >= '0' && want <= '9' ? !(got >= '0' && got <= want) : got != want) return false;
    }
    return true;
}

// The file's lines without their times; a line without a time shows as "no time: ...".
std::string Unstamped(const std::filesystem::path& path) {
    // The whole file is read anew on every call, so lines must have reached the disk by the time
    // the logging call returns for these tests to pass.
    std::istringstream in(FileText(path));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // An unstamped line is marked rather than dropped, so a missing time breaks the expected
        // text instead of slipping through.
        out += StartsWithTime(line) ? line.substr(kTimeStampLength) : "no time: " + line;
        out += '\n';
    }
    return out;
}

// Follows one log through filling up, closing, reopening and a failed open. The steps build on
// each other's files, so their order matters.
TEST(LogFileTest, LinesGoToTheFileWhichStartsAgainOnceFull) {
    test::TempFolder folder("log");
    const auto log = folder.Path() / "groundwork.log";
    const auto old = folder.Path() / "groundwork.log.1";
    Log::SetEcho(false);
    // The limit of 80 bytes counts the times too. The first two lines take 24 and 34 bytes, 58 in
    // total, so the third still goes into this file and brings it to 104. The line after that
    // begins a new file, and the full one becomes the ".1" file.
    ASSERT_TRUE(Log::OpenFile(log, 80));
    Log::Info("first line");
    Log::Warning("second line");
    EXPECT_EQ(Unstamped(log), "first line\nwarning: second line\n");
    Log::Error("third line, past the size");
    Log::Info("fourth");
    EXPECT_EQ(Unstamped(old), "first line\nwarning: second line\nerror: third line, past the size\n");
    EXPECT_EQ(Unstamped(log), "fourth\n");
    Log::CloseFile();
    // Logging with no file open is allowed; the line just does not reach the file.
    Log::Info("not in the file");
    EXPECT_EQ(Unstamped(log), "fourth\n");

    // A launch on a full file keeps it as the older one and starts afresh; a short one is added to.
    { std::ofstream(log, std::ios::binary) << std::string(100, 'x'); }
    ASSERT_TRUE(Log::OpenFile(log, 80));
    Log::Info("new run");
    // The older file's earlier three lines are gone: the full file replaces it rather than being
    // added to it.
    EXPECT_EQ(FileText(old), std::string(100, 'x'));
    EXPECT_EQ(Unstamped(log), "new run\n");
    // Opened a second time with no CloseFile between. The file holds 21 bytes, well under the
    // limit, so it is continued.
    ASSERT_TRUE(Log::OpenFile(log, 80));
    Log::Info("again");
    EXPECT_EQ(Unstamped(log), "new run\nagain\n");

    // The parent folder does not exist and is not created, so the open fails. The log opened
    // before is let go as well: the next line must not land in it.
    EXPECT_FALSE(Log::OpenFile(folder.Path() / "no such folder" / "groundwork.log"));
    Log::Info("nowhere");
    EXPECT_EQ(Unstamped(log), "new run\nagain\n");
    Log::CloseFile();
    Log::SetEcho(true);
}

// Lines logged between HoldFileUntilStart and StartRun wait in memory, so that the start line can
// be written first although its text is known late. Lines of an earlier run stay above it.
TEST(LogFileTest, TheStartLineHeadsTheRunAheadOfTheLinesLoggedBeforeIt) {
    test::TempFolder folder("log");
    const auto log = folder.Path() / "groundwork.log";
    Log::SetEcho(false);
    { std::ofstream(log, std::ios::binary) << "09:00:00.000 the run before\n"; }
    ASSERT_TRUE(Log::OpenFile(log));
    // Called once the file is open and before the first line is logged; a line logged earlier
    // would go ahead of the start line.
    Log::HoldFileUntilStart();
    Log::Info("settings store: read 3 key(s)");
    Log::Warning("no audio device");
    EXPECT_EQ(Unstamped(log), "the run before\n");  // held back, not lost
    Log::StartRun("groundwork 9.8.7 started, OpenGL test renderer");
    Log::Info("scene: Splash");
    EXPECT_EQ(Unstamped(log),
              "the run before\ngroundwork 9.8.7 started, OpenGL test renderer\nsettings store: read 3 key(s)\n"
              "warning: no audio device\nscene: Splash\n");
    EXPECT_TRUE(Log::Contains("groundwork 9.8.7 started"));

    // A run that ends before its start line still writes what it held.
    ASSERT_TRUE(Log::OpenFile(log));
    // No StartRun follows this time, so CloseFile is what has to write the waiting line.
    Log::HoldFileUntilStart();
    Log::Error("the scene could not be loaded");
    Log::CloseFile();
    // The search text spans the end of the previous run and the held line, which shows that they
    // are adjacent and that no start line was put between them.
    EXPECT_NE(Unstamped(log).find("scene: Splash\nerror: the scene could not be loaded\n"), std::string::npos);
    Log::SetEcho(true);
}

TEST(LogFileTest, TimesAndTheStartLineAreInLocalTime) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so month 4 is May.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 1;
    local.tm_hour = 8;
    local.tm_min = 4;
    local.tm_sec = 31;
    // A negative value lets mktime work out whether daylight saving time applies. As mktime reads
    // the fields as local time, the expected texts hold in whatever zone the test runs.
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(250);
    EXPECT_EQ(Log::TimeOfDay(when), "08:04:31.250");
    EXPECT_EQ(Log::TimeOfDay(when + std::chrono::microseconds(999)), "08:04:31.250");  // cut, not rounded
    EXPECT_EQ(Log::StartLine("0.1.0", when), "groundwork 0.1.0 started 2024-05-01 08:04:31");
    // The renderer text is optional; when given, it follows the time after ", OpenGL ".
    EXPECT_EQ(Log::StartLine("0.1.0", when, "3.3 (Core Profile) Mesa on llvmpipe"),
              "groundwork 0.1.0 started 2024-05-01 08:04:31, OpenGL 3.3 (Core Profile) Mesa on llvmpipe");
}

// ---- TimeSpan ----

TEST(TimeSpanTest, ComponentsAndTotals) {
    const TimeSpan span = TimeSpan::FromSeconds(93784.5);  // 1 day 2 h 3 min 4.5 s
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 93784.5 / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 93784.5 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 93784.5 / 86400);

    // Negating flips the sign of every component and keeps its size: -1 day, -2 hours, -4 seconds.
    // Rounding down instead would give -2 days with positive hours.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Duration(), span);

    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    // With four arguments the first is days; with three, as in the tests below, the first is
    // hours.
    EXPECT_EQ(TimeSpan::FromHours(36), TimeSpan(1, 12, 0, 0));
    // The LL suffix matters: the product is 43,200,000,000, which does not fit a 32-bit int.
    EXPECT_EQ(TimeSpan::FromDays(0.5).ToMicroseconds(), 12LL * 3600 * 1000000);
    EXPECT_EQ(TimeSpan::FromSeconds(1e-7), TimeSpan::Zero());  // rounds to the microsecond
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    // Far more microseconds than 64 bits can count. The conversion has to clamp before it casts,
    // since casting an out-of-range double to an integer is undefined.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
}

TEST(TimeSpanTest, ArithmeticAndComparison) {
    const TimeSpan a(0, 1, 30);
    const TimeSpan b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan(0, 2, 0));
    EXPECT_EQ(b - a, TimeSpan::FromSeconds(-60));
    EXPECT_LT(b, a);
    EXPECT_GT(a, -a);
    TimeSpan c = a;
    c += b;
    // 90 s plus 30 s less 1 s is 119 s, or 1 min 59 s.
    c -= TimeSpan(0, 0, 1);
    EXPECT_EQ(c, TimeSpan(0, 1, 59));
}

TEST(TimeSpanTest, ToString) {
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(2, 3, 4, 5), "2.03:04:05"},
        {TimeSpan::FromSeconds(-3661), "-01:01:01"},
        {TimeSpan::FromDays(-1.5), "-1.12:00:00"},
        {TimeSpan::FromSeconds(59.999), "00:00:59"},  // fractions are truncated
        {TimeSpan::FromSeconds(-0.5), "00:00:00"},
        {TimeSpan::FromDays(400), "400.00:00:00"},
        {TimeSpan::MinValue(), "-106751991.04:00:54"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

// ---- DateTime ----

TEST(DateTimeTest, TextRoundTrip) {
    // The texts take in a leap day, both ends of the range, and dates before 1970, where a count
    // from the epoch would be negative.
    for (const char* text : {"2024-02-29 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59",
                             "1970-01-01 00:00:00", "2000-03-01 12:34:56", "1899-12-31 06:07:08"}) {
        DateTime dt;
        ASSERT_TRUE(DateTime::TryParse(text, dt)) << text;
        EXPECT_EQ(dt.ToString(), text);
        EXPECT_EQ(DateTime::Parse(dt.ToString()), dt);
    }
    const DateTime dt = DateTime::Parse("2024-05-06 07:08:09");
    EXPECT_EQ(dt.Year(), 2024);
    EXPECT_EQ(dt.Month(), 5);
    EXPECT_EQ(dt.Day(), 6);
    EXPECT_EQ(dt.Hour(), 7);
    EXPECT_EQ(dt.Minute(), 8);
    EXPECT_EQ(dt.Second(), 9);
    // Parsing takes a T as well as a space between date and time, and a date alone means midnight.
    EXPECT_EQ(DateTime::Parse("2024-05-06T07:08:09"), dt);
    EXPECT_EQ(DateTime::Parse("2024-05-06"), DateTime(2024, 5, 6));
    EXPECT_EQ(dt.Date(), DateTime(2024, 5, 6));
    // The added 0.75 s is cut from the text, not rounded up to second 10.
    EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9).AddSeconds(0.75).ToString(), "2024-05-06 07:08:09");
}

// Parsing is strict: fixed digit counts, one date separator, nothing before or after, and a day
// that exists in its month. TryParse reports failure and leaves its output alone; Parse returns
// MinValue, which is also what the valid text "0001-01-01" gives, so a caller who must tell the
// two apart needs TryParse.
TEST(DateTimeTest, InvalidTextsGiveMinValue) {
    const DateTime untouched(2020, 1, 2, 3, 4, 5);
    for (const char* text : {"",
                             "garbage",
                             "2023-02-29",
                             "1900-02-29",
                             "2024-13-01",
                             "2024-00-10",
                             "2024-04-31",
                             "2024-01-00",
                             "2024-01-01 24:00:00",
                             "2024-01-01 23:60:00",
                             "2024-01-01 23:59:60",
                             "0000-01-01",
                             "2024-1-01",
                             "2024-01-01 1:00:00",
                             "2024-01-01X10:00:00",
                             " 2024-01-01",
                             "2024-01-01 10:00:00Z",
                             "2024/01/01",
                             "2024-01-01 10:00",
                             "+024-01-01",
                             "2024-01-0a"}) {
        // Reset for each text, so that a write during one failed parse cannot hide behind another.
        DateTime out = untouched;
        EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
        EXPECT_EQ(out, untouched) << text;
        EXPECT_EQ(DateTime::Parse(text), DateTime::MinValue()) << text;
    }
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
    // The constructor does not roll over: February 29 of a common year becomes MinValue, not March
    // 1.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime::MinValue());
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    const struct {
        int year;
        bool leap;
    } years[] = {{1600, true}, {1900, false}, {2000, true}, {2023, false},
                 {2024, true}, {2100, false}, {2400, true}};
    // Century years are the telling cases: 1900 and 2100 divide by 100 but not by 400 and are
    // common years, while 1600, 2000 and 2400 are leap years. Four methods have to agree on each
    // year.
    for (const auto& y : years) {
        EXPECT_EQ(DateTime::IsLeapYear(y.year), y.leap) << y.year;
        EXPECT_EQ(DateTime::DaysInMonth(y.year, 2), y.leap ? 29 : 28) << y.year;
        EXPECT_EQ(DateTime(y.year, 12, 31).DayOfYear(), y.leap ? 366 : 365) << y.year;
        EXPECT_EQ(DateTime::IsValid(y.year, 2, 29), y.leap) << y.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    // A month outside 1 to 12 has no days, so the result is 0 rather than a failure.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

// Walks every day of eight centuries: each step must move the calendar by exactly one day.
TEST(DateTimeTest, CalendarIsContinuous) {
    // Noon leaves half a day on either side, so a drift in either direction shows as a wrong hour.
    DateTime dt(1600, 1, 1, 12);
    // A second calendar kept by hand, which takes nothing but month lengths from DateTime. It is
    // compared with the parts DateTime works out for itself.
    int year = 1600, month = 1, day = 1;
    while (year < 2401) {
        const DateTime next = dt.AddDays(1);
        // ASSERT rather than EXPECT ends the walk at the first wrong day; carrying on could print
        // a failure for nearly 300,000 days.
        ASSERT_EQ(next - dt, TimeSpan::FromDays(1));
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        ASSERT_EQ(next.Year(), year);
        ASSERT_EQ(next.Month(), month);
        ASSERT_EQ(next.Day(), day);
        ASSERT_EQ(next.Hour(), 12);
        // Days of the week run from 0, Sunday, to 6, and wrap round.
        ASSERT_EQ(next.DayOfWeek(), (dt.DayOfWeek() + 1) % 7);
        dt = next;
    }
    // The walk proves steps, not positions, so a few known dates anchor the weekday and the
    // absolute day count.
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(DateTime(2024, 1, 1).DayOfWeek(), 1);  // a Monday
    EXPECT_EQ((DateTime(1970, 1, 1) - DateTime::MinValue()).TotalDays(), 719162.0);
}

TEST(DateTimeTest, DifferencesAndArithmetic) {
    // In 2024 the 29th lies between the two dates, making two days; in 2023 it is one.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan::FromDays(2));
    EXPECT_EQ(DateTime(2023, 3, 1) - DateTime(2023, 2, 28), TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime(2024, 1, 1) - DateTime(2023, 12, 31, 23, 59, 30), TimeSpan::FromSeconds(30));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 30) - DateTime(2024, 1, 1), TimeSpan::FromSeconds(-30));
    EXPECT_EQ((DateTime(2024, 1, 2, 3) - DateTime(2024, 1, 1)).TotalHours(), 27.0);

    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 30).AddSeconds(90).ToString(), "2024-01-01 00:01:00");
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-1).ToString(), "2023-12-31 00:00:00");
    EXPECT_EQ(DateTime(2024, 2, 28, 12).AddHours(24).ToString(), "2024-02-29 12:00:00");
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan(1, 0, 0) - TimeSpan(0, 30, 0), DateTime(2024, 1, 1, 0, 30));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));

    // Arithmetic saturates at the ends of the range instead of wrapping.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // The smallest 64-bit count has no positive counterpart, so subtraction cannot be done by
    // negating the span and adding it.
    EXPECT_EQ(DateTime(2024, 1, 1) - TimeSpan::MinValue(), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

TEST(DateTimeTest, FromSystemUsesLocalTime) {
    using std::chrono::system_clock;
    // Each test runs in its own process, so changing the zone here affects nothing else.
    setenv("TZ", "UTC0", 1);
    // Makes the C library read the changed TZ; conversions such as localtime_r are not bound to
    // notice it themselves.
    tzset();
    EXPECT_EQ(DateTime::FromSystem(system_clock::from_time_t(0)), DateTime(1970, 1, 1));
    // 1.5 s before the epoch is 23:59:58 plus 500 ms. The split must round down: cutting towards
    // zero would give second 59 and a negative fraction.
    const auto beforeEpoch = system_clock::from_time_t(0) - std::chrono::milliseconds(1500);
    EXPECT_EQ(DateTime::FromSystem(beforeEpoch).ToString(), "1969-12-31 23:59:58");
    EXPECT_EQ(DateTime::FromSystem(beforeEpoch).Millisecond(), 500);

    // POSIX zone texts give the offset to add to local time to reach UTC, so a minus sign means
    // east.
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
    tzset();
    // This instant is 22:13:20 on November 14 in UTC; three hours more cross midnight into the
    // 15th.
    const auto instant = system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250);
    const DateTime local = DateTime::FromSystem(instant);
    EXPECT_EQ(local.ToString(), "2023-11-15 01:13:20");
    EXPECT_EQ(local.Millisecond(), 250);
}

// ---- Clock ----

TEST(ClockTest, InjectedClockMovesOnlyWhenAdvanced) {
    EXPECT_FALSE(Clock::IsInjected());
    Clock::Set(DateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_TRUE(Clock::IsInjected());
    EXPECT_EQ(Clock::Now(), DateTime(2024, 12, 31, 23, 59, 59));
    // Two reads in a row agree because an injected clock stands still between calls.
    EXPECT_EQ(Clock::Now(), Clock::Now());
    // From 23:59:59, 1.5 s leads half a second into the new year.
    Clock::Advance(1.5);
    EXPECT_EQ(Clock::Now() - DateTime(2025, 1, 1), TimeSpan::FromSeconds(0.5));
    // A negative step moves the clock back. The half second is still there after it, but the text
    // does not show it.
    Clock::Advance(-86400);
    EXPECT_EQ(Clock::Now().ToString(), "2024-12-31 00:00:00");
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsInjected());
}

TEST(ClockTest, AdvanceInSystemModeAddsAnOffset) {
    const auto systemNow = [] { return DateTime::FromSystem(std::chrono::system_clock::now()); };
    // The two clocks are read one after the other, so they differ slightly; five seconds leaves
    // room for a slow machine.
    EXPECT_LT((Clock::Now() - systemNow()).Duration(), TimeSpan::FromSeconds(5));
    Clock::Advance(3600);
    // Offsets add up: 3600 s and 1800 s make 90 minutes. The clock keeps running with the system
    // and does not count as injected.
    Clock::Advance(1800);
    EXPECT_EQ(Clock::SystemOffset(), TimeSpan::FromMinutes(90));
    const double ahead = (Clock::Now() - systemNow()).TotalSeconds();
    EXPECT_NEAR(ahead, 5400.0, 5.0);
    EXPECT_FALSE(Clock::IsInjected());
    Clock::UseSystem();
    // Going back to the system clock also clears the offset, not just an injected time.
    EXPECT_EQ(Clock::SystemOffset(), TimeSpan());
    EXPECT_LT((Clock::Now() - systemNow()).Duration(), TimeSpan::FromSeconds(5));
}

// ---- TextFormat ----

struct FormatCase {
    const char* pattern;
    // Rows carry from none to four arguments, so the list is sized per row.
    std::vector<FormatArg> args;
    const char* expected;
};

// A placeholder is {index,width:format}. A positive width pads on the left, a negative one on the
// right, and longer text is never cut. In custom patterns 0 forces a digit and # drops it when it
// is not needed; digits fill from the right, so 1234 in 00\:00 gives 12:34. A percent sign
// multiplies by 100 first: 0.256 becomes 25.6, then 26%.
TEST(TextFormatTest, Table) {
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3, and a result of zero loses its minus
    // sign. Rounding must go by the shortest decimal digits of a value: 2.675 is stored slightly
    // below that number, yet has to give 2.68. A float keeps its own short digits, so 0.1f prints
    // as 0.1. An unsigned value above the signed 64-bit maximum is clamped to it.
    const FormatCase cases[] = {
        // Integers.
        {"{0:D2}:{1:D2}:{2:D2}", {1, 5, 9}, "01:05:09"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:d3}", {1234}, "1234"},
        {"{0:D}", {0}, "0"},
        {"{0} of {1}", {-42, 7L}, "-42 of 7"},
        {"{0}", {INT64_MIN}, "-9223372036854775808"},
        {"{0:N0}", {INT64_MIN}, "-9,223,372,036,854,775,808"},
        {"{0}", {std::uint64_t{18446744073709551615ull}}, "9223372036854775807"},
        // Fixed and grouped.
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F2}", {2.675f}, "2.68"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F1}", {9.96}, "10.0"},
        {"{0:F}", {1.0}, "1.00"},
        {"{0:F2}", {7}, "7.00"},
        {"{0:f3}", {1.0005}, "1.001"},
        {"{0:F1}", {1e-300}, "0.0"},
        {"{0:N2}", {1234567.891}, "1,234,567.89"},
        {"{0:N0}", {-999.5}, "-1,000"},
        // Custom patterns.
        {"{0:0}", {2.5f}, "3"},
        {"{0:0}", {-0.4}, "0"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {-7}, "-07"},
        {"{0:00}", {123}, "123"},
        {"{0:0.0}", {123.45}, "123.5"},
        {"{0:0.0}", {-1.25}, "-1.3"},
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:0.0}", {5}, "5.0"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:0.##}", {1.256}, "1.26"},
        {"{0:#.0}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:0' m'}", {12}, "12 m"},
        {"{0:00\\:00}", {1234}, "12:34"},
        // Default texts.
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {"{0}", {-2.5f}, "-2.5"},
        {"{0}", {100.0}, "100"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {-1.5e-7}, "-1.5E-07"},
        {"{0}", {-0.0}, "0"},
        {"{0} {1}", {inf, std::nan("")}, "Infinity NaN"},
        {"{0:F2}", {-inf}, "-Infinity"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{0} {1} {2} {3}", {true, 'x', "a", std::string("b")}, "True x a b"},
        {"{0:D2}", {"text"}, "text"},  // texts ignore the format
        // Alignment.
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,3:D2}]", {7}, "[ 07]"},
        {"[{0,2}]", {"long"}, "[long]"},
        // Escapes and reuse.
        {"{{0}}", {1}, "{0}"},
        {"{{{0}}}", {1}, "{1}"},
        {"}}{{", {}, "}{"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        // Malformed or unmatched placeholders stay as they are.
        {"{1}", {5}, "{1}"},
        {"{0}", {}, "{0}"},
        {"{0:D2}", {1.5}, "{0:D2}"},
        {"{0:Q}", {1}, "{0:Q}"},
        {"{0:0;-0}", {1}, "{0:0;-0}"},
        {"{0:'abc}", {1}, "{0:'abc}"},
        {"{x} {0}", {1}, "{x} 1"},
        {"{}", {1}, "{}"},
        {"{-1}", {1}, "{-1}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{0,}", {1}, "{0,}"},
        {"{99999999999}", {1}, "{99999999999}"},
        {"a {0", {1}, "a {0"},
        {"a}b", {}, "a}b"},
    };
    // The last rows matter to callers with broken patterns: a bad placeholder is copied as it
    // stands and the rest is still formatted, as in "{x} {0}".
    for (const FormatCase& c : cases) {
        // The arguments sit in a vector, so they are passed as a span; code with a fixed list can
        // use braces, as the next test does.
        EXPECT_EQ(TextFormat::Format(c.pattern, std::span<const FormatArg>(c.args)), c.expected)
            << "pattern: " << c.pattern;
    }
}

TEST(TextFormatTest, SingleValues) {
    EXPECT_EQ(TextFormat::ToString(5, "D3"), "005");
    EXPECT_EQ(TextFormat::ToString(12.345, "0.0"), "12.3");
    EXPECT_EQ(TextFormat::ToString(1.5), "1.5");
    // Format would leave "{0:D2}" standing for this value; ToString has no placeholder to leave,
    // so it falls back.
    EXPECT_EQ(TextFormat::ToString(1.5, "D2"), "1.5");  // a format that does not fit: default text
    const int minutes = 3;
    const float seconds = 7.25f;
    // The pattern 00 rounds 7.25 to 7 and pads it to two digits.
    EXPECT_EQ(TextFormat::Format("{0}:{1:00}", {minutes, seconds}), "3:07");
}

// ---- Random ----

TEST(RandomTest, SameSeedSameSequence) {
    // Seeding inside the function makes each call start over, whatever was drawn before. The Range
    // result at the end brings the mapping onto a range into the comparison.
    const auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> values;
        values.reserve(65);
        for (int i = 0; i < 64; ++i) values.push_back(Random::NextUInt());
        values.push_back(static_cast<std::uint32_t>(Random::Range(0, 1000)));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    // Pinned (checked against an independent implementation of splitmix64 seeding and
    // xoshiro128**): changing either changes every seeded sequence of the game.
    Random::InitState(42);
    // Elements in braces are evaluated from left to right, so first[0] is certain to be the first
    // draw; function arguments would not promise that order.
    const std::uint32_t first[3] = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
    EXPECT_EQ(first[0], 1776835114u);
    EXPECT_EQ(first[1], 4165204688u);
    EXPECT_EQ(first[2], 17111135u);
}

TEST(RandomTest, IntRangeExcludesMax) {
    // A fixed seed makes the statistical checks below come out the same on every run.
    Random::InitState(7);
    const struct { int min, max; } ranges[] = {{3, 8}, {-3, 0}, {0, 1}, {-1000000, 1000000}};
    for (const auto& r : ranges) {
        int lowest = INT_MAX, highest = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int v = Random::Range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Ends are checked for the narrow ranges alone: 20000 draws over at most five values reach
        // both, but over two million values they would most likely miss them.
        if (r.max - r.min <= 10) {
            EXPECT_EQ(lowest, r.min);
            EXPECT_EQ(highest, r.max - 1);
        }
    }
    // An empty or reversed range gives its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width here is 4294967295, too large for an int, so it must not be computed in signed
    // arithmetic.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);

    int counts[10] = {};
    for (int i = 0; i < 100000; ++i) ++counts[Random::Range(0, 10)];
    // Chance alone makes a count stray by about 95 from 10000, so 500 allows for that and still
    // catches a real bias.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomTest, FloatRangeStaysInsideItsBounds) {
    Random::InitState(9);
    // Each starts at the opposite end, so the first draw replaces both.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-2.5f, 2.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 2.5f);
        // Reversed bounds work as the same interval here, unlike in the integer overload, which
        // returns its first argument.
        const float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        // The width is twice FLT_MAX and overflows to infinity in float, so the plain formula min
        // + t * (max - min) would fail.
        const float wide = Random::Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(wide));
        // No float lies between these two neighbours, so rounding has to end on one of them and
        // not step outside.
        const float narrow = Random::Range(0.1f, std::nextafter(0.1f, 1.0f));
        ASSERT_TRUE(narrow == 0.1f || narrow == std::nextafter(0.1f, 1.0f));
    }
    // Bounds alone would also hold for a constant; this shows that the values spread to both ends.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, PointsAreUniformInsideTheUnitBallAndDisc) {
    Random::InitState(11);
    // With 40000 points chance moves the two fractions by about 0.002, well within the 0.01
    // allowed below.
    const int n = 40000;
    int innerBall = 0, innerDisc = 0;
    Vector3 sum;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(p.Magnitude(), 1.0f);
        sum += p;
        if (p.Magnitude() < 0.5f) ++innerBall;
        const Vector2 q = Random::InsideUnitCircle();
        ASSERT_LE(q.Magnitude(), 1.0f);
        if (q.Magnitude() < 0.5f) ++innerDisc;
    }
    // Uniform in volume: an eighth of the ball's points lie within half its radius, a quarter
    // of the disc's.
    EXPECT_NEAR(static_cast<double>(innerBall) / n, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(innerDisc) / n, 0.25, 0.01);
    // Distances say nothing about direction. A mean near zero on each axis rules out points that
    // favour one side.
    EXPECT_NEAR(sum.x / n, 0.0, 0.02);
    EXPECT_NEAR(sum.y / n, 0.0, 0.02);
    EXPECT_NEAR(sum.z / n, 0.0, 0.02);
}

}  // namespace
}  // namespace gw
