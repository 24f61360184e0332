#pragma once

#include <cstdint>

namespace gw {

/// Frame timing, as the game reads it. Written only by the engine, except timeScale.
struct Time {
    /// Scaled seconds of this frame (fixedDeltaTime inside FixedUpdate).
    static inline float deltaTime = 0.0f;
    /// Real seconds of this frame, clamped to maximumDeltaTime.
    static inline float unscaledDeltaTime = 0.0f;
    /// Scaled seconds since start (at the start of this frame; the fixed-step time inside FixedUpdate).
    static inline float time = 0.0f;
    /// Real seconds since start.
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    /// Scaled time of the current fixed step.
    static inline float fixedTime = 0.0f;
    /// Scaled seconds per fixed step.
    static inline float fixedDeltaTime = 0.02f;
    /// Longest real frame the engine accounts for; longer frames are clamped.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Global time scale: 1 playing, 0.01 behind pause/result panels, 0 stops scaled time.
    static inline float timeScale = 1.0f;
    /// Frames completed since start.
    static inline std::int64_t frameCount = 0;
    /// True while the engine runs FixedUpdate and the physics step.
    static inline bool inFixedTimeStep = false;

    /// Scaled time with double precision (scheduled calls and routines use it).
    static inline double timeAsDouble = 0.0;

    /// Back to the start-up values (a new Engine does this).
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
        timeAsDouble = 0.0;
    }
};

}  // namespace gw
