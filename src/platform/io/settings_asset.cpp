/*
 * Loads a JSON settings file into a caller's record through its StructInfo. LoadRecord checks type
 * and name and hands over to LoadFile, which logs what ReadFile collects. ReadFile writes field by
 * field straight into the record, so one bad field costs only itself and whatever was set before
 * stays.
 */
#include "platform/io/settings_asset.h"

#include <system_error>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/io/diagnostics.h"
#include "platform/io/scene_file.h"
#include "platform/io/value_reader.h"

namespace gw {

std::filesystem::path SettingsAsset::PathOf(std::string_view name) {
    return Application::dataPath() / "settings" / (std::string(name) + ".json");
}

bool SettingsAsset::LoadRecord(std::string_view name, const StructInfo* info, void* out) {
    // Built before the checks because both messages below need it.
    const std::string display = SceneFile::DisplayName(Application::dataPath(), "settings", name);
    if (!info) {
        Log::Error(display + ": the settings record type is not registered");
        return false;
    }
    // Must come before PathOf, which joins the name into a path without checking it.
    if (!SceneFile::IsValidName(name)) {
        Log::Error(display + ": invalid settings asset name");
        return false;
    }
    return LoadFile(PathOf(name), display, *info, out);
}

bool SettingsAsset::LoadFile(const std::filesystem::path& file, const std::string& display,
                             const StructInfo& info, void* out) {
    Diagnostics diagnostics;
    const bool read = ReadFile(file, display, info, out, diagnostics);
    for (const FileError& error : diagnostics.errors()) Log::Error(error.ToString());
    return read;
}

bool SettingsAsset::ReadFile(const std::filesystem::path& file, const std::string& display,
                             const StructInfo& info, void* out, Diagnostics& diagnostics) {
    std::error_code ec;
    // The error_code overload doesn't throw; a failed lookup counts as absent.
    if (!std::filesystem::exists(file, ec)) return false;
    // The caller's diagnostics may already hold errors from other files, so success means that the
    // count didn't grow, not that it is zero.
    const std::size_t before = diagnostics.size();
    Json json;
    if (SceneFile::ReadJson(file, display, diagnostics, json)) {
        ValueReader reader(diagnostics, std::make_shared<const std::string>(display), RefPolicy::Forbidden,
                           -1);
        if (!json.is_object()) {
            // The empty path is the JSON pointer of the whole document.
            reader.Error("", std::string("expected an object of ") + info.name + " fields, got " +
                                 ValueReader::KindOf(json));
        } else {
            for (const auto& [key, value] : json.items()) {
                const FieldInfo* field = info.FindField(key);
                if (!field && key == "comment") continue;  // a field of that name wins
                const std::string path = ValueReader::Child("", key);
                if (!field) {
                    reader.Error(path, "unknown field \"" + key + "\" on " + info.name);
                    continue;
                }
                PendingValue pending;
                // Read has already reported the problem; the remaining fields still get their
                // turn.
                if (!reader.Read(value, field->type, path, pending)) continue;
                // Refs are refused above, so every value read is complete.
                if (!field->set(out, pending.plain)) reader.Error(path, info.name + " refused the value");
            }
        }
    }
    return diagnostics.size() == before;
}

}  // namespace gw
