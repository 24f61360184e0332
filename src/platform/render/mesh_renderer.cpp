/*
 * Keeps the process-wide list of enabled renderers and works out what each one draws. Enabling
 * appends a renderer to the list and disabling takes it out; the list holds plain pointers it does
 * not own. Pieces answers with the primitive's shared mesh, or asks ModelLibrary for the model
 * part once per detail and caches the answer until model or part changes.
 */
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
    const int d = static_cast<int>(detail);
    // Game code may assign model or part directly, so a change is noticed by comparing with the
    // names last looked up. Clearing the flags is enough, as a stale pointer is overwritten before
    // it is read.
    if (m_piecesModel != model || m_piecesPart != part) {
        std::fill(std::begin(m_looked), std::end(m_looked), false);
        m_piecesModel = model;
        m_piecesPart = part;
    }
    if (!m_looked[d]) {  // each detail is built when first drawn
        m_looked[d] = true;
        ModelLibrary& library = ModelLibrary::Get();
        m_modelPieces[d] = library.Pieces(model, part, detail);
        // A count of 1 means the first lookup since the change, so a second detail of the same
        // unknown part logs nothing.
        if (!m_modelPieces[d] && std::count(std::begin(m_looked), std::end(m_looked), true) == 1) {
            const std::string where = gameObject() ? gameObject()->Path() : std::string("?");
            Log::Error("MeshRenderer on " + where + ": " +
                       (library.Find(model) ? "model \"" + model + "\" has no part \"" + part + "\""
                                            : "unknown model \"" + model + "\"") +
                       "; it shows nothing");
        }
    }
    const std::vector<RenderPiece>* pieces = m_modelPieces[d];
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
