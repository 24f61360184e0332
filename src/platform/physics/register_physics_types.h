#pragma once

namespace gw {

/// Registers Rigidbody, Collider and the collider types with their fields. Idempotent; needs
/// RegisterPlatformTypes first.
void RegisterPhysicsTypes();

}  // namespace gw
