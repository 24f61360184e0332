#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/model.h"

namespace gw {

/// The models of one assets folder, each read, checked and built on first use and kept for the
/// process (pointers into them never dangle). A model whose file is missing or has errors is
/// unknown: its errors are logged once. Safe to use from several threads.
class ModelLibrary {
public:
    /// The library of Application::dataPath() (one per assets folder, made on first use).
    static ModelLibrary& Get();

    explicit ModelLibrary(std::filesystem::path assetsDir);
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    /// The model assets/models/NAME.json; null when it is missing or has errors.
    const Model* Find(std::string_view name);
    /// What a renderer of `part` of `model` draws (see Model::Pieces); null when either is unknown.
    const std::vector<RenderPiece>* Pieces(std::string_view model, std::string_view part,
                                           MeshDetail detail = MeshDetail::Full);
    /// The rest pose of a part relative to its parent joint (see Model::JointPose).
    std::optional<PartPose> JointPose(std::string_view model, std::string_view part);

    const std::filesystem::path& assetsDir() const { return m_assetsDir; }

private:
    std::filesystem::path m_assetsDir;
    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> m_models;  ///< null: unknown
};

}  // namespace gw
