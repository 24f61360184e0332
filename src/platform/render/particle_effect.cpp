/*
 * Moves particles in closed form: a Particle keeps its birth time, its index and, in world space,
 * its birth pose, and EvaluateAt computes position, size and colour from these and the age. Update
 * drops expired particles, then adds the births that fell due since the last frame. OnEnable
 * restarts the clock and lists the effect for Visible, and OnDisable undoes this. The total shared
 * by all effects has to change with every particle added or removed.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {
namespace {
std::vector<ParticleEffect*>& VisibleList() {
    static std::vector<ParticleEffect*> list;
    return list;
}

int g_totalParticles = 0;

/// A repeatable number in [0, 1) for particle `index`, stream `salt`.
float Hash01(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot reach 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

float ParticleEffect::age() const {
    return static_cast<float>(Time::timeAsDouble - m_startTime);
}

int ParticleEffect::particleCount() const {
    const double now = Time::timeAsDouble;
    int n = 0;
    for (const Particle& p : m_particles) {
        // Tested by age because particles that expired since the last Update are still stored.
        const float lived = static_cast<float>(now - p.born);
        n += lived >= 0.0f && lived < lifetime;
    }
    return n;
}

int ParticleEffect::TotalParticleCount() {
    return g_totalParticles;
}

void ParticleEffect::Sample(std::vector<ParticleSample>& out) const {
    EvaluateAt(Time::timeAsDouble, out);
}

void ParticleEffect::SampleAt(float at, std::vector<ParticleSample>& out) const {
    EvaluateAt(m_startTime + at, out);
}

void ParticleEffect::EvaluateAt(double now, std::vector<ParticleSample>& out) const {
    if (lifetime <= 0.0f) return;
    const Transform* t = transform();
    const Vector3 here = t->position();
    const Quaternion turned = t->rotation();
    for (const Particle& particle : m_particles) {
        const float lived = static_cast<float>(now - particle.born);
        if (lived < 0.0f || lived >= lifetime) continue;
        const std::uint32_t index = particle.index;
        // Tilt, turn and speed come from separate streams of the same index, so each call gives a
        // particle the same path without storing it. With spread 60 and a hash of 0.5 the tilt is
        // 30 degrees; with speed 3 and a hash of 0.5 the factor is 0.8, giving 2.4 metres per
        // second.
        const float tilt = spread * Hash01(index, 1) * Mathf::Deg2Rad;
        const float turn = 2.0f * Mathf::PI * Hash01(index, 2);
        const float speedFactor = 0.6f + 0.4f * Hash01(index, 3);
        const Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
        const Vector3 origin = worldSpace ? particle.origin : here;
        const Quaternion rotation = worldSpace ? particle.rotation : turned;
        const Vector3 velocity = rotation * local * (speed * speedFactor);
        const float fraction = lived / lifetime;
        ParticleSample p;
        p.position = origin + velocity * lived + Vector3::down() * (0.5f * gravity * lived * lived);
        // With size 0.3 and endSize 0.4, a particle halfway through its life measures 0.3 × 0.7 =
        // 0.21.
        p.size = size * (1.0f + (endSize - 1.0f) * fraction);
        if (colorOverLife) {
            p.color = Blend(color, endColor, fraction);
        } else {
            p.color = color;
            p.color.a *= 1.0f - fraction;
        }
        out.push_back(p);
    }
}

void ParticleEffect::DropDead(double now) {
    // Births are in time order and all live equally long: the dead are at the front.
    while (!m_particles.empty() && now - m_particles.front().born >= lifetime) {
        m_particles.pop_front();
        --g_totalParticles;
    }
}

void ParticleEffect::Clear() {
    g_totalParticles -= static_cast<int>(m_particles.size());
    m_particles.clear();
}

void ParticleEffect::Play() {
    m_startTime = Time::timeAsDouble;
    m_nextBirth = m_startTime;
    emitting = true;
}

void ParticleEffect::Update() {
    const double now = Time::timeAsDouble;
    // Dropping comes first so that the dead free their places under both limits before new births
    // are counted.
    DropDead(now);
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    // A one-shot effect started at 10.0 with duration 0.5 gets births up to 10.5, even if this
    // frame is already at 10.6.
    const double emitEnd = loop ? now : std::min(now, m_startTime + static_cast<double>(duration));
    if (!emitting || rate <= 0.0f || lifetime <= 0.0f) {
        // Moves the next birth along while nothing is emitted; otherwise resuming would release
        // the births of the whole pause at once.
        m_nextBirth = std::max(m_nextBirth, now);
    } else {
        const double interval = 1.0 / rate;
        // A rate that just went up does not wait out the old, longer interval.
        m_nextBirth = std::min(m_nextBirth, now + interval);
        const double span = now - m_lastTime;
        // Each birth keeps its due time rather than the frame's: at rate 40 the interval is 0.025,
        // so a frame of 0.1 seconds yields about four particles of different ages.
        for (; m_nextBirth <= emitEnd; m_nextBirth += interval) {
            if (now - m_nextBirth >= lifetime) continue;  // born and gone within one long frame
            // The index is taken before the limits are checked, so a refused particle still uses
            // up its index and its turn.
            const std::uint32_t index = m_born++;
            if (static_cast<int>(m_particles.size()) >= maxParticles ||
                g_totalParticles >= kMaxTotalParticles)
                continue;
            Particle p;
            p.born = m_nextBirth;
            p.index = index;
            if (worldSpace) {
                // Spread along the way the object moved this frame, so a fast emitter leaves a trail.
                const float share = span > 0.0 ? static_cast<float>((m_nextBirth - m_lastTime) / span) : 1.0f;
                // For a frame from 1.0 to 1.1, a birth at 1.025 has share 0.25 and starts a
                // quarter of the way along the move.
                p.origin = Vector3::Lerp(m_lastPosition, position, share);
                p.rotation = Quaternion::Slerp(m_lastRotation, rotation, share);
            }
            m_particles.push_back(p);
            ++g_totalParticles;
        }
    }
    // Stored last, since the births above interpolate from the previous frame's time and pose.
    m_lastTime = now;
    m_lastPosition = position;
    m_lastRotation = rotation;
}

const std::vector<ParticleEffect*>& ParticleEffect::Visible() {
    return VisibleList();
}

ParticleEffect::~ParticleEffect() {
    Clear();
}

void ParticleEffect::OnEnable() {
    Clear();
    m_startTime = Time::timeAsDouble;
    m_nextBirth = m_startTime;
    m_lastTime = m_startTime;
    // Starting from the current pose keeps the first births from being spread from wherever the
    // object was when last enabled.
    m_lastPosition = transform()->position();
    m_lastRotation = transform()->rotation();
    m_born = 0;
    VisibleList().push_back(this);
}

void ParticleEffect::OnDisable() {
    Clear();
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
