#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace gw {
namespace {
std::vector<MeshRenderer*>& VisibleList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

const std::vector<MeshRenderer*>& MeshRenderer::Visible() {
    return VisibleList();
}

void MeshRenderer::OnEnable() {
    VisibleList().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
