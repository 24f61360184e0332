#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene_manager.h"

namespace gw {

class GameObject;
class Transform;

/// Scenes from assets/scenes/NAME.json and their prefabs from assets/prefabs (format: scene_file.h).
class FileSceneSource : public SceneSource {
public:
    explicit FileSceneSource(std::filesystem::path assetsDir);

    /// True when scenes/NAME.json exists; names with '/', '\\' or ".." are refused.
    bool HasScene(std::string_view name) const override;
    /// Reads and checks the scene with its prefabs and references (no engine state touched). On any
    /// error returns null with every error, one per line.
    std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::atomic<float>& progress,
                                           std::string& error) const override;
    /// Creates the prepared objects dormant in the active scene; the engine wakes them.
    bool Build(const PreparedScene& prepared, std::string& error) const override;

    /// Builds an instance of prefabs/NAME.json under `parent` (null: a root of the active scene)
    /// and wakes it, unless the engine is building (then whoever builds wakes it). Null, with the
    /// errors logged (and given in `error`), when the prefab is missing or has errors.
    GameObject* InstantiatePrefab(std::string_view name, Transform* parent = nullptr,
                                  std::string* error = nullptr) const;

    const std::filesystem::path& assetsDir() const { return m_assetsDir; }

private:
    std::filesystem::path m_assetsDir;
};

}  // namespace gw
