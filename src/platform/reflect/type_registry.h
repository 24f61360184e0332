#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/layer_mask.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/value.h"

namespace gw {

class Component;
class GameObject;
class Routine;
struct TypeInfo;
struct StructInfo;

/// What kind of value a field holds.
/// LayerMask: an int bit mask in the Value; scene files may also give it as a list of layer names
/// and numbers.
// clang-format off
enum class ValueKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, Ref, Array, Struct, Any,
                       LayerMask };
// clang-format on

/// The full type of a field: its kind, and for refs the target type, for enums the value names,
/// for arrays the element type, for records the record type.
struct FieldType {
    FieldType(ValueKind k = ValueKind::Int) : kind(k) {}  // NOLINT(google-explicit-constructor)

    ValueKind kind = ValueKind::Int;
    /// Refs: the target type; typeid(GameObject), typeid(Transform) or a component type.
    std::type_index refType = typeid(void);
    /// Enums: names of the values 0, 1, 2...; may be empty (then only numbers are accepted).
    std::vector<std::string> enumNames;
    /// Arrays: the element type.
    std::shared_ptr<const FieldType> element;
    /// Records: the record type.
    std::type_index structType = typeid(void);

    /// Readable name: "int", "float", "Ref<Button>", "array of string"...
    std::string Describe() const;
    /// True when values of this type can hold a ref (directly, in arrays or in records).
    bool ContainsRefs() const;
};

/// One registered field. Accessors take the address of the owning component or record.
struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<Value(const void*)> get;
    /// False when the value does not fit (wrong kind, a ref to an object of the wrong type).
    std::function<bool(void*, const Value&)> set;
    /// Copies the field from one instance to another of the same type.
    std::function<void(void*, const void*)> copy;
};

/// Argument kind of a method callable by name.
enum class ArgKind { None, Bool, Int, Float, String };

/// One method callable by name (buttons, scheduled calls, messages, scripts).
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Calls the method; the argument is converted to the method's kind (numbers and bools
    /// convert among themselves). False when the argument cannot be converted.
    std::function<bool(Component*, const Value&)> invoke;
};

/// A plain record type used as a field (array entries such as products or tutorial steps).
struct StructInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view name) const;
};

/// A registered component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    /// Adds a fresh instance to an object (null for abstract types).
    std::function<Component*(GameObject&)> add;
    std::function<bool(const Component*)> isInstance;
    /// Own and inherited fields, base fields first.
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;
};

template <class T>
struct FieldTraits;

/// The registry of component and record types. Registration happens explicitly at start-up
/// (each layer has its registration function); lookups are by name or by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    class Builder;
    template <class S>
    class StructBuilder;

    /// Registers component type T under `name`; fields and methods are added on the builder.
    template <class T>
    Builder<T> Component(std::string name);
    /// Registers a plain record type used in fields.
    template <class S>
    StructBuilder<S> Struct(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    const StructInfo* FindStruct(std::type_index type) const;
    const StructInfo* FindStruct(std::string_view name) const;
    /// Readable name of a ref target type (registered name, "GameObject" or "Transform").
    std::string NameOf(std::type_index type) const;
    /// Every registered component type, in registration order.
    const std::vector<const TypeInfo*>& All() const { return m_order; }

private:
    TypeInfo& AddType(std::string name, std::type_index type);
    StructInfo& AddStruct(std::string name, std::type_index type);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::vector<const TypeInfo*> m_order;
    std::unordered_map<std::type_index, std::unique_ptr<StructInfo>> m_structs;
    std::unordered_map<std::string, StructInfo*> m_structsByName;
};

namespace reflect_detail {

/// Resolves an object or component to the T a Ref<T> wants: the component itself, or the first T
/// on the same object. Null when there is none.
Object* ResolveRefTarget(Object* object, std::type_index wanted,
                         const std::function<bool(Object*)>& isWanted);
bool ToArg(const Value& in, ArgKind kind, Value& out);
void StartRoutineByName(Component* owner, Routine&& routine);

template <class C, class M>
FieldInfo MemberField(std::string name, M C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldTraits<M>::Type();
    f.get = [member](const void* obj) { return FieldTraits<M>::Get(static_cast<const C*>(obj)->*member); };
    f.set = [member](void* obj, const Value& v) {
        return FieldTraits<M>::Set(static_cast<C*>(obj)->*member, v);
    };
    f.copy = [member](void* dst, const void* src) {
        static_cast<C*>(dst)->*member = static_cast<const C*>(src)->*member;
    };
    return f;
}

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        static_assert(sizeof(A) == 0,
                      "methods callable by name take no argument or one bool/int/float/string");
}

template <class A>
std::decay_t<A> ArgFrom(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string_view>)
        return std::string_view(*v.As<std::string>());
    else
        return *v.As<D>();
}

template <class C, class R>
void CallAndKeep(C* self, R (C::*method)()) {
    if constexpr (std::is_same_v<R, Routine>)
        StartRoutineByName(self, (self->*method)());
    else
        (self->*method)();
}

}  // namespace reflect_detail

