#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace gw {

/// The generated meshes a MeshRenderer can show, centred on the object's origin and scaled by its
/// scale: a 1 m box, a sphere 1 m across, a cylinder and a capsule 1 m across and 2 m tall along y,
/// a cone 1 m across and 1 m tall pointing up, and a 10 × 10 m plane flat on y = 0 facing up.
enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Cone };

template <>
struct EnumNames<PrimitiveType> {
    static std::vector<std::string> Get() {
        return {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Cone"};
    }
};

/// How finely a model is cut: Full; Low (about half the segments and rings, no bevels), which the
/// lowest quality level draws; Far (a quarter, and without the parts smaller than a sixteenth of the
/// whole), which it draws for models a few pixels across; Tiny (an eighth, down to three sides and
/// two rings, and only the parts of at least a quarter of the whole) for the specks of a few pixels.
enum class MeshDetail { Full, Low, Far, Tiny };
inline constexpr int kMeshDetails = 4;

/// One draw of a renderer: a mesh in the renderer's object space and the material to draw it with.
struct RenderPiece {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
};

/// Draws a primitive mesh with its first material (the others are kept for game code that swaps
/// colours), or a part of a model with the model's materials, at its object's pose. Drawn while
/// enabled and its object is active.
class MeshRenderer : public Behaviour {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    std::vector<Material> materials{Material{}};
    /// A model of assets/models/ ("" = none: show the primitive).
    std::string model;
    /// A part of that model ("" = the whole model at rest); see Model::Pieces.
    std::string part;
    /// Added to the texture coordinates of everything drawn (scrolling tracks).
    Vector2 uvOffset{};
    bool castShadows = true;

    /// What to draw, in this object's space: the primitive's mesh with the first material, or the
    /// model part's merged meshes (at that detail) with the model's shared materials. Empty (logged
    /// once, with the object's path) when the model or part is unknown.
    std::span<const RenderPiece> Pieces(MeshDetail detail = MeshDetail::Full) const;

    /// The first material (one is added when the list is empty).
    Material& material();
    const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials.front(); }

    /// Renderers that are enabled on active objects, in the order they became so.
    static const std::vector<MeshRenderer*>& Visible();

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable RenderPiece m_primitivePiece;
    mutable const std::vector<RenderPiece>* m_modelPieces[kMeshDetails] = {};  ///< by MeshDetail
    mutable std::string m_piecesModel, m_piecesPart;  ///< what m_modelPieces was looked up for
    mutable bool m_looked[kMeshDetails] = {};  ///< by MeshDetail: looked up since model or part changed
};

}  // namespace gw
