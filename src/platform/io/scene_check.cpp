#include "platform/io/scene_check.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/diagnostics.h"
#include "platform/io/scene_file.h"

namespace gw {

namespace {

/// Names of the *.json files of a folder, sorted; none when the folder is absent.
std::vector<std::string> JsonFilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int CheckScenes(const std::filesystem::path& assetsDir, std::ostream& out) {
    Diagnostics diagnostics;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        diagnostics.Add(assetsDir.string(), "", "no such assets folder");
    }
    const std::vector<std::string> scenes = JsonFilesIn(assetsDir / "scenes");
    const std::vector<std::string> prefabs = JsonFilesIn(assetsDir / "prefabs");
    // One reader for everything: each prefab is read and reported once, however often it is used.
    SceneFile reader(assetsDir, diagnostics);
    for (const std::string& prefab : prefabs) reader.ReadPrefab(prefab);
    for (const std::string& scene : scenes) reader.ReadScene(scene);

    for (const FileError& error : diagnostics.errors()) out << error.ToString() << '\n';
    out << "check-scenes: " << scenes.size() << " scenes, " << prefabs.size() << " prefabs, "
        << diagnostics.size() << (diagnostics.size() == 1 ? " error" : " errors") << '\n';
    return static_cast<int>(diagnostics.size());
}

}  // namespace gw
