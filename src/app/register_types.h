#pragma once

namespace gw {

/// Registers the component types of the app flow (scene flow, menus, selection, result screens).
void RegisterAppTypes();

}  // namespace gw
