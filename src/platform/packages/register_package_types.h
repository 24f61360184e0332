#pragma once

namespace gw {

/// Registers the package stand-ins: the car controller and its driving controls, follow cameras
/// and per-machine camera settings, the smooth-follow camera, camera shake, tweens and the walking
/// character. Idempotent.
void RegisterPackageTypes();

}  // namespace gw
