#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/io/diagnostics.h"
#include "platform/io/scene_description.h"

namespace gw {

struct FieldType;
struct TypeInfo;

/// JSON as the data files are read: objects keep the order of the file.
using Json = nlohmann::ordered_json;

/// Where references may appear in the file being read.
enum class RefPolicy {
    Forbidden,     ///< settings assets
    RelativeOnly,  ///< prefab files: paths relative to the carrying object
    Any,           ///< scene files: absolute ("/A/B") or relative paths
};

/// Reads JSON values into field values of a registered field type, reporting every mismatch with
/// the file and the JSON path. Never throws.
class ValueReader {
public:
    ValueReader(Diagnostics& diagnostics, std::shared_ptr<const std::string> file, RefPolicy refs, int maxUp)
        : m_diagnostics(diagnostics), m_file(std::move(file)), m_refs(refs), m_maxUp(maxUp) {}

    /// Reads `json` as a value of `type` into `out`. False (errors reported) when it does not fit.
    bool Read(const Json& json, const FieldType& type, const std::string& jsonPath, PendingValue& out) const;

    /// Reports an error at `jsonPath` of this reader's file.
    void Error(const std::string& jsonPath, std::string message) const;

    /// `path` + "/" + `key` as a JSON pointer ('~' and '/' escaped).
    static std::string Child(const std::string& path, std::string_view key);
    static std::string Child(const std::string& path, std::size_t index);
    /// Short form of a JSON value for messages: scalars as written, containers by kind and size.
    static std::string Shown(const Json& json);
    /// "null", "bool", "integer", "number", "string", "array" or "object".
    static const char* KindOf(const Json& json);
    /// Reads an integral JSON number into an int (false for floats and out-of-range values).
    static bool ToInt(const Json& json, int& out);
    /// Reads a JSON array of exactly `count` numbers.
    static bool ToFloats(const Json& json, std::size_t count, float* out);
    /// Event-binding fields: arrays of ActionBinding records.
    static bool IsBindingList(const FieldType& type);
    /// One layer as a scene file gives it: a number 0..31 or a layer's name. False with `error` set.
    static bool ReadLayer(const Json& json, int& out, std::string& error);
    /// Readable name of a ref target type.
    static std::string TargetName(const FieldType& type);

private:
    bool ReadRef(const Json& json, const FieldType& type, const std::string& jsonPath,
                 PendingValue& out) const;
    bool ReadBindings(const Json& json, const std::string& jsonPath, PendingValue& out) const;
    bool ReadBinding(const Json& json, const std::string& jsonPath, PendingValue& out) const;
    bool ReadColor(const Json& json, const std::string& jsonPath, Color& out) const;
    bool ReadEnum(const Json& json, const FieldType& type, const std::string& jsonPath, int& out) const;
    bool ReadLayerMask(const Json& json, const std::string& jsonPath, int& out) const;
    bool MakeRef(std::string path, const std::string& jsonPath, RefDesc& out) const;
    bool Mismatch(const Json& json, const std::string& expected, const std::string& jsonPath) const;

    Diagnostics& m_diagnostics;
    std::shared_ptr<const std::string> m_file;
    RefPolicy m_refs;
    int m_maxUp;
};

}  // namespace gw
