#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/diagnostics.h"
#include "platform/io/scene_description.h"

namespace gw {

/// Names of the *.json files of a folder, sorted; none when the folder is absent.
std::vector<std::string> JsonFilesIn(const std::filesystem::path& dir);

/// Part of `groundwork --check-scenes`: checks every assets/models/*.json, and every MeshRenderer
/// of the scenes and prefabs already read: an unknown model or part, or a material texture that is
/// neither generated nor a PNG, is an error at the value that names it.
void CheckModels(const std::filesystem::path& assetsDir, const std::vector<SceneDescription>& scenes,
                 Diagnostics& diagnostics);

}  // namespace gw
