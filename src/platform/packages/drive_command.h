#pragma once

namespace gw {

/// The `drive PATH to X Z [within R] [timeout S]` script command: an autopilot that steers a
/// machine (its CarController) or the walking character (its WalkingCharacter) to a point on the
/// ground through the player's own controls — the machine's gamepad axes (or its keys), the
/// character's joystick (or its keys) — going round what stands in the way. Replaces the
/// placeholder; call at start-up, before scripts are read.
void RegisterDriveCommand();

}  // namespace gw
