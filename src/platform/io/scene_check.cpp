/*
 * Runs the whole check of an assets folder and holds the rules the game declares for it.
 * CheckScenes lists the files, reads all prefabs and scenes into descriptions, then runs the start
 * scene, scene name, settings and model checks over them, all adding to one Diagnostics that is
 * printed at the end. SceneCheckRules is a shared registry that must be filled before the check
 * runs, since names it does not know are not looked at, and settings files it does not know are
 * errors.
 */
#include "platform/io/scene_check.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/diagnostics.h"
#include "platform/io/model_check.h"
#include "platform/io/scene_description.h"
#include "platform/io/scene_file.h"
#include "platform/io/settings_asset.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

// The shape is tested first, so references, arrays and records give null.
const std::string* StringOf(const PendingValue& value) {
    return value.shape == PendingValue::Shape::Plain ? value.plain.As<std::string>() : nullptr;
}

std::string NoScene(const std::string& name) {
    return "\"" + name + "\" names no scene (there is no assets/scenes/" + name + ".json)";
}

/// The bindings inside a field's value (button clicks, events), wherever they sit.
void CheckBindings(const PendingValue& value, const SceneCheckRules& rules,
                   const SceneCheckRules::SceneNameCheck& isScene, Diagnostics& diagnostics) {
    // A binding is known by its form alone: a record of four with "target" first and "method"
    // third. The second and fourth items are taken as the type name and the argument.
    const bool binding = value.shape == PendingValue::Shape::Record && value.items.size() == 4 &&
                         value.names.size() == 4 && value.names[0] == "target" && value.names[2] == "method";
    if (binding) {
        const std::string* type = StringOf(value.items[1]);
        const std::string* method = StringOf(value.items[2]);
        const std::string* arg = StringOf(value.items[3]);
        // An empty argument names no scene, and methods that were not declared may take any
        // string.
        if (type && method && arg && !arg->empty() && rules.TakesSceneName(*type, *method) &&
            !isScene(*arg)) {
            const RefDesc& target = value.items[0].ref;
            std::string at = target.jsonPath;
            // The argument's place is derived from its neighbour: "/objects/2/onClick/0/target" is
            // cut at the last slash and becomes "/objects/2/onClick/0/arg".
            if (std::size_t slash = at.rfind('/'); slash != std::string::npos) at.resize(slash);
            diagnostics.Add(target.file ? *target.file : std::string(), at + "/arg",
                            *type + "." + *method + ": " + NoScene(*arg));
        }
        // A binding is handled whole; its items are not searched for further bindings.
        return;
    }
    // Goes down through arrays and other records; a value without items ends the recursion.
    for (const PendingValue& item : value.items) CheckBindings(item, rules, isScene, diagnostics);
}

}  // namespace

// ---- what the game needs of its files ----

SceneCheckRules& SceneCheckRules::Get() {
    // Created on first use, so types can declare their rules at start-up in whatever order they
    // run.
    static SceneCheckRules rules;
    return rules;
}

void SceneCheckRules::DeclareSceneNameField(std::string typeName, std::string fieldName) {
    // The set ignores a pair declared twice.
    m_sceneFields.emplace(std::move(typeName), std::move(fieldName));
}

void SceneCheckRules::DeclareSceneNameMethod(std::string typeName, std::string methodName) {
    m_sceneMethods.emplace(std::move(typeName), std::move(methodName));
}

bool SceneCheckRules::NamesScene(std::string_view typeName, std::string_view member) const {
    // Type and member must both match exactly; a field declared for a base type does not count for
    // a derived type's name.
    return m_sceneFields.count(std::pair<std::string, std::string>(typeName, member)) > 0;
}

bool SceneCheckRules::TakesSceneName(std::string_view typeName, std::string_view method) const {
    return m_sceneMethods.count(std::pair<std::string, std::string>(typeName, method)) > 0;
}

const SceneCheckRules::SettingsCheck* SceneCheckRules::FindSettingsAsset(std::string_view name) const {
    // The map's transparent comparison finds a string_view without making a string. The pointer
    // returned stays valid when more assets are declared, as map entries do not move.
    auto it = m_settings.find(name);
    return it == m_settings.end() ? nullptr : &it->second;
}

// The untyped half of DeclareSettingsAsset: the template makes the record and passes it as a void
// pointer with its StructInfo, so the two must describe the same type.
void SceneCheckRules::ReadSettingsFile(const std::filesystem::path& file, const std::string& display,
                                       const StructInfo* info, void* record, Diagnostics& diagnostics,
                                       const SceneNameCheck& isScene) {
    // Without the type's fields the file cannot be read. The caller still runs its own value
    // check, on a record that holds defaults.
    if (!info) {
        diagnostics.Add(display, "", "the settings record type is not registered");
        return;
    }
    SettingsAsset::ReadFile(file, display, *info, record, diagnostics);
    const SceneCheckRules& rules = Get();
    for (const FieldInfo& field : info->fields) {
        if (!rules.NamesScene(info->name, field.name)) continue;
        // Taken from the record after reading, not from the JSON, so a scene name that is the
        // field's default is checked too. The pointer below points into this value, which must
        // outlive it.
        const Value value = field.get(record);
        if (const std::string* name = value.As<std::string>(); name && !name->empty() && !isScene(*name))
            diagnostics.Add(display, "/" + field.name, NoScene(*name));
    }
}

