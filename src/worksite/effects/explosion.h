#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Light;
class ParticleEffect;

/// A blast: a bright flash of a point light that fades out in `flashTime`, a fireball, flying debris
/// and rising smoke. Explode() sets it off (the mines call it); with `explodeOnEnable` showing the
/// object does too.
class Explosion : public Behaviour {
public:
    Ref<Light> flash;  ///< made a point light when the blast goes off
    Ref<ParticleEffect> fireball;
    Ref<ParticleEffect> debris;
    Ref<ParticleEffect> smoke;
    float flashIntensity = 8.0f;  ///< the light's intensity at the blast
    float flashTime = 0.3f;       ///< seconds until the flash is gone
    bool explodeOnEnable = true;

    /// Sets the blast off now (again, if it already went off).
    void Explode();
    /// The flash's share of its full intensity now: 1 at the blast, 0 once it has faded.
    float FlashLevel() const;

    void OnEnable() override;
    void Update() override;

private:
    double m_blastTime = -1.0;  ///< scaled time of the last blast, < 0: none yet
};

}  // namespace gw
