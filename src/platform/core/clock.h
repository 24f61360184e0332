#pragma once

#include "platform/core/date_time.h"

namespace gw {

/// The game's wall clock (daily rewards, time-limited offers, dates in the settings store).
///
/// It runs in one of two modes:
/// - system mode (the default): Now() is the machine's local time plus an offset that Advance()
///   accumulates (zero unless something advanced the clock);
/// - injected mode (after Set()): Now() returns the injected date-time, which only Advance()
///   moves. The engine advances it by the unscaled frame delta each frame, so the game clock
///   moves with the game, and tests and automation scripts control it exactly.
/// Main loop only.
class Clock {
public:
    /// The current local date-time in the active mode.
    static DateTime Now();
    /// Switches to injected mode at `now`.
    static void Set(DateTime now);
    /// Moves the clock forward by `seconds` (backward when negative): the injected value in
    /// injected mode, the persistent offset in system mode.
    static void Advance(double seconds);
    /// Back to the plain system clock: leaves injected mode and drops any offset.
    static void UseSystem();
    static bool IsInjected();
    /// The offset system mode adds to the machine's time (zero after UseSystem()).
    static TimeSpan SystemOffset();
};

}  // namespace gw
