#pragma once

namespace gw {

/// Registers the driving aids (SteeringWheelRotation, TruckBackHandler), and the engine's types
/// first. Idempotent.
void RegisterDrivingAidTypes();

}  // namespace gw
