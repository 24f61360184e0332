#pragma once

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
    /// Stops writing to the log file.
    static void CloseFile();
    static constexpr std::uintmax_t kDefaultFileBytes = 4u << 20;
};

}  // namespace gw
