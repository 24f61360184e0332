/*
 * Turns a model name into a built Model. Pieces and JointPose both go through Find, which looks in
 * the map under the library's mutex and, on a miss, reads, checks and builds the model. A failed
 * read leaves a null entry behind, so the next call for that name returns null without reading or
 * logging again.
 */
#include "platform/render/model_library.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/io/diagnostics.h"

namespace gw {

ModelLibrary& ModelLibrary::Get() {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<ModelLibrary>> libraries;
    std::lock_guard lock(mutex);
    std::unique_ptr<ModelLibrary>& library = libraries[Application::dataPath()];
    if (!library) library = std::make_unique<ModelLibrary>(Application::dataPath());
    return *library;
}

ModelLibrary::ModelLibrary(std::filesystem::path assetsDir) : m_assetsDir(std::move(assetsDir)) {}

const Model* ModelLibrary::Find(std::string_view name) {
    // Held through the read and the build too, so two threads asking for the same new name cannot
    // both build it.
    std::lock_guard lock(m_mutex);
    const auto found = m_models.find(name);
    if (found != m_models.end()) return found->second.get();
    Diagnostics diagnostics;
    std::optional<ModelDescription> description = ModelFile(m_assetsDir, diagnostics).Read(name);
    std::unique_ptr<Model>& slot = m_models[std::string(name)];
    for (const FileError& error : diagnostics.errors()) Log::Error(error.ToString());
    // Read can return a partly valid description together with errors, so both are tested before
    // building.
    if (description && diagnostics.empty()) slot = std::make_unique<Model>(std::move(*description));
    return slot.get();
}

const std::vector<RenderPiece>* ModelLibrary::Pieces(std::string_view model, std::string_view part,
                                                     MeshDetail detail) {
    const Model* found = Find(model);
    return found ? found->Pieces(part, detail) : nullptr;
}

std::optional<PartPose> ModelLibrary::JointPose(std::string_view model, std::string_view part) {
    const Model* found = Find(model);
    return found ? found->JointPose(part) : std::nullopt;
}

}  // namespace gw
