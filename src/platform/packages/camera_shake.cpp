/*
 * Adds decaying noise to an object's local pose after the frame's other updates. Each LateUpdate
 * first takes off the offset of the frame before, then sums the running shakes and applies the new
 * offset. That order keeps offsets from piling up in the rest pose.
 */
#include "platform/packages/camera_shake.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

namespace {

/// Smooth noise in -1..1 along t, a different curve for each seed.
float Noise(float t, float seed) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which bounds the result to -1..1.
    return 0.5f * std::sin(t * 1.0f + seed) + 0.3f * std::sin(t * 2.31f + seed * 1.7f) +
           0.2f * std::sin(t * 4.47f + seed * 2.9f);
}

}  // namespace

float CameraShake::Instance::Strength() const {
    // A zero fade-in skips this branch, as age is not below 0. With magnitude 2, no fade-in and a
    // fade-out of 5, the strength at age 2.5 is 1; a zero fade-out returns 0 before the division.
    if (age < fadeIn) return magnitude * (fadeIn > 0.0f ? age / fadeIn : 1.0f);
    float out = age - fadeIn;
    if (out >= fadeOut) return 0.0f;
    return magnitude * (1.0f - out / fadeOut);
}

void CameraShake::ShakeOnce(float mag, float rough, float fadeIn, float fadeOut) {
    Instance s{mag, rough, std::max(fadeIn, 0.0f), std::max(fadeOut, 0.0f), 0.0f, 0.0f, {}};
    s.seed = Vector3(Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f));
    m_shakes.push_back(s);
}

float CameraShake::CurrentStrength() const {
    float sum = 0.0f;
    for (const Instance& s : m_shakes) sum += s.Strength();
    return sum;
}

void CameraShake::Undo() {
    if (!m_applied) return;
    Transform* t = transform();
    // Moved by someone else since: their pose is the new rest pose.
    if (t->localPosition() == m_leftPosition && t->localRotation() == m_leftRotation) {
        t->SetLocalPosition(t->localPosition() - m_offset);
        t->SetLocalRotation(t->localRotation() * Quaternion::Euler(m_turn).Inverse());
    }
    m_applied = false;
}

void CameraShake::LateUpdate() {
    Undo();
    if (m_shakes.empty()) return;
    const float dt = Time::deltaTime;
    Vector3 noise;
    for (Instance& s : m_shakes) {
        s.age += dt;
        // Accumulated per shake, so roughness sets how fast it moves along its own noise curve.
        s.tick += dt * s.roughness;
        float strength = s.Strength();
        noise +=
            Vector3(Noise(s.tick, s.seed.x), Noise(s.tick, s.seed.y), Noise(s.tick, s.seed.z)) * strength;
    }
    // Finished shakes go only after the sum; the next call still undoes the last offset before it
    // returns early.
    std::erase_if(m_shakes, [](const Instance& s) { return s.age >= s.fadeIn + s.fadeOut; });
    m_offset = Vector3::Scale(noise, positionInfluence);
    m_turn = Vector3::Scale(noise, rotationInfluence);
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + m_offset);
    t->SetLocalRotation(t->localRotation() * Quaternion::Euler(m_turn));
    // Read back from the transform, so that Undo compares against what the transform itself
    // reports.
    m_leftPosition = t->localPosition();
    m_leftRotation = t->localRotation();
    m_applied = true;
}

void CameraShake::OnDisable() {
    Undo();
    m_shakes.clear();
}

}  // namespace gw
