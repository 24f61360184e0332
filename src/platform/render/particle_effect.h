#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// One particle to draw: a camera-facing square.
struct ParticleSample {
    Vector3 position;   ///< world
    float size = 0.0f;  ///< metres, the square's side
    Color color;
};

/// Particles shown while its object is active: they leave the object's position at `rate` per
/// second in random directions around its up axis (within `spread` degrees), fly at `speed`, fall
/// with `gravity` (negative: they rise, as smoke does), and fade over `lifetime` while their size goes
/// from `size` to `size` × `endSize`. Activating the object starts the effect afresh; with `loop` off
/// it emits for `duration` seconds only (Play starts that again). Code switches the emission with
/// `emitting` and may change `rate` at any time: particles already born live on.
///
/// By default the particles move with the object; with `worldSpace` they stay where they were born
/// (dust left behind a moving machine). Costs are bounded: an effect never has more than
/// `maxParticles` alive, and all effects together never more than kMaxTotalParticles — a particle
/// that would go over is not born.
class ParticleEffect : public Behaviour {
public:
    Color color{1.0f, 0.8f, 0.35f, 1.0f};
    float size = 0.3f;      ///< metres, at birth
    float rate = 40.0f;     ///< particles per second
    float lifetime = 1.0f;  ///< seconds
    float speed = 3.0f;     ///< metres per second at birth
    float spread = 60.0f;   ///< degrees from the object's up axis
    float gravity = 2.0f;   ///< metres per second², downwards
    bool loop = true;
    float duration = 0.5f;                   ///< seconds of emission when not looping
    bool colorOverLife = false;              ///< blend from `color` at birth to `endColor` at death
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< with colorOverLife; else `color` fades to transparent
    float endSize = 0.4f;                    ///< size at death as a multiple of `size` (> 1 grows)
    bool emitting = true;                    ///< new particles are born
    bool worldSpace = false;                 ///< particles stay where they were born
    int maxParticles = 100;                  ///< living particles of this effect at most

    /// Living particles of all effects together at most.
    static constexpr int kMaxTotalParticles = 2000;

    /// Scaled seconds since the effect started (its last enable or Play).
    float age() const;
    /// The live particles now, appended to `out`.
    void Sample(std::vector<ParticleSample>& out) const;
    /// The particles born so far as they are (or were) at a given age, for tests and tools.
    void SampleAt(float age, std::vector<ParticleSample>& out) const;
    /// Particles alive now.
    int particleCount() const;
    /// Particles alive in every effect.
    static int TotalParticleCount();

    /// Starts emitting afresh (a one-shot effect emits its `duration` again); living particles stay.
    void Play();
    /// Stops emitting; living particles stay.
    void Stop() { emitting = false; }

    /// Effects enabled on active objects.
    static const std::vector<ParticleEffect*>& Visible();

    ~ParticleEffect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        double born = 0.0;
        std::uint32_t index = 0;
        Vector3 origin;       ///< worldSpace: where it was born
        Quaternion rotation;  ///< worldSpace: the object's rotation then
    };
    void EvaluateAt(double now, std::vector<ParticleSample>& out) const;
    void DropDead(double now);
    void Clear();

    double m_startTime = 0.0;
    double m_nextBirth = 0.0;
    double m_lastTime = 0.0;
    Vector3 m_lastPosition;
    Quaternion m_lastRotation;
    std::uint32_t m_born = 0;
    std::deque<Particle> m_particles;
};

}  // namespace gw
