/*
 * Lets material pour while a body or bucket is tilted past a threshold and still has its load.
 */
#include "worksite/effects/falling_material.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"

namespace gw {

void FallingMaterial::Start() {
    if (!tippingPart) tippingPart = transform()->parent();
    if (!material) material = GetComponent<ParticleEffect>();
}

float FallingMaterial::TipAngle() const {
    const Transform* part = tippingPart.Get();
    // No part reads as upright, so nothing pours while tipAngle is zero or more.
    if (!part) return 0.0f;
    return Vector3::Angle(part->TransformDirection(openSide), Vector3::up());
}

void FallingMaterial::Update() {
    ParticleEffect* effect = material.Get();
    if (!effect) return;
    const GameObject* heap = load.Get();
    const bool loaded = !heap || heap->activeInHierarchy();
    // Strictly greater: at exactly tipAngle nothing falls yet.
    effect->emitting = loaded && TipAngle() > tipAngle;
}

}  // namespace gw
