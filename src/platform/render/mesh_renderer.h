#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/material.h"

namespace gw {

/// The generated meshes a MeshRenderer can show, centred on the object's origin and scaled by its
/// scale: a 1 m box, a sphere 1 m across, a cylinder and a capsule 1 m across and 2 m tall along y,
/// a cone 1 m across and 1 m tall pointing up, and a 10 × 10 m plane flat on y = 0 facing up.
enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Cone };

template <>
struct EnumNames<PrimitiveType> {
    static std::vector<std::string> Get() { return {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Cone"}; }
};

/// Draws a primitive mesh at its object's pose with its first material (the others are kept for
/// game code that swaps colours). Drawn while enabled and its object is active.
class MeshRenderer : public Behaviour {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    std::vector<Material> materials{Material{}};

    /// The first material (one is added when the list is empty).
    Material& material();
    const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials.front(); }

    /// Renderers that are enabled on active objects, in the order they became so.
    static const std::vector<MeshRenderer*>& Visible();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
