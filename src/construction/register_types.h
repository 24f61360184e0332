#pragma once

namespace gw {

/// Registers the construction mode's component types (and the engine's first). Idempotent.
void RegisterConstructionTypes();

}  // namespace gw
