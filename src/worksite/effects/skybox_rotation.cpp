#include "worksite/effects/skybox_rotation.h"

#include "platform/core/time.h"
#include "platform/render/render_settings.h"

namespace gw {

namespace {
constexpr const char* kRotation = "_Rotation";
}

void SkyboxRotation::Start() {
    // Without scene lighting there is no sky material to read or turn.
    if (const RenderSettings* sky = RenderSettings::current())
        StartingRotation = sky->skybox.GetFloat(kRotation);
}

void SkyboxRotation::Update() {
    StartingRotation += RotationSpeed * Time::deltaTime;
    if (RenderSettings* sky = RenderSettings::current()) sky->skybox.SetFloat(kRotation, StartingRotation);
}

}  // namespace gw
