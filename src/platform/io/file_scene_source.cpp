/*
 * Loads scenes in two steps and prefabs in one. Prepare reads a file into a description and keeps
 * it inside the PreparedScene it returns; Build later takes that same object back and has
 * SceneBuilder create the game objects. InstantiatePrefab reads, builds and wakes in a single
 * call. Both readers treat any diagnostic as failure, so nothing is built from a file with errors.
 */
#include "platform/io/file_scene_source.h"

#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/io/diagnostics.h"
#include "platform/io/scene_builder.h"
#include "platform/io/scene_file.h"

namespace gw {

namespace {

// Carries the description from Prepare to Build behind the base type that SceneSource deals in.
struct PreparedSceneFile : PreparedScene {
    SceneDescription description;
};

}  // namespace

FileSceneSource::FileSceneSource(std::filesystem::path assetsDir) : m_assetsDir(std::move(assetsDir)) {}

bool FileSceneSource::HasScene(std::string_view name) const {
    // The name is checked before it becomes part of a path.
    if (!SceneFile::IsValidName(name)) return false;
    std::error_code ec;
    // With an error code passed, a failed file query gives false instead of throwing.
    return std::filesystem::is_regular_file(m_assetsDir / "scenes" / (std::string(name) + ".json"), ec);
}

std::unique_ptr<PreparedScene> FileSceneSource::Prepare(const std::string& name, std::atomic<float>& progress,
                                                        std::string& error) const {
    Diagnostics diagnostics;
    SceneFile file(m_assetsDir, diagnostics);
    std::optional<SceneDescription> description = file.ReadScene(name, &progress);
    // A description can come back along with errors, so both are tested.
    if (!description || !diagnostics.empty()) {
        error = diagnostics.Joined();
        return nullptr;
    }
    auto prepared = std::make_unique<PreparedSceneFile>();
    prepared->name = name;
    prepared->description = std::move(*description);
    return prepared;
}

bool FileSceneSource::Build(const PreparedScene& prepared, std::string& error) const {
    // Gives null for a scene prepared by some other source, which has no description to build
    // from.
    const auto* scene = dynamic_cast<const PreparedSceneFile*>(&prepared);
    if (!scene) {
        error = "scene \"" + prepared.name + "\" was not prepared by the scene files";
        return false;
    }
    SceneBuilder::Build(scene->description);
    return true;
}

GameObject* FileSceneSource::InstantiatePrefab(std::string_view name, Transform* parent,
                                               std::string* error) const {
    Diagnostics diagnostics;
    SceneFile file(m_assetsDir, diagnostics);
    std::optional<SceneDescription> description = file.ReadPrefab(name);
    if (!description || !diagnostics.empty() || description->objects.empty()) {
        std::string text = diagnostics.Joined();
        Log::Error(text);
        if (error) *error = std::move(text);
        return nullptr;
    }
    std::vector<GameObject*> roots = SceneBuilder::Build(*description, parent);
    Engine& engine = Engine::Get();
    // SceneBuilder has ended its own build by now, so this is true only inside an outer build,
    // whose objects may still lack their fields.
    if (!engine.building()) {
        for (GameObject* root : roots) engine.WakeTree(root);
    }
    // Every root is woken, but the caller gets just the first.
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace gw