/// Field traits: how a C++ member type maps to a Value.
template <>
struct FieldTraits<bool> {
    static FieldType Type() { return {ValueKind::Bool}; }
    static Value Get(bool v) { return v; }
    static bool Set(bool& m, const Value& v);
};
template <>
struct FieldTraits<int> {
    static FieldType Type() { return {ValueKind::Int}; }
    static Value Get(int v) { return v; }
    static bool Set(int& m, const Value& v);
};
template <>
struct FieldTraits<LayerMask> {
    static FieldType Type() { return {ValueKind::LayerMask}; }
    static Value Get(LayerMask v) { return v.value; }
    static bool Set(LayerMask& m, const Value& v) { return FieldTraits<int>::Set(m.value, v); }
};
template <>
struct FieldTraits<float> {
    static FieldType Type() { return {ValueKind::Float}; }
    static Value Get(float v) { return v; }
    static bool Set(float& m, const Value& v);
};
template <>
struct FieldTraits<std::string> {
    static FieldType Type() { return {ValueKind::String}; }
    static Value Get(const std::string& v) { return v; }
    static bool Set(std::string& m, const Value& v);
};
template <>
struct FieldTraits<Vector2> {
    static FieldType Type() { return {ValueKind::Vector2}; }
    static Value Get(Vector2 v) { return v; }
    static bool Set(Vector2& m, const Value& v);
};
template <>
struct FieldTraits<Vector3> {
    static FieldType Type() { return {ValueKind::Vector3}; }
    static Value Get(Vector3 v) { return v; }
    static bool Set(Vector3& m, const Value& v);
};
template <>
struct FieldTraits<Color> {
    static FieldType Type() { return {ValueKind::Color}; }
    static Value Get(Color v) { return v; }
    static bool Set(Color& m, const Value& v);
};

/// A free scalar (an event binding's argument): none, bool, int, float or string.
template <>
struct FieldTraits<Value> {
    static FieldType Type() { return {ValueKind::Any}; }
    static Value Get(const Value& v) { return v; }
    static bool Set(Value& m, const Value& v);
};

