#pragma once

namespace gw {

/// Registers Terrain and TerrainCollider (and the physics types they build on). Idempotent; needs
/// RegisterPlatformTypes first.
void RegisterTerrainTypes();

}  // namespace gw
