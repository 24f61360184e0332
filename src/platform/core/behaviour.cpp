/*
 * Passes a behaviour's requests on: enabling to the engine, delayed calls to its scheduler,
 * routines to its routine list and messages to the game object. Calls and routines are registered
 * with `this` as owner, which lets them be cancelled or stopped together. Only StartRoutine checks
 * the behaviour's state before passing anything on.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"

namespace gw {

void Behaviour::SetEnabled(bool enabled) {
    Engine::Get().SetEnabled(this, enabled);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    Engine::Get().scheduler().Invoke(this, method, delay, 0.0f, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    Engine::Get().scheduler().Invoke(this, method, firstDelay, period, true);
}

void Behaviour::CancelInvoke() {
    Engine::Get().scheduler().Cancel(this);
}

void Behaviour::CancelInvoke(std::string_view method) {
    Engine::Get().scheduler().Cancel(this, method);
}

bool Behaviour::IsInvoking() const {
    return Engine::Get().scheduler().IsInvoking(this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::Get().scheduler().IsInvoking(this, method);
}

RoutineId Behaviour::StartRoutine(Routine&& routine) {
    if (!routine.valid()) return 0;
    if (!m_live) {
        Log::Warning(gameObject()->Path() + ": a routine cannot start while " + TypeName() +
                     " is disabled or its object is inactive");
        // The caller has handed the routine over, so it is moved into a local that ends with this
        // return.
        Routine discarded = std::move(routine);
        return 0;
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    // Only the id is passed on, so the engine is not told which behaviour asks.
    Engine::Get().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    Engine::Get().routines().StopAll(this);
}

void Behaviour::SendMessage(std::string_view method, const Value& arg) const {
    gameObject()->SendMessage(method, arg);
}

}  // namespace gw
