#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace gw {

class Object;

/// A reference to an object or component inside a Value (null allowed).
struct ObjectRef {
    Object* object = nullptr;
    bool operator==(const ObjectRef&) const = default;
};

struct Value;
using ValueArray = std::vector<Value>;
/// Named fields of a plain record, in declaration order.
using ValueRecord = std::vector<std::pair<std::string, Value>>;

/// A field or argument value as the registry, the scene files and the scripts see it. Enums are
/// held as their integer value.
struct Value {
    std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, ObjectRef,
                 ValueArray, ValueRecord>
        data;

    Value() = default;
    Value(bool v) : data(v) {}                      // NOLINT(google-explicit-constructor)
    Value(int v) : data(v) {}                       // NOLINT(google-explicit-constructor)
    Value(float v) : data(v) {}                     // NOLINT(google-explicit-constructor)
    Value(std::string v) : data(std::move(v)) {}    // NOLINT(google-explicit-constructor)
    Value(const char* v) : data(std::string(v)) {}  // NOLINT(google-explicit-constructor)
    Value(Vector2 v) : data(v) {}                   // NOLINT(google-explicit-constructor)
    Value(Vector3 v) : data(v) {}                   // NOLINT(google-explicit-constructor)
    Value(Color v) : data(v) {}                     // NOLINT(google-explicit-constructor)
    Value(ObjectRef v) : data(v) {}                 // NOLINT(google-explicit-constructor)
    Value(ValueArray v) : data(std::move(v)) {}     // NOLINT(google-explicit-constructor)
    Value(ValueRecord v) : data(std::move(v)) {}    // NOLINT(google-explicit-constructor)

    bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&data);
    }
    /// Numeric view of bool, int and float values (false otherwise).
    bool ToNumber(double& out) const;
    /// Short human-readable form, for logs and script messages.
    std::string ToString() const;

    bool operator==(const Value&) const = default;
};

}  // namespace gw
