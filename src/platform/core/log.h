#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The process-wide log. Every line goes to stderr (unless muted), to the log file once one is
/// opened, and into a bounded in-memory capture that tests and automation scripts read back.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Lines captured since start or the last ClearCaptured(), oldest first (at most
    /// kCaptureLimit; older lines are dropped first).
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    /// True when any captured line contains `needle`.
    static bool Contains(std::string_view needle);
    /// Number of captured lines of at least `level`.
    static std::size_t CountAtLeast(LogLevel level);

    /// When false, lines are captured but not echoed to stderr (tests that expect errors).
    static void SetEcho(bool echo);

    static constexpr std::size_t kCaptureLimit = 20000;

    /// Also writes every line to `path` (appended, flushed line by line). A file that is already
    /// `maxBytes` long, or grows past it, is renamed to `path` + ".1" (replacing the older one) and
    /// a new file is started, so the log keeps at most about twice `maxBytes` on disk. False (and
    /// nothing written to a file) when the file cannot be opened.
    static bool OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultFileBytes);
    /// Stops writing to the log file (lines held for the start line are written first).
    static void CloseFile();

    /// Holds the lines meant for the log file back until StartRun(), so that a run's first line in
    /// the file can name what is known only after the first lines were logged (the GL renderer).
    /// The held lines keep the times they were logged at.
    static void HoldFileUntilStart();
    /// Logs the run's first line: written to the file ahead of the lines held since
    /// HoldFileUntilStart(), then those lines in order.
    static void StartRun(std::string_view line);
    /// "groundwork VERSION started YYYY-MM-DD HH:MM:SS" in local time, then ", OpenGL RENDERER"
    /// when a renderer is given.
    static std::string StartLine(std::string_view version, std::chrono::system_clock::time_point when,
                                 std::string_view renderer = {});
    /// The local time of day every line of the log file starts with: "HH:MM:SS.mmm".
    static std::string TimeOfDay(std::chrono::system_clock::time_point when);
    static constexpr std::uintmax_t kDefaultFileBytes = 4u << 20;
};

}  // namespace gw
