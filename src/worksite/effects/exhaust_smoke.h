#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CarController;
class ParticleEffect;

/// Smoke from an exhaust pipe while the machine's engine runs, puffing harder with the throttle.
/// Put it with a rising, growing ParticleEffect at the pipe's mouth.
class ExhaustSmoke : public Behaviour {
public:
    Ref<CarController> car;     ///< the machine; none: the nearest one above this object
    Ref<ParticleEffect> smoke;  ///< none: the effect on this object
    float idleRate = 5.0f;      ///< particles per second with the engine idling
    float fullRate = 20.0f;     ///< particles per second at full throttle

    void Start() override;
    void Update() override;
};

}  // namespace gw
