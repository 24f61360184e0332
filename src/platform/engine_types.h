#pragma once

namespace gw {

/// Registers every engine type scene files may name: the core types, UI, input widgets, physics,
/// terrain, rendering and audio. Idempotent; the game's own types come on top of these.
void RegisterEngineTypes();

}  // namespace gw
