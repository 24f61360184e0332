#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace gw {

/// A scene's lighting environment: the sky, the fog and the ambient light. One per scene; the
/// most recently enabled one counts. Without one the defaults below apply.
///
/// The sky material draws a vertical gradient from `color` (the horizon) to the colour
/// ("_SkyTintR", "_SkyTintG", "_SkyTintB") up high, brightened by "_Exposure" and turned about the
/// vertical axis by "_Rotation" degrees (its sun glow and clouds turn with it).
class RenderSettings : public Behaviour {
public:
    Material skybox = DefaultSkybox();
    bool fog = true;
    Color fogColor{0.72f, 0.78f, 0.84f, 1.0f};
    float fogDensity = 0.004f;  ///< exponential-squared fog, per metre
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};

    /// The settings in force: the most recently enabled live instance, or null.
    static RenderSettings* current();
    /// The sky material of a scene without RenderSettings.
    static Material DefaultSkybox();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
