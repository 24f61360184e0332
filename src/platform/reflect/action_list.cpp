/*
 * Runs the calls bound to an event: first the bindings, resolved by name through the type registry
 * at each call, then the listener functions. Invoke and InvokeWith share one path and differ only
 * in whether an event value is passed along. A binding that fails is logged and does not stop the
 * rest.
 */
#include "platform/reflect/action_list.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

ArgKind KindOf(const Value& value) {
    if (value.Is<bool>()) return ArgKind::Bool;
    if (value.Is<int>()) return ArgKind::Int;
    if (value.Is<float>()) return ArgKind::Float;
    if (value.Is<std::string>()) return ArgKind::String;
    return ArgKind::None;
}

}  // namespace

void ActionList::Invoke() const { Call(nullptr); }

void ActionList::InvokeWith(const Value& value) const { Call(&value); }

void ActionList::Call(const Value* value) const {
    // Copies: a call may change this list (a button that rewires itself).
    std::vector<ActionBinding> calls = bindings;
    std::vector<std::function<void()>> listeners = m_listeners;
    for (const ActionBinding& call : calls) {
        GameObject* target = call.target.Get();
        // A target that is gone is skipped silently, while a live one without the component or
        // method is logged below.
        if (!target) continue;
        const TypeInfo* type = TypeRegistry::Get().Find(call.component);
        Component* component = type ? target->GetComponent(*type) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!component || !method) {
            Log::Error(target->Path() + ": bound call " + call.component + "." + call.method +
                       " has no receiver");
            continue;
        }
        // A method that takes the event's kind of value gets the value; others their bound argument.
        bool takesValue = value && method->arg != ArgKind::None && method->arg == KindOf(*value);
        const Value& arg = takesValue ? *value : call.arg;
        if (!method->invoke(component, arg)) {
            Log::Error(target->Path() + ": bound call " + call.component + "." + call.method +
                       " cannot take the argument " + arg.ToString());
        }
    }
    // Running from the copy, a listener removed during this call still runs, and one added waits
    // for the next.
    for (const auto& listener : listeners) listener();
}

}  // namespace gw
