#pragma once

namespace gw {

/// Registers the presentation effects' component types (shake, spin, to-and-fro, pulse, sky
/// rotation, repeated fades, the screenshot tool), after the engine's and the app's types they
/// build on. Idempotent.
void RegisterWorksiteEffectTypes();

}  // namespace gw
