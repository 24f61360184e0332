#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace gw {

/// The game's shared random numbers: one process-wide xoshiro128** generator, so a seed gives
/// the same sequence on every machine and standard library. Seeded from the system on first
/// use unless InitState() is called first. Main loop only.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(std::uint32_t seed);

    /// An integer in [min, max); `min` when max <= min. Unbiased.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included (either order of the bounds works).
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included (24-bit steps).
    static float Value();
    /// A point uniformly distributed inside the unit ball (magnitude <= 1).
    static Vector3 InsideUnitSphere();
    /// A point uniformly distributed inside the unit disc (magnitude <= 1).
    static Vector2 InsideUnitCircle();

    /// The next raw 32 bits of the sequence.
    static std::uint32_t NextUInt();
};

}  // namespace gw
