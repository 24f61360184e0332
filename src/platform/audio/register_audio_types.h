#pragma once

namespace gw {

/// Registers AudioSource and AudioListener with their fields and the methods scene events call.
/// Needs RegisterPlatformTypes first. Idempotent.
void RegisterAudioTypes();

}  // namespace gw
