#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace gw {

class Diagnostics;
struct SceneDescription;

/// `groundwork --check-scenes`: reads and checks every assets/scenes/*.json and
/// assets/prefabs/*.json against the registered types (register them first; no Engine needed),
/// then what the game needs of them (SceneCheckRules: the start scene, the scene names they give,
/// the settings assets). Prints each error on its own line, then a summary line; returns the
/// number of errors.
int CheckScenes(const std::filesystem::path& assetsDir, std::ostream& out);

/// A problem found in the values of a settings record: the JSON path of the field and the message.
struct SettingsProblem {
    std::string jsonPath;
    std::string message;
};

/// What --check-scenes checks beyond the form of each file. The game's layers declare it at
/// start-up, next to their types.
class SceneCheckRules {
public:
    static SceneCheckRules& Get();

    /// The scene the game starts in; it must exist (none set: not checked).
    void SetStartScene(std::string name) { m_startScene = std::move(name); }
    const std::string& startScene() const { return m_startScene; }
    /// A string field of a component type or a settings record (by registered name) that names a
    /// scene; an empty value names none.
    void DeclareSceneNameField(std::string typeName, std::string fieldName);
    /// A method (by registered type name) whose string argument in a binding names a scene.
    void DeclareSceneNameMethod(std::string typeName, std::string methodName);
    bool NamesScene(std::string_view typeName, std::string_view member) const;
    bool TakesSceneName(std::string_view typeName, std::string_view method) const;

    /// The settings asset NAME (assets/settings/NAME.json) is read as the record S; `check` adds
    /// the problems of the values read. A file under assets/settings that nothing declares is an
    /// error: the game never reads it.
    template <class S>
    void DeclareSettingsAsset(std::string name,
                              std::function<void(const S&, std::vector<SettingsProblem>&)> check = {}) {
        m_settings[std::move(name)] = [check](const std::filesystem::path& file, const std::string& display,
                                              Diagnostics& diagnostics, const SceneNameCheck& scenes) {
            S record{};
            ReadSettingsFile(file, display, TypeRegistry::Get().FindStruct(typeid(S)), &record, diagnostics,
                             scenes);
            std::vector<SettingsProblem> problems;
            if (check) check(record, problems);
            AddProblems(display, problems, diagnostics);
        };
    }

    /// True when the scene exists; used on each scene name found.
    using SceneNameCheck = std::function<bool(const std::string&)>;
    using SettingsCheck = std::function<void(const std::filesystem::path& file, const std::string& display,
                                             Diagnostics& diagnostics, const SceneNameCheck& scenes)>;
    const SettingsCheck* FindSettingsAsset(std::string_view name) const;

private:
    static void ReadSettingsFile(const std::filesystem::path& file, const std::string& display,
                                 const StructInfo* info, void* record, Diagnostics& diagnostics,
                                 const SceneNameCheck& scenes);
    static void AddProblems(const std::string& display, const std::vector<SettingsProblem>& problems,
                            Diagnostics& diagnostics);

    std::string m_startScene;
    std::set<std::pair<std::string, std::string>, std::less<>> m_sceneFields;
    std::set<std::pair<std::string, std::string>, std::less<>> m_sceneMethods;
    std::map<std::string, SettingsCheck, std::less<>> m_settings;
};

}  // namespace gw
