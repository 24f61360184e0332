#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"

namespace gw {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static std::vector<std::string> Get() { return {"Directional", "Point"}; }
};

/// A light: directional (the sun; it shines along its object's forward) or a point light with a
/// range. The renderer uses the first directional light and up to four point lights.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  ///< metres, point lights: the light fades to nothing there

    /// Lights enabled on active objects, in the order they became so.
    static const std::vector<Light*>& Visible();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