// Kept out of the header's template because the header only forward-declares Diagnostics.
void SceneCheckRules::AddProblems(const std::string& display, const std::vector<SettingsProblem>& problems,
                                  Diagnostics& diagnostics) {
    for (const SettingsProblem& problem : problems)
        diagnostics.Add(display, problem.jsonPath, problem.message);
}

namespace {

/// The start scene exists.
void CheckStartScene(const std::filesystem::path& assetsDir, const SceneCheckRules::SceneNameCheck& isScene,
                     Diagnostics& diagnostics) {
    // An empty name means that no start scene was declared.
    const std::string& start = SceneCheckRules::Get().startScene();
    if (start.empty() || isScene(start)) return;
    // The error is filed under the path where the scene was expected, with no JSON path since
    // there is no file to point into.
    diagnostics.Add(SceneFile::DisplayName(assetsDir, "scenes", start), "",
                    "the start scene \"" + start + "\" is missing");
}

/// Every scene name a scene or prefab gives (declared fields, bindings of declared methods)
/// names a scene.
void CheckSceneNames(const std::vector<SceneDescription>& descriptions,
                     const SceneCheckRules::SceneNameCheck& isScene, Diagnostics& diagnostics) {
    const SceneCheckRules& rules = SceneCheckRules::Get();
    for (const SceneDescription& description : descriptions) {
        for (const ObjectDesc& object : description.objects) {
            for (const ComponentDesc& component : object.components) {
                // Components and fields without a resolved type have no registered name to look up
                // in the rules.
                if (!component.type) continue;
                for (const FieldDesc& field : component.fields) {
                    if (!field.field) continue;
                    const std::string* name = StringOf(field.value);
                    // The rule is asked by the component's own registered type name.
                    if (name && !name->empty() && rules.NamesScene(component.type->name, field.field->name) &&
                        !isScene(*name)) {
                        diagnostics.Add(
                            field.file ? *field.file : std::string(), field.jsonPath,
                            component.type->name + "." + field.field->name + ": " + NoScene(*name));
                    }
                    // Run on every field, declared or not, because bindings are recognised by
                    // their form.
                    CheckBindings(field.value, rules, isScene, diagnostics);
                }
            }
        }
    }
}

/// Every assets/settings/*.json is a settings asset the game reads, well formed, of known fields
/// and sound values.
void CheckSettingsAssets(const std::filesystem::path& assetsDir,
                         const SceneCheckRules::SceneNameCheck& isScene, Diagnostics& diagnostics) {
    const SceneCheckRules& rules = SceneCheckRules::Get();
    for (const std::string& name : JsonFilesIn(assetsDir / "settings")) {
        const std::string display = SceneFile::DisplayName(assetsDir, "settings", name);
        const SceneCheckRules::SettingsCheck* check = rules.FindSettingsAsset(name);
        // Reported at the file as a whole; its contents are not read, as no record type is known
        // for it.
        if (!check) {
            diagnostics.Add(display, "", "the game reads no settings asset \"" + name + "\"");
            continue;
        }
        (*check)(assetsDir / "settings" / (name + ".json"), display, diagnostics, isScene);
    }
}

}  // namespace

// Nothing stops at the first error: each stage adds what it finds and the next one still runs, so
// one run shows as much as possible.
int CheckScenes(const std::filesystem::path& assetsDir, std::ostream& out) {
    Diagnostics diagnostics;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        // The run goes on with empty file lists, so the summary line is printed in this case too.
        diagnostics.Add(assetsDir.string(), "", "no such assets folder");
    }
    const std::vector<std::string> scenes = JsonFilesIn(assetsDir / "scenes");
    const std::vector<std::string> prefabs = JsonFilesIn(assetsDir / "prefabs");
    // One reader for everything: each prefab is read and reported once, however often it is used.
    SceneFile reader(assetsDir, diagnostics);
    std::vector<SceneDescription> read;
    for (const std::string& prefab : prefabs) {
        // A file that gives no description is left out of the later checks.
        if (auto description = reader.ReadPrefab(prefab)) read.push_back(std::move(*description));
    }
    for (const std::string& scene : scenes) {
        if (auto description = reader.ReadScene(scene)) read.push_back(std::move(*description));
    }

    // Searches the sorted list from JsonFilesIn. A scene counts as existing if its file is there,
    // even when reading it failed, so one broken scene does not add an error at each place that
    // names it.
    const SceneCheckRules::SceneNameCheck isScene = [&scenes](const std::string& name) {
        return std::binary_search(scenes.begin(), scenes.end(), name);
    };
    CheckStartScene(assetsDir, isScene, diagnostics);
    CheckSceneNames(read, isScene, diagnostics);
    CheckSettingsAssets(assetsDir, isScene, diagnostics);
    // Comes after all reading, as it needs the renderers of both prefabs and scenes.
    CheckModels(assetsDir, read, diagnostics);

    for (const FileError& error : diagnostics.errors()) out << error.ToString() << '\n';
    out << "check-scenes: " << scenes.size() << " scenes, " << prefabs.size() << " prefabs, "
        << diagnostics.size() << (diagnostics.size() == 1 ? " error" : " errors") << '\n';
    // 0 means that no error was found; errors with the same text count once, as Diagnostics keeps
    // only the first.
    return static_cast<int>(diagnostics.size());
}

}  // namespace gw
