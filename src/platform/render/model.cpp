/*
 * Turns a model description into the meshes a renderer draws. Pieces resolves a part name and,
 * under the mutex, hands over to Build, which generates the part meshes, poses them relative to
 * the requested root and merges them by material. Results are cached per detail and root and are
 * not dropped, because callers keep raw pointers to them. PoseOf and JointPose read just the
 * description, which does not change after construction, and so take no lock.
 */
#include "platform/render/model.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gw {

// The child's position is scaled first, then rotated, then offset: with scale 2, no rotation and
// position (1, 0, 0), a child at (3, 0, 0) lands at (7, 0, 0).
PartPose PartPose::Then(const PartPose& child) const {
    return {position + rotation * Vector3::Scale(scale, child.position), rotation * child.rotation,
            Vector3::Scale(scale, child.scale)};
}

// Both caches get their full size here and are not resized later, so references to their slots
// hold. m_pieces has one slot more, for the whole model.
Model::Model(ModelDescription description) : m_description(std::move(description)) {
    for (int detail = 0; detail < kMeshDetails; ++detail) {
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
    // Stopping at top leaves the ancestor's own pose out, so a part relative to itself gets the
    // identity pose. With no ancestor named, top is -1, the parent index of top-level parts.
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
    // The search starts at the parent, so a joint is placed relative to the next joint above it
    // and not to itself.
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
    return &Build(root, static_cast<int>(detail));
}

// Call with m_mutex held, since it fills the shared caches. A root of -1 means the whole model and
// uses slot 0.
const std::vector<RenderPiece>& Model::Build(int root, int detail) const {
    std::unique_ptr<std::vector<RenderPiece>>& slot = m_pieces[detail][static_cast<std::size_t>(root + 1)];
    if (slot) return *slot;
    const std::vector<ModelPart>& parts = m_description.parts;
    struct Drawn {
        int part;
        PartPose pose;
        const Mesh* mesh;
    };
    std::vector<Drawn> drawnParts;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        // Drawn when the way up to the root crosses no joint (the root itself may be one).
        std::vector<int> chain;
        bool drawn = true;
        int at = i;
        // The root's own pose stays out of the chain, so the result is in the root's space. For
        // the whole model joints do not stop a part, as there is no root to keep them apart from.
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
        if (!own) own = MeshKit::Build(MeshKit::AtDetail(*p.mesh, static_cast<MeshDetail>(detail)));
        drawnParts.push_back({i, pose, &*own});
    }
    // Far and Tiny: the parts too small to cover a pixel when the whole is a few pixels across stay
    // out (below a sixteenth of the whole, or a quarter).
    auto largest = [](const Vector3& v) {
        return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    };
    float least = 0.0f;
    const bool tiny = detail == static_cast<int>(MeshDetail::Tiny);
    if ((tiny || detail == static_cast<int>(MeshDetail::Far)) && !drawnParts.empty()) {
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (const Drawn& d : drawnParts) {
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 e = d.mesh->bounds.extents;
                const Vector3 local =
                    d.mesh->bounds.center +
                    Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
                const Vector3 p = d.pose.position + d.pose.rotation * Vector3::Scale(d.pose.scale, local);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        // When the drawn parts span 8 m, the limit is 0.5 m at Far and 2 m at Tiny.
        least = largest(hi - lo) / (tiny ? 4.0f : 16.0f);
        float biggest = 0.0f;  // which always stays
        for (const Drawn& d : drawnParts)
            biggest = std::max(biggest, largest(Vector3::Scale(d.pose.scale, d.mesh->bounds.size())));
        // Small parts spread wide could all fall below the limit. With parts of 0.3 m over a span
        // of 8 m, the Far limit of 0.5 comes down to 0.3 and they stay.
        least = std::min(least, biggest);
    }
    std::map<int, Mesh> byMaterial;
    for (const Drawn& d : drawnParts) {
        if (largest(Vector3::Scale(d.pose.scale, d.mesh->bounds.size())) < least) continue;
        byMaterial[parts[static_cast<std::size_t>(d.part)].material].Append(*d.mesh, d.pose.position,
                                                                            d.pose.rotation, d.pose.scale);
    }
    // Set even when nothing is drawn: an empty list stands for a known part without meshes, while
    // null from Pieces stands for an unknown part.
    slot = std::make_unique<std::vector<RenderPiece>>();
    for (auto& [material, mesh] : byMaterial) {
        m_merged.push_back(std::move(mesh));
        slot->push_back({&m_merged.back(), &m_description.materials[static_cast<std::size_t>(material)]});
    }
    return *slot;
}

}  // namespace gw
