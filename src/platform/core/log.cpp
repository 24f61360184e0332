#include "platform/core/log.h"

#include <cstdio>

namespace gw {

namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& State() {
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
}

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
        if (line.level >= level) ++count;
    }
    return count;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace gw
