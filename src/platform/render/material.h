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

/// How a surface (or the sky) is drawn: a colour and a few named float properties.
struct Material {
    Color color = Color::white();
    /// A small list: looked up by name, later entries of the same name are never created.
    std::vector<MaterialFloat> floats;

    /// The value of a property, or `fallback` when the material has none of that name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    /// Sets a property, adding it when missing.
    void SetFloat(std::string_view name, float value);
    bool HasProperty(std::string_view name) const;
};

}  // namespace gw
