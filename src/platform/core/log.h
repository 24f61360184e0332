#pragma once

#include <cstddef>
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

/// The process-wide log. Every line goes to stderr (unless muted) and into a bounded
/// in-memory capture that tests and automation scripts read back.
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
};

}  // namespace gw
