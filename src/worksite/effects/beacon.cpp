/*
 * Turns game time into a flash level and an angle each frame, then drives the lamp and the lens
 * glow from them. Both share one phase, so the light is brightest at local +z. Lamp and lens are
 * each optional.
 */
#include "worksite/effects/beacon.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

void Beacon::Start() {
    if (!car) car = gameObject()->GetComponentInParent<CarController>();
    // A scene file cannot name a light's kind (its "type" key names the component).
    if (Light* light = lamp.Get()) light->type = LightType::Point;
}

bool Beacon::Turning() const {
    if (!whileEngineRuns) return true;
    const CarController* machine = car.Get();
    return machine && machine->engineRunning;
}

float Beacon::FlashLevel() const {
    // A zero or negative period means dark, which also keeps the division below from dividing by
    // zero.
    if (!Turning() || period <= 0.0f) return 0.0f;
    // A sharp peak once a turn: the mirror's beam sweeping past.
    const float c = std::cos(2.0f * Mathf::PI * static_cast<float>(Time::timeAsDouble) / period);
    const float beam = std::max(0.0f, c);
    // Cubing narrows the peak: a cosine of 0.5 gives 0.15 + 0.85 * 0.125, about 0.26, and the half
    // turn facing away stays at 0.15.
    return 0.15f + 0.85f * beam * beam * beam;
}

void Beacon::Update() {
    const float level = FlashLevel();
    if (Light* light = lamp.Get()) {
        const float angle =
            2.0f * Mathf::PI * static_cast<float>(Time::timeAsDouble) / std::max(0.01f, period);
        light->transform()->SetLocalPosition({std::sin(angle) * radius, 0.0f, std::cos(angle) * radius});
        light->color = color;
        light->intensity = intensity * level;
        if (light->enabled() != (level > 0.0f)) light->SetEnabled(level > 0.0f);
    }
    if (MeshRenderer* r = lens.Get()) {
        Material& m = r->material();
        m.emissive = {color.r * level, color.g * level, color.b * level, 1.0f};
    }
}

}  // namespace gw
