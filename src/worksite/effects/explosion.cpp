#include "worksite/effects/explosion.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/light.h"
#include "platform/render/particle_effect.h"

namespace gw {

void Explosion::OnEnable() {
    if (explodeOnEnable) Explode();
}

void Explosion::Explode() {
    // Hidden (as the mines' blasts wait in the scene): showing it sets it off.
    if (!gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(true);
        if (explodeOnEnable) return;
    }
    m_blastTime = Time::timeAsDouble;
    // A scene file cannot name a light's kind (its "type" key names the component).
    if (Light* light = flash.Get()) light->type = LightType::Point;
    for (ParticleEffect* effect : {fireball.Get(), debris.Get(), smoke.Get()}) {
        if (!effect) continue;
        if (!effect->isActiveAndEnabled()) effect->SetEnabled(true);
        effect->Play();
    }
    Update();
}

float Explosion::FlashLevel() const {
    if (m_blastTime < 0.0 || flashTime <= 0.0f) return 0.0f;
    const float t = static_cast<float>(Time::timeAsDouble - m_blastTime) / flashTime;
    if (t >= 1.0f) return 0.0f;
    return (1.0f - t) * (1.0f - t);
}

void Explosion::Update() {
    Light* light = flash.Get();
    if (!light) return;
    const float level = FlashLevel();
    light->intensity = flashIntensity * level;
    if (light->enabled() != (level > 0.0f)) light->SetEnabled(level > 0.0f);
}

}  // namespace gw
