#pragma once

namespace gw {

/// Registers the camera component types: the drag orbit camera and its per-machine distance, the
/// spherical aim camera and the free-look camera. Idempotent; registers the engine's types first.
void RegisterWorksiteCameraTypes();

}  // namespace gw
