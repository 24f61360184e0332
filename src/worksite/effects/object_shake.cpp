/*
 * Jitters an object around a stored pose with shrinking strength, and hides the object once its
 * life count reaches zero.
 */
#include "worksite/effects/object_shake.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace gw {

void ObjectShake::Shake() {
    originPosition = transform()->position();
    originRotation = transform()->rotation();
    temp_shake_intensity = shake_intensity;
}

void ObjectShake::Update() {
    if (temp_shake_intensity > 0.0f) {
        const float t = temp_shake_intensity;
        // Offsets start from the stored origin, not the current position, so the jitter does not
        // add up into drift.
        transform()->SetPosition(originPosition + Random::InsideUnitSphere() * t);
        // Each component jittered on its own, drawn x, y, z, w; the transform keeps rotations unit.
        const float x = originRotation.x + Random::Range(-t, t) * 0.2f;
        const float y = originRotation.y + Random::Range(-t, t) * 0.2f;
        const float z = originRotation.z + Random::Range(-t, t) * 0.2f;
        const float w = originRotation.w + Random::Range(-t, t) * 0.2f;
        transform()->SetRotation(Quaternion(x, y, z, w));
        // With the defaults a shake lasts about 150 frames, 0.3 / 0.002.
        temp_shake_intensity -= shake_decay;
    }
    if (life == 0 && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace gw
