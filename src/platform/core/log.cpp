/*
 * Keeps log lines in memory, echoes them to stderr and, while a file is open, appends them there
 * with a time stamp. Every level goes through one Write, working on a single shared state. The
 * file can hold lines back so that the run's start line comes first; for this it must be opened,
 * then set to hold, then given the start line. A full file is renamed before a new one begins.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <ctime>
#include <system_error>

namespace gw {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

constexpr std::size_t kHeldLimit = 200;

// A null file means no file is open, and writes then do nothing. The length is counted in memory
// to avoid asking the file system for each line.
struct LogFile {
    struct Held {
        std::string stamp;
        std::string prefix;
        std::string text;
    };
    std::FILE* file = nullptr;
    bool holding = false;
    std::vector<Held> held;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t bytes = 0;  ///< the file's length as written so far

    ~LogFile() {
        // Held lines must go out before the close, since WriteNow drops them once the file is
        // null.
        Release();
        Close();
    }
    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    bool Open() {
        // Append mode keeps what an earlier run wrote, so counting starts from the existing size,
        // or from 0 when it cannot be read.
        file = std::fopen(path.c_str(), "ab");
        if (!file) return false;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        bytes = error ? 0 : size;
        return true;
    }
    /// Starts a new file, keeping the full one as the ".1" file.
    void Rotate() {
        Close();
        std::error_code error;
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, error);
        // If the rename fails the full file is deleted instead, so that Open does not go on
        // appending to it.
        if (error) std::filesystem::remove(path, error);
        Open();
    }
    /// Writes what is held, in order, and stops holding.
    void Release() {
        holding = false;
        std::vector<Held> lines;
        // Swapping empties the held list first, so a second call writes nothing.
        lines.swap(held);
        for (const Held& line : lines) WriteNow(line.stamp, line.prefix, line.text);
    }
    void Write(const std::string& stamp, std::string_view prefix, std::string_view text) {
        if (!file) return;
        // A start line that never comes holds back no more than a screenful.
        if (holding && held.size() >= kHeldLimit) Release();
        // At the limit Release has just ended holding, so the 201st line passes through and lands
        // after the 200 held ones.
        if (holding) {
            held.push_back({stamp, std::string(prefix), std::string(text)});
            return;
        }
        WriteNow(stamp, prefix, text);
    }
    void WriteNow(std::string_view stamp, std::string_view prefix, std::string_view text) {
        if (!file) return;
        // Checked before writing, so the last line may exceed the limit: with a limit of 100 and
        // 95 bytes used, a 20-byte line gives 115 and the next one rotates.
        if (bytes >= maxBytes) Rotate();
        // Rotate leaves the file null when it cannot reopen it, and the line is then dropped.
        if (!file) return;
        std::fprintf(file, "%.*s %.*s%.*s\n", static_cast<int>(stamp.size()), stamp.data(),
                     static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(text.size()), text.data());
        std::fflush(file);
        // The two ones are the space and the newline: a 12-character stamp, "error: " and a
        // 4-character text add 12 + 1 + 7 + 4 + 1 = 25.
        bytes += stamp.size() + 1 + prefix.size() + text.size() + 1;
    }
};

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogFile file;
};

LogState& State() {
    // Built on the first call, so logging also works during the initialisation of other statics.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.lines.size() >= kCaptureLimit) {
        // Drop the oldest half at once so that capture stays amortised O(1).
        state.lines.erase(state.lines.begin(), state.lines.begin() + kCaptureLimit / 2);
    }
    state.lines.push_back({level, std::string(text)});
    if (state.echo) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (state.file.file) state.file.Write(TimeOfDay(std::chrono::system_clock::now()), Prefix(level), text);
}

void Log::HoldFileUntilStart() {
    LogFile& file = State().file;
    if (file.file) file.holding = true;
}

void Log::StartRun(std::string_view line) {
    LogFile& file = State().file;
    const bool wasHolding = file.holding;
    // Holding ends without writing the held lines, so Info puts the start line into the file ahead
    // of them. Release then adds them with their earlier stamps. Memory and stderr keep the order
    // in which the lines were logged.
    file.holding = false;
    Info(line);
    if (wasHolding) file.Release();
}

std::string Log::StartLine(std::string_view version, std::chrono::system_clock::time_point when,
                           std::string_view renderer) {
    const std::tm local = LocalTime(when);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = "groundwork " + std::string(version) + " started " + date;
    if (!renderer.empty()) line += ", OpenGL " + std::string(renderer);
    return line;
}

std::string Log::TimeOfDay(std::chrono::system_clock::time_point when) {
    const std::tm local = LocalTime(when);
    const auto sinceEpoch = when.time_since_epoch();
    // Rounding down keeps the remainder within 0 to 999 even before the epoch: -1.25 s floors to
    // -2 s and leaves 750 ms.
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch)).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03lld", local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogFile& file = State().file;
    // Lines still held belong to the previous file, so they are written before the path changes.
    file.Release();
    file.Close();
    file.path = path;
    file.maxBytes = maxBytes;
    if (!file.Open()) return false;
    if (file.bytes >= maxBytes) file.Rotate();
    // Tested again because Rotate closes and reopens the file, which can fail.
    return file.file != nullptr;
}

void Log::CloseFile() {
    State().file.Release();
    State().file.Close();
}

// This is the live list, not a copy: later logging or clearing changes it and can invalidate
// references into it.
const std::vector<LogLine>& Log::Captured() {
    return State().lines;
}

void Log::ClearCaptured() {
    State().lines.clear();
}

bool Log::Contains(std::string_view needle) {
    for (const LogLine& line : State().lines) {
        if (line.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

std::size_t Log::CountAtLeast(LogLevel level) {
    std::size_t count = 0;
    for (const LogLine& line : State().lines) {
        // Compares enum values, so the result depends on the order in which LogLevel declares its
        // levels.
        if (line.level >= level) ++count;
    }
    return count;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace gw
