/*
 * Sends each log line to three places: a bounded list in memory, stderr when echo is on, and a
 * size-limited file when one is open. All of them hang off one LogState, and Info, Warning and
 * Error meet in Log::Write. No lock guards that state, so callers on several threads must take
 * turns.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <system_error>

namespace gw {

namespace {

// Owns the open handle; a null file means closed, and Write then does nothing. The length is
// counted here so that writing needs no file size query.
struct LogFile {
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t bytes = 0;  ///< the file's length as written so far

    ~LogFile() { Close(); }
    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    bool Open() {
        file = std::fopen(path.c_str(), "ab");
        if (!file) return false;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        bytes = error ? 0 : size;
        return true;
    }
    /// Starts a new file, keeping the full one as the ".1" file.
    void Rotate() {
        // The handle is closed before the rename, since some platforms refuse to rename an open
        // file.
        Close();
        std::error_code error;
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, error);
        // When the rename fails the full file is deleted instead, so that Open does not append to
        // it again.
        if (error) std::filesystem::remove(path, error);
        Open();
    }
    void Write(const char* prefix, std::string_view text) {
        if (!file) return;
        // Checked before writing, so the last line may pass the limit: with maxBytes 100 and bytes
        // 99, a 50-byte line still goes in and the next one rotates.
        if (bytes >= maxBytes) Rotate();
        // Rotate may have failed to reopen the file.
        if (!file) return;
        std::fprintf(file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(file);
        bytes += std::char_traits<char>::length(prefix) + text.size() + 1;
    }
};

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogFile file;
};

LogState& State() {
    // Built on first use, so logging works even during the start-up of other static objects.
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
    state.file.Write(Prefix(level), text);
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogFile& file = State().file;
    file.Close();
    file.path = path;
    file.maxBytes = maxBytes;
    if (!file.Open()) return false;
    if (file.bytes >= maxBytes) file.Rotate();
    return file.file != nullptr;
}

void Log::CloseFile() {
    State().file.Close();
}

// Refers to the live list: later writes change it and can invalidate iterators into it.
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
        // Relies on LogLevel being declared from least to most severe.
        if (line.level >= level) ++count;
    }
    return count;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace gw
