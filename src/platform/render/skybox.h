#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace gw {

/// A sky of its own for the camera on the same object, in place of RenderSettings' sky.
class Skybox : public Behaviour {
public:
    Material material = RenderSettings::DefaultSkybox();

    /// The sky a camera shows: its own enabled Skybox, else the scene's, else the default one.
    static Material SkyFor(const GameObject* cameraObject);
};

}  // namespace gw
