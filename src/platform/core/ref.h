#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace gw {

/// A checked weak handle to an object or component. Reads null once its target is destroyed, so
/// a destroyed object counts as none everywhere and no dangling pointer can be reached.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : m_ptr(target), m_token(target ? target->Token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : m_ptr(other.Get()), m_token(m_ptr ? m_ptr->Token() : nullptr) {}

    /// The target, or null when unset or destroyed.
    T* Get() const { return m_token && m_token->object ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)

    void Reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<ObjectToken> m_token;
};

}  // namespace gw
