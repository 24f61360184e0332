#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {
namespace {
std::vector<ParticleEffect*>& VisibleList() {
    static std::vector<ParticleEffect*> list;
    return list;
}

/// A repeatable number in [0, 1) for particle `index`, stream `salt`.
float Hash01(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / 16777216.0f;
}
}  // namespace

float ParticleEffect::age() const {
    return static_cast<float>(Time::timeAsDouble - m_startTime);
}

void ParticleEffect::Sample(std::vector<ParticleSample>& out) const {
    SampleAt(age(), out);
}

void ParticleEffect::SampleAt(float now, std::vector<ParticleSample>& out) const {
    if (rate <= 0.0f || lifetime <= 0.0f || now < 0.0f) return;
    const float interval = 1.0f / rate;
    const float emitEnd = loop ? now : std::min(now, duration);
    // Particles born in (now - lifetime, emitEnd] are alive.
    const auto first = static_cast<std::int64_t>(std::max(0.0f, std::floor((now - lifetime) / interval) + 1.0f));
    const auto last = static_cast<std::int64_t>(std::floor(emitEnd / interval));
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    for (std::int64_t i = first; i <= last; ++i) {
        const float born = static_cast<float>(i) * interval;
        const float lived = now - born;
        if (lived < 0.0f || lived >= lifetime) continue;
        const auto index = static_cast<std::uint32_t>(i);
        const float tilt = spread * Hash01(index, 1) * Mathf::Deg2Rad;
        const float turn = 2.0f * Mathf::PI * Hash01(index, 2);
        const float speedFactor = 0.6f + 0.4f * Hash01(index, 3);
        const Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
        const Vector3 velocity = rotation * local * (speed * speedFactor);
        const float fraction = lived / lifetime;
        ParticleSample p;
        p.position = origin + velocity * lived + Vector3::down() * (0.5f * gravity * lived * lived);
        p.size = size * (1.0f - 0.6f * fraction);
        p.color = color;
        p.color.a *= 1.0f - fraction;
        out.push_back(p);
    }
}

const std::vector<ParticleEffect*>& ParticleEffect::Visible() {
    return VisibleList();
}

void ParticleEffect::OnEnable() {
    m_startTime = Time::timeAsDouble;
    VisibleList().push_back(this);
}

void ParticleEffect::OnDisable() {
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
