#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/model_library.h"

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

std::span<const RenderPiece> MeshRenderer::Pieces(MeshDetail detail) const {
    if (model.empty()) {
        static const Material kPlain;
        m_primitivePiece = {&MeshKit::Primitive(primitive), materials.empty() ? &kPlain : &materials.front()};
        return {&m_primitivePiece, 1};
    }
    if (!m_looked || m_piecesModel != model || m_piecesPart != part) {
        m_looked = true;
        m_piecesModel = model;
        m_piecesPart = part;
        ModelLibrary& library = ModelLibrary::Get();
        m_modelPieces[0] = library.Pieces(model, part);
        m_modelPieces[1] = library.Pieces(model, part, MeshDetail::Low);
        if (!m_modelPieces[0]) {
            const std::string where = gameObject() ? gameObject()->Path() : std::string("?");
            Log::Error("MeshRenderer on " + where + ": " +
                       (library.Find(model) ? "model \"" + model + "\" has no part \"" + part + "\""
                                            : "unknown model \"" + model + "\"") +
                       "; it shows nothing");
        }
    }
    const std::vector<RenderPiece>* pieces = m_modelPieces[detail == MeshDetail::Low ? 1 : 0];
    if (!pieces) return {};
    return {pieces->data(), pieces->size()};
}

void MeshRenderer::OnEnable() {
    VisibleList().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
