/*
 * Looks a camera's sky up afresh on each call, so enabling or disabling a component shows at the
 * next one.
 */
#include "platform/render/skybox.h"

#include "platform/core/game_object.h"

namespace gw {

Material Skybox::SkyFor(const GameObject* cameraObject) {
    // Null skips to the scene's sky.
    if (cameraObject) {
        if (const Skybox* own = cameraObject->GetComponent<Skybox>(); own && own->isActiveAndEnabled()) {
            return own->material;
        }
    }
    if (const RenderSettings* settings = RenderSettings::current()) return settings->skybox;
    return RenderSettings::DefaultSkybox();
}

}  // namespace gw