/// Names of an enum's values, for scene files and scripts; specialise to give them.
template <class E>
struct EnumNames {
    static std::vector<std::string> Get() { return {}; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType Type() {
        FieldType t{ValueKind::Enum};
        t.enumNames = EnumNames<E>::Get();
        return t;
    }
    static Value Get(E v) { return static_cast<int>(v); }
    static bool Set(E& m, const Value& v) {
        int i = 0;
        if (!FieldTraits<int>::Set(i, v)) return false;
        m = static_cast<E>(i);
        return true;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldType Type() {
        FieldType t{ValueKind::Ref};
        t.refType = typeid(T);
        return t;
    }
    static Value Get(const Ref<T>& r) { return ObjectRef{r.Get()}; }
    static bool Set(Ref<T>& m, const Value& v) {
        const ObjectRef* ref = v.As<ObjectRef>();
        if (!ref) return false;
        if (!ref->object) {
            m.Reset();
            return true;
        }
        Object* target = reflect_detail::ResolveRefTarget(
            ref->object, typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
        if (!target) return false;
        m = Ref<T>(dynamic_cast<T*>(target));
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType Type() {
        FieldType t{ValueKind::Array};
        t.element = std::make_shared<FieldType>(FieldTraits<E>::Type());
        return t;
    }
    static Value Get(const std::vector<E>& items) {
        ValueArray out;
        out.reserve(items.size());
        for (const E& item : items) out.push_back(FieldTraits<E>::Get(item));
        return out;
    }
    static bool Set(std::vector<E>& m, const Value& v) {
        const ValueArray* items = v.As<ValueArray>();
        if (!items) return false;
        std::vector<E> result(items->size());
        for (std::size_t i = 0; i < items->size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                if (!FieldTraits<bool>::Set(b, (*items)[i])) return false;
                result[i] = b;
            } else {
                if (!FieldTraits<E>::Set(result[i], (*items)[i])) return false;
            }
        }
        m = std::move(result);
        return true;
    }
};

namespace reflect_detail {
template <class S>
struct IsTemplatedField : std::false_type {};
template <class T>
struct IsTemplatedField<Ref<T>> : std::true_type {};
template <class E>
struct IsTemplatedField<std::vector<E>> : std::true_type {};
}  // namespace reflect_detail

/// Records: any other class type registered with TypeRegistry::Struct.
template <class S>
requires(std::is_class_v<S> && !reflect_detail::IsTemplatedField<S>::value) struct FieldTraits<S> {
    static FieldType Type() {
        FieldType t{ValueKind::Struct};
        t.structType = typeid(S);
        return t;
    }
    static Value Get(const S& s) {
        ValueRecord out;
        if (const StructInfo* info = TypeRegistry::Get().FindStruct(typeid(S))) {
            for (const FieldInfo& f : info->fields) out.emplace_back(f.name, f.get(&s));
        }
        return out;
    }
    static bool Set(S& m, const Value& v) {
        const ValueRecord* rec = v.As<ValueRecord>();
        const StructInfo* info = TypeRegistry::Get().FindStruct(typeid(S));
        if (!rec || !info) return false;
        for (const auto& [name, fieldValue] : *rec) {
            const FieldInfo* f = info->FindField(name);
            if (!f || !f->set(&m, fieldValue)) return false;
        }
        return true;
    }
};

/// Event bindings read as an array of ActionBinding records.
template <>
struct FieldTraits<ActionList> {
    static FieldType Type();
    static Value Get(const ActionList& list);
    static bool Set(ActionList& m, const Value& v);
};

template <class T>
class TypeRegistry::Builder {
public:
    explicit Builder(TypeInfo& info) : m_info(info) {}

    /// Takes over the fields and methods of an already registered base type (a behaviour type
    /// starts from Behaviour's without asking).
    template <class B>
    Builder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (const TypeInfo* base = TypeRegistry::Get().Find<B>()) Inherit(*base);
        return *this;
    }

    /// Base fields go first, skipping the ones already there.
    void Inherit(const TypeInfo& base) {
        m_info.base = &base;
        std::vector<FieldInfo> fields;
        for (const FieldInfo& f : base.fields) {
            if (!m_info.FindField(f.name)) fields.push_back(f);
        }
        m_info.fields.insert(m_info.fields.begin(), fields.begin(), fields.end());
        for (const auto& [name, method] : base.methods) m_info.methods.emplace(name, method);
    }

    template <class C, class M>
    Builder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        m_info.fields.push_back(reflect_detail::MemberField<C, M>(std::move(name), member));
        return *this;
    }

    /// A field read and written through accessors (for state whose change has effects).
    template <class M>
    Builder& Property(std::string name, std::function<M(const T&)> getter,
                      std::function<void(T&, M)> setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<M>::Type();
        f.get = [getter](const void* obj) {
            return FieldTraits<M>::Get(getter(*static_cast<const T*>(obj)));
        };
        f.set = [setter](void* obj, const Value& v) {
            M m{};
            if (!FieldTraits<M>::Set(m, v)) return false;
            setter(*static_cast<T*>(obj), m);
            return true;
        };
        f.copy = [getter, setter](void* dst, const void* src) {
            setter(*static_cast<T*>(dst), getter(*static_cast<const T*>(src)));
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A method with no argument (a returned Routine is started on the component).
    template <class C, class R>
    Builder& Method(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = name;
        m.invoke = [method](gw::Component* self, const Value&) {
            reflect_detail::CallAndKeep<C, R>(static_cast<C*>(static_cast<T*>(self)), method);
            return true;
        };
        m_info.methods[name] = std::move(m);
        return *this;
    }

    /// A method with one bool, int, float or string argument.
    template <class C, class R, class A>
    Builder& Method(std::string name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = name;
        m.arg = reflect_detail::ArgKindOf<A>();
        m.invoke = [method, kind = m.arg](gw::Component* self, const Value& arg) {
            Value converted;
            if (!reflect_detail::ToArg(arg, kind, converted)) return false;
            C* c = static_cast<C*>(static_cast<T*>(self));
            if constexpr (std::is_same_v<R, Routine>) {
                reflect_detail::StartRoutineByName(self, (c->*method)(reflect_detail::ArgFrom<A>(converted)));
            } else {
                (c->*method)(reflect_detail::ArgFrom<A>(converted));
            }
            return true;
        };
        m_info.methods[name] = std::move(m);
        return *this;
    }

private:
    TypeInfo& m_info;
};

template <class S>
class TypeRegistry::StructBuilder {
public:
    explicit StructBuilder(StructInfo& info) : m_info(info) {}
    template <class M>
    StructBuilder& Field(std::string name, M S::*member) {
        m_info.fields.push_back(reflect_detail::MemberField<S, M>(std::move(name), member));
        return *this;
    }

private:
    StructInfo& m_info;
};

template <class T>
TypeRegistry::Builder<T> TypeRegistry::Component(std::string name) {
    TypeInfo& info = AddType(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T>) {
        info.add = [](GameObject& go) -> gw::Component* { return go.template AddComponent<T>(); };
    }
    info.isInstance = [](const gw::Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    Builder<T> builder(info);
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) {
        if (const TypeInfo* behaviour = Find<Behaviour>()) builder.Inherit(*behaviour);
    }
    return builder;
}

template <class S>
TypeRegistry::StructBuilder<S> TypeRegistry::Struct(std::string name) {
    static_assert(std::is_default_constructible_v<S> && std::is_copy_assignable_v<S>);
    return StructBuilder<S>(AddStruct(std::move(name), typeid(S)));
}

/// Registers the engine's own component types (Transform, Behaviour...). Idempotent.
void RegisterPlatformTypes();

}  // namespace gw
