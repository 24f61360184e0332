/*
 * Serves the time from one shared state whose `injected` flag decides which stored value counts.
 * Set and UseSystem switch the flag, Advance moves the value of the current mode only, and Now
 * reads it.
 */
#include "platform/core/clock.h"

#include <chrono>

namespace gw {

namespace {

struct ClockState {
    bool injected = false;
    DateTime injectedNow;
    TimeSpan systemOffset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DateTime Clock::Now() {
    const ClockState& state = State();
    if (state.injected) return state.injectedNow;
    return DateTime::FromSystem(std::chrono::system_clock::now()) + state.systemOffset;
}

void Clock::Set(DateTime now) {
    ClockState& state = State();
    // An earlier systemOffset stays stored but cannot return to Now(), because UseSystem, the only
    // way out of this mode, clears it.
    state.injected = true;
    state.injectedNow = now;
}

void Clock::Advance(double seconds) {
    ClockState& state = State();
    const TimeSpan step = TimeSpan::FromSeconds(seconds);
    if (state.injected) {
        state.injectedNow += step;
    } else {
        state.systemOffset += step;
    }
}

void Clock::UseSystem() {
    ClockState& state = State();
    state.injected = false;
    state.systemOffset = TimeSpan();
}

bool Clock::IsInjected() {
    return State().injected;
}

TimeSpan Clock::SystemOffset() {
    return State().systemOffset;
}

}  // namespace gw
