#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// One particle to draw: a camera-facing square.
struct ParticleSample {
    Vector3 position;  ///< world
    float size = 0.0f;  ///< metres, the square's side
    Color color;
};

/// A simple burst of particles shown while its object is active: particles leave the object's
/// position at `rate` per second in random directions around its up axis (within `spread` degrees),
/// fly at `speed`, fall with `gravity`, and fade and shrink over `lifetime`. Activating the object
/// starts the effect afresh; with `loop` off it emits for `duration` seconds only.
class ParticleEffect : public Behaviour {
public:
    Color color{1.0f, 0.8f, 0.35f, 1.0f};
    float size = 0.3f;       ///< metres, at birth
    float rate = 40.0f;      ///< particles per second
    float lifetime = 1.0f;   ///< seconds
    float speed = 3.0f;      ///< metres per second at birth
    float spread = 60.0f;    ///< degrees from the object's up axis
    float gravity = 2.0f;    ///< metres per second², downwards
    bool loop = true;
    float duration = 0.5f;   ///< seconds of emission when not looping

    /// Scaled seconds since the effect started (its last enable).
    float age() const;
    /// The live particles now, appended to `out` (at most rate × lifetime of them).
    void Sample(std::vector<ParticleSample>& out) const;
    /// The same at a given age, for tests and tools.
    void SampleAt(float age, std::vector<ParticleSample>& out) const;

    /// Effects enabled on active objects.
    static const std::vector<ParticleEffect*>& Visible();

    void OnEnable() override;
    void OnDisable() override;

private:
    double m_startTime = 0.0;
};

}  // namespace gw
