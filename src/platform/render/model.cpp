#include "platform/render/model.h"

#include <map>

namespace gw {

PartPose PartPose::Then(const PartPose& child) const {
    return {position + rotation * Vector3::Scale(scale, child.position), rotation * child.rotation,
            Vector3::Scale(scale, child.scale)};
}

Model::Model(ModelDescription description) : m_description(std::move(description)) {
    for (int detail = 0; detail < 2; ++detail) {
        m_partMeshes[detail].resize(m_description.parts.size());
        m_pieces[detail].resize(m_description.parts.size() + 1);
    }
}

PartPose Model::LocalPose(int part) const {
    const ModelPart& p = m_description.parts[static_cast<std::size_t>(part)];
    return {p.position, Quaternion::Euler(p.eulerAngles), p.scale};
}

std::optional<PartPose> Model::PoseOf(std::string_view part, std::string_view ancestor) const {
    const int index = m_description.FindPart(part);
    const int top = ancestor.empty() ? -1 : m_description.FindPart(ancestor);
    if (index < 0 || (!ancestor.empty() && top < 0)) return std::nullopt;
    // Walk up to the ancestor, then compose downwards.
    std::vector<int> chain;
    for (int i = index; i != top; i = m_description.parts[static_cast<std::size_t>(i)].parent) {
        if (i < 0) return std::nullopt;  // not an ancestor
        chain.push_back(i);
    }
    PartPose pose;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) pose = pose.Then(LocalPose(*it));
    return pose;
}

std::optional<PartPose> Model::JointPose(std::string_view part) const {
    const int index = m_description.FindPart(part);
    if (index < 0) return std::nullopt;
    int joint = m_description.parts[static_cast<std::size_t>(index)].parent;
    while (joint >= 0 && !m_description.parts[static_cast<std::size_t>(joint)].joint)
        joint = m_description.parts[static_cast<std::size_t>(joint)].parent;
    return PoseOf(part,
                  joint < 0 ? std::string_view() : m_description.parts[static_cast<std::size_t>(joint)].name);
}

const std::vector<RenderPiece>* Model::Pieces(std::string_view part, MeshDetail detail) const {
    int root = -1;
    if (!part.empty()) {
        root = m_description.FindPart(part);
        if (root < 0) return nullptr;
    }
    std::lock_guard lock(m_mutex);
    return &Build(root, detail == MeshDetail::Low ? 1 : 0);
}

const std::vector<RenderPiece>& Model::Build(int root, int detail) const {
    std::unique_ptr<std::vector<RenderPiece>>& slot = m_pieces[detail][static_cast<std::size_t>(root + 1)];
    if (slot) return *slot;
    const std::vector<ModelPart>& parts = m_description.parts;
    std::map<int, Mesh> byMaterial;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        // Drawn when the way up to the root crosses no joint (the root itself may be one).
        std::vector<int> chain;
        bool drawn = true;
        int at = i;
        for (; at != root && at >= 0; at = parts[static_cast<std::size_t>(at)].parent) {
            if (root >= 0 && parts[static_cast<std::size_t>(at)].joint) drawn = false;
            chain.push_back(at);
        }
        if (!drawn || at != root) continue;
        const ModelPart& p = parts[static_cast<std::size_t>(i)];
        if (!p.mesh || p.material < 0) continue;
        PartPose pose;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) pose = pose.Then(LocalPose(*it));
        std::optional<Mesh>& own = m_partMeshes[detail][static_cast<std::size_t>(i)];
        if (!own) own = MeshKit::Build(detail == 1 ? MeshKit::LowDetail(*p.mesh) : *p.mesh);
        byMaterial[p.material].Append(*own, pose.position, pose.rotation, pose.scale);
    }
    slot = std::make_unique<std::vector<RenderPiece>>();
    for (auto& [material, mesh] : byMaterial) {
        m_merged.push_back(std::move(mesh));
        slot->push_back({&m_merged.back(), &m_description.materials[static_cast<std::size_t>(material)]});
    }
    return *slot;
}

}  // namespace gw
