#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// Shakes its object (a camera) about its pose: each shake swells over its fade-in time, dies away
/// over its fade-out time and is gone; several may overlap. The shake rides on top of whatever else
/// moves the object: when another component has placed it since the last frame, that pose is the
/// one shaken about.
class CameraShake : public Behaviour {
public:
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};  ///< m of offset per unit of magnitude
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};     ///< degrees of turn per unit of magnitude
    // What Shake() uses.
    float magnitude = 2.0f;
    float roughness = 10.0f;   ///< how fast it jitters (noise cycles per second, roughly)
    float fadeInTime = 0.0f;   ///< s
    float fadeOutTime = 5.0f;  ///< s

    /// Starts a one-off shake.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// ShakeOnce with the fields above.
    void Shake() { ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime); }
    bool IsShaking() const { return !m_shakes.empty(); }
    /// The strength of all shakes now (0 when still).
    float CurrentStrength() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Instance {
        float magnitude, roughness, fadeIn, fadeOut;
        float age = 0.0f;
        float tick = 0.0f;
        Vector3 seed;
        float Strength() const;
    };
    void Undo();

    std::vector<Instance> m_shakes;
    Vector3 m_offset;  ///< applied local position offset
    Vector3 m_turn;    ///< applied local Euler offset
    Vector3 m_leftPosition;
    Quaternion m_leftRotation;
    bool m_applied = false;
};

}  // namespace gw
