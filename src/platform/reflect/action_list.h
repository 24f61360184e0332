#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/value.h"

namespace gw {

class GameObject;

/// One call bound in a scene file: a registered method of a component on a target object, with an
/// optional argument ({"target": path, "component": Type, "method": Name, "arg": value}).
struct ActionBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value arg;  ///< none, bool, int, float or string
};

/// What a button click or another UI event calls: the bindings from the scene file, then the
/// listeners added in code.
class ActionList {
public:
    std::vector<ActionBinding> bindings;

    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Runs every binding whose target still exists (a missing component or method is logged) and
    /// every listener, in order.
    void Invoke() const;
    /// The same for a control's changed value: bound methods taking that kind of value (bool, int,
    /// float, string) get the value instead of their bound argument.
    void InvokeWith(const Value& value) const;
    bool empty() const { return bindings.empty() && m_listeners.empty(); }

private:
    void Call(const Value* value) const;

    std::vector<std::function<void()>> m_listeners;
};

}  // namespace gw
