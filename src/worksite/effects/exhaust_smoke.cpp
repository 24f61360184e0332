/*
 * Copies the machine's engine state and throttle into the particle effect each frame.
 */
#include "worksite/effects/exhaust_smoke.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/render/particle_effect.h"

namespace gw {

void ExhaustSmoke::Start() {
    if (!car) car = gameObject()->GetComponentInParent<CarController>();
    if (!smoke) smoke = GetComponent<ParticleEffect>();
}

void ExhaustSmoke::Update() {
    ParticleEffect* effect = smoke.Get();
    if (!effect) return;
    const CarController* machine = car.Get();
    effect->emitting = machine && machine->engineRunning;
    // Half throttle gives 12.5 particles per second with the default rates; without a machine the
    // idle rate is set but emission is off.
    effect->rate = Mathf::Lerp(idleRate, fullRate, machine ? machine->throttleInput : 0.0f);
}

}  // namespace gw
