#pragma once

namespace gw {

/// Registers the training scene's controller, level timer, typewriter, intro and flash overlay
/// types. Idempotent; registers the engine's types first.
void RegisterTrainingTypes();

}  // namespace gw
