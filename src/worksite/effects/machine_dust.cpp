#include "worksite/effects/machine_dust.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/render/particle_effect.h"

namespace gw {

void MachineDust::Start() {
    if (!car) car = gameObject()->GetComponentInParent<CarController>();
    if (!dust) dust = GetComponent<ParticleEffect>();
}

void MachineDust::Update() {
    ParticleEffect* effect = dust.Get();
    if (!effect) return;
    const CarController* machine = car.Get();
    const float kmh = machine ? std::fabs(machine->speed) : 0.0f;
    const Vector3 at = transform()->position();
    const bool onGround = at.y - GroundHeightUnder(at) <= groundDistance;
    effect->emitting = onGround && kmh > minSpeed;
    const float share = Mathf::InverseLerp(minSpeed, fullSpeed, kmh);
    effect->rate = Mathf::Lerp(minRate, maxRate, share);
}

}  // namespace gw
