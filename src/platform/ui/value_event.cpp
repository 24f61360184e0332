/*
 * Calls an event's scene bindings by name lookup, then its code listeners, and swaps in the new
 * value where the kinds match. A binding that fails is logged and the rest still run.
 */
#include "platform/ui/value_event.h"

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

void InvokeValueEvent(const ActionList& event, const Value& value) {
    // Copies: a call may change the event (a control that rewires itself).
    ActionList listeners = event;
    // Emptied so that the Invoke at the end runs the code listeners alone, not the bindings a
    // second time.
    listeners.bindings.clear();
    const std::vector<ActionBinding> calls = event.bindings;
    const ArgKind kind = KindOf(value);
    for (const ActionBinding& call : calls) {
        GameObject* target = call.target.Get();
        if (!target) continue;
        const TypeInfo* type = TypeRegistry::Get().Find(call.component);
        Component* component = type ? target->GetComponent(*type) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!component || !method) {
            Log::Error(target->Path() + ": bound call " + call.component + "." + call.method +
                       " has no receiver");
            continue;
        }
        // A bool event gives its value to a method that takes a bool; for a method that takes an
        // int, the binding's own `arg` goes in.
        const Value& arg = method->arg != ArgKind::None && method->arg == kind ? value : call.arg;
        if (!method->invoke(component, arg)) {
            Log::Error(target->Path() + ": bound call " + call.component + "." + call.method +
                       " cannot take the argument " + arg.ToString());
        }
    }
    listeners.Invoke();
}

}  // namespace gw
