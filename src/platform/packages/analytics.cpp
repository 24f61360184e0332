/*
 * Keeps all analytics state in one function-local static, built on first use, that every call goes
 * through; events are recorded whether or not Initialize has run.
 */
#include "platform/packages/analytics.h"

#include "platform/core/log.h"

namespace gw {

namespace {

struct State {
    bool initialized = false;
    std::vector<std::string> events;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Analytics::Initialize(std::string_view /*key*/) {
    S().initialized = true;
}

bool Analytics::IsInitialized() {
    return S().initialized;
}

void Analytics::LogEvent(std::string_view name) {
    std::vector<std::string>& events = S().events;
    // With 256 events held, the oldest goes before the new one is added.
    if (events.size() >= kKeep) events.erase(events.begin());
    events.emplace_back(name);
    Log::Info("Analytics event: " + std::string(name));
}

const std::vector<std::string>& Analytics::Events() {
    return S().events;
}

void Analytics::Reset() {
    S() = State{};
}

}  // namespace gw
