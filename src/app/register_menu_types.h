#pragma once

namespace gw {

/// Registers the main menu's and the settings' component types (and the shell's utility
/// components). Called by RegisterAppTypes.
void RegisterMenuTypes();

}  // namespace gw
