#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_file.h"

namespace gw {

/// A part's pose relative to another frame: position, rotation and scale, applied as a Transform
/// applies its local ones.
struct PartPose {
    Vector3 position{};
    Quaternion rotation = Quaternion::identity();
    Vector3 scale{1.0f, 1.0f, 1.0f};

    /// This pose followed by `child`, given in this pose's frame.
    PartPose Then(const PartPose& child) const;
};

/// A loaded model: its materials and, per part, what a renderer of that part draws, merged into
/// one mesh per material. Built on first request and kept (pointers stay valid for the model's
/// life). Safe to use from several threads.
class Model {
public:
    explicit Model(ModelDescription description);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    const std::string& name() const { return m_description.name; }
    const ModelDescription& description() const { return m_description; }
    /// The model's shared materials, in file order.
    std::span<const Material> materials() const { return m_description.materials; }

    /// What a renderer of `part` draws in the part's own space: the part and its descendants, but
    /// not the subtrees of descendant joints. `part` "" is the whole model at rest, in the model's
    /// space. Null when the model has no such part. Low and Far detail cut every round shape coarser
    /// (see MeshKit::AtDetail) with the same materials and poses; Far also leaves out the parts
    /// smaller than a sixteenth of what the renderer draws.
    const std::vector<RenderPiece>* Pieces(std::string_view part, MeshDetail detail = MeshDetail::Full) const;
    /// The rest pose of `part` relative to its nearest ancestor joint (the model's origin when it
    /// has none): where a prefab puts the object that draws it. Null for an unknown part.
    std::optional<PartPose> JointPose(std::string_view part) const;
    /// The rest pose of `part` relative to `ancestor` ("" = the model's origin). Null when either
    /// is unknown or `ancestor` is not an ancestor of `part`.
    std::optional<PartPose> PoseOf(std::string_view part, std::string_view ancestor = "") const;

private:
    const std::vector<RenderPiece>& Build(int root, int detail) const;
    PartPose LocalPose(int part) const;

    ModelDescription m_description;
    mutable std::mutex m_mutex;
    /// By detail (MeshDetail's order), each part's own mesh, generated once.
    mutable std::vector<std::optional<Mesh>> m_partMeshes[kMeshDetails];
    mutable std::deque<Mesh> m_merged;  ///< stable addresses
    /// By detail, per part (index + 1; 0 = the whole model): the pieces, once built.
    mutable std::vector<std::unique_ptr<std::vector<RenderPiece>>> m_pieces[kMeshDetails];
};

}  // namespace gw
