#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/reflect/type_registry.h"

namespace gw {

class Diagnostics;

/// Settings assets: assets/settings/NAME.json, a JSON object of the fields of a record type
/// registered with TypeRegistry::Struct (values as in scene files, no object references; a
/// "comment" key is allowed). Fields the file leaves out keep their values.
class SettingsAsset {
public:
    /// Fills `out` from the asset NAME in Application::dataPath()/settings. An absent file leaves
    /// `out` as it is, silently. A malformed file or field is logged (file and JSON path) and the
    /// valid fields still apply. True when the file was there and every field was good.
    template <class S>
    static bool LoadInto(std::string_view name, S& out) {
        return LoadRecord(name, TypeRegistry::Get().FindStruct(typeid(S)), &out);
    }
    /// The asset NAME as an S: the built-in defaults (S{}) with what the file sets.
    template <class S>
    static S Load(std::string_view name) {
        S settings{};
        LoadInto(name, settings);
        return settings;
    }

    /// As LoadInto for a record of the registered type `info` at `out` (null info: logged error).
    static bool LoadRecord(std::string_view name, const StructInfo* info, void* out);
    /// Reads one file into a record; `display` names it in messages. False when absent (silently)
    /// or when any error was logged.
    static bool LoadFile(const std::filesystem::path& file, const std::string& display,
                         const StructInfo& info, void* out);
    /// As LoadFile, with the errors added to `diagnostics` instead of the log.
    static bool ReadFile(const std::filesystem::path& file, const std::string& display,
                         const StructInfo& info, void* out, Diagnostics& diagnostics);
    /// Where the asset NAME lives: Application::dataPath()/settings/NAME.json.
    static std::filesystem::path PathOf(std::string_view name);
};

}  // namespace gw
