#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CarController;
class ParticleEffect;

/// Dust thrown up by a track or wheel: its particle effect emits while the machine moves over the
/// ground, more the faster it goes, and stops when it stands, leaves the ground (on a ramp, on a
/// trailer) or drives on asphalt (the terrain's layer map). Put it with a world-space ParticleEffect
/// low behind a track or wheel.
class MachineDust : public Behaviour {
public:
    Ref<CarController> car;       ///< the machine; none: the nearest one above this object
    Ref<ParticleEffect> dust;     ///< none: the effect on this object
    float minSpeed = 1.5f;        ///< km/h below which no dust rises
    float fullSpeed = 25.0f;      ///< km/h at which the rate reaches maxRate
    float minRate = 6.0f;         ///< particles per second just above minSpeed
    float maxRate = 30.0f;        ///< particles per second at fullSpeed and above
    float groundDistance = 1.5f;  ///< m: dust only while the terrain is this close below the emitter

    void Start() override;
    void Update() override;
};

}  // namespace gw
