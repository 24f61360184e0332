#pragma once

namespace gw {

/// Registers the advertisement and rating shell's types (the engine's types first).
void RegisterShellTypes();

}  // namespace gw
