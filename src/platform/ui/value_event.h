#pragma once

#include "platform/reflect/action_list.h"
#include "platform/reflect/value.h"

namespace gw {

/// Runs a value event (a toggle's, slider's or dropdown's onValueChanged). A binding whose method
/// takes an argument of the value's own kind (bool, float or int) receives the new value; the arg
/// written with it in the scene file is a placeholder then. Other bindings run with their own arg.
/// The listeners added in code run after the bindings (they read the control for the value).
void InvokeValueEvent(const ActionList& event, const Value& value);

}  // namespace gw
