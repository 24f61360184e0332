#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gw {

/// One named float of a material ("_Metallic", "_Glossiness", "_Rotation"...).
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};

/// How a surface (or the sky) is drawn: a colour, an optional texture and glow, and a few named
/// float properties. "_Glossiness" (0 matte .. 1 polished) is the shininess of the surface,
/// "_Metallic" (0..1) tints its highlights with its colour.
struct Material {
    Color color = Color::white();
    /// A texture multiplied with `color`: the name of one generated at start-up ("grass", "dirt",
    /// "gravel", "sand", "asphalt", "concrete", "paint", "rubber", "wood", "rust", "metal",
    /// "stripes", "track", "glass") or the stem of a PNG file under assets/textures/. Empty: none.
    std::string texture;
    Vector2 tiling{1.0f, 1.0f};            ///< texture repeats per metre of the surface (u, v)
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};  ///< light the surface gives off itself (lamps, beacons)
    /// A small list: looked up by name, later entries of the same name are never created.
    std::vector<MaterialFloat> floats;

    /// The value of a property, or `fallback` when the material has none of that name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    /// Sets a property, adding it when missing.
    void SetFloat(std::string_view name, float value);
    bool HasProperty(std::string_view name) const;
};

}  // namespace gw
