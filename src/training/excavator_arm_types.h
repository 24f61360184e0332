#pragma once

namespace gw {

/// Registers the excavator arm controls (ExcavatorControlls, ExcavatorControllsDigging), and the
/// engine's types first. Idempotent.
void RegisterExcavatorArmTypes();

}  // namespace gw
