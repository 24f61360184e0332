#pragma once

namespace gw {

/// Registers every engine type scene files may name: the core types, UI, input widgets, physics,
/// terrain, rendering and audio. Idempotent; the game's own types come on top of these.
void RegisterEngineTypes();

/// Adds the script commands and conditions that need the engine's higher layers (UI clicks and
/// text, the on-screen joystick, driving). Call at start-up, before scripts are read.
void RegisterEngineScriptCommands();

}  // namespace gw
