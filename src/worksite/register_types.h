#pragma once

namespace gw {

/// Registers the work-site machines' tool types (the leveler/ripper control) and their rigs
/// (hydraulic cylinders, track scrollers), after the engine's.
/// Idempotent.
void RegisterWorksiteToolTypes();

}  // namespace gw
