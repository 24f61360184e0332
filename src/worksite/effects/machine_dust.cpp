/*
 * Decides each frame whether the emitter is near enough to unpaved ground and the machine fast
 * enough to raise dust, and scales the rate with speed. References left empty are filled in at
 * start.
 */
#include "worksite/effects/machine_dust.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/render/particle_effect.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

/// The asphalt share (0..1) of the terrain's layer map at the sample nearest a point.
float AsphaltUnder(const Vector3& point) {
    const Terrain* terrain = Terrain::activeTerrain.Get();
    // Without terrain data the ground counts as dirt, so dust is not suppressed.
    if (!terrain || !terrain->terrainData) return 0.0f;
    const TerrainData& data = *terrain->terrainData;
    const Vector3 local = point - terrain->GetPosition();
    const Vector3 spacing = data.sampleSpacing();
    // Rounds to the nearest sample: 5.2 m at 2 m spacing is 2.6, so sample 3.
    const auto x = static_cast<int>(std::lround(local.x / spacing.x));
    const auto z = static_cast<int>(std::lround(local.z / spacing.z));
    return data.GetLayerWeights(x, z)[static_cast<int>(TerrainLayer::Asphalt)];
}

}  // namespace

void MachineDust::Start() {
    if (!car) car = gameObject()->GetComponentInParent<CarController>();
    if (!dust) dust = GetComponent<ParticleEffect>();
}

void MachineDust::Update() {
    ParticleEffect* effect = dust.Get();
    if (!effect) return;
    const CarController* machine = car.Get();
    // The absolute value makes reversing raise dust too.
    const float kmh = machine ? std::fabs(machine->speed) : 0.0f;
    const Vector3 at = transform()->position();
    const bool onDirt = at.y - GroundHeightUnder(at) <= groundDistance && AsphaltUnder(at) < 0.5f;
    effect->emitting = onDirt && kmh > minSpeed;
    const float share = Mathf::InverseLerp(minSpeed, fullSpeed, kmh);
    // With the defaults, 13.25 km/h is halfway between the speeds and gives 18 particles per
    // second.
    effect->rate = Mathf::Lerp(minRate, maxRate, share);
}

}  // namespace gw
