#pragma once

namespace gw {

/// Registers the work-site machines' tool types (the leveler/ripper control), their rigs
/// (hydraulic cylinders, track scrollers) and the showroom, after the engine's.
/// Idempotent.
void RegisterWorksiteToolTypes();

}  // namespace gw
