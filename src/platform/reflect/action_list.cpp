#include "platform/reflect/action_list.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace gw {

void ActionList::Invoke() const {
    // Copies: a call may change this list (a button that rewires itself).
    std::vector<ActionBinding> calls = bindings;
    std::vector<std::function<void()>> listeners = m_listeners;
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
        if (!method->invoke(component, call.arg)) {
            Log::Error(target->Path() + ": bound call " + call.component + "." + call.method +
                       " cannot take the argument " + call.arg.ToString());
        }
    }
    for (const auto& listener : listeners) listener();
}

}  // namespace gw
