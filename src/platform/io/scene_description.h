#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"
#include "platform/reflect/value.h"

namespace gw {

struct FieldInfo;
struct TypeInfo;

/// A reference written in a file: an object path, resolved once every object of the file exists.
struct RefDesc {
    std::string path;  ///< as written: "/Canvas/PauseScreen", "Arm/Bucket", "..", "."
    /// The target object must carry a component of this type (or a derived one); null = any object.
    const TypeInfo* requiredComponent = nullptr;
    /// The value is that component itself rather than the object ({"ref": ..., "component": T}).
    bool pointsToComponent = false;
    /// How many levels a relative path may climb above the carrying object before it leaves the
    /// prefab it was written in; -1 = no limit (scene files).
    int maxUp = -1;
    std::shared_ptr<const std::string> file;
    std::string jsonPath;

    // Filled in by resolution: index of the target in SceneDescription::objects and of the
    // component in its list.
    int target = -1;
    int component = -1;
};

/// A field value as read from a file, with its references still open. Values without references
/// are complete `Plain` values.
struct PendingValue {
    enum class Shape : unsigned char { Plain, Ref, Array, Record };
    Shape shape = Shape::Plain;
    Value plain;                      ///< Plain
    RefDesc ref;                      ///< Ref (held by value: each prefab instance resolves its own)
    std::vector<PendingValue> items;  ///< Array elements, Record field values
    std::vector<std::string> names;   ///< Record field names
};

/// One field set by a file.
struct FieldDesc {
    const FieldInfo* field = nullptr;
    PendingValue value;
    std::shared_ptr<const std::string> file;
    std::string jsonPath;
};

/// One component of an object.
struct ComponentDesc {
    const TypeInfo* type = nullptr;
    /// The "enabled" flag, for behaviour types without a registered "enabled" property.
    std::optional<bool> enabled;
    std::vector<FieldDesc> fields;
    std::shared_ptr<const std::string> file;
    std::string jsonPath;
};

/// One object of a file, with prefab instances already expanded.
struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{};
    Vector3 eulerAngles{};  ///< degrees
    Vector3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    /// While parsing only; SceneDescription keeps the objects flat.
    std::vector<ObjectDesc> children;
    std::shared_ptr<const std::string> file;
    std::string jsonPath;
    /// A prefab instance that could not be expanded (unknown prefab, cycle): paths into it are not
    /// reported again.
    bool broken = false;
};

/// A checked scene or prefab: every object in pre-order (children empty), each with the index of
/// its parent (-1 for a root), every reference resolved to an index.
struct SceneDescription {
    std::string name;
    std::vector<ObjectDesc> objects;
    std::vector<int> parents;
};

}  // namespace gw
