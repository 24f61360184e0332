#pragma once

namespace gw {

/// Script commands and conditions that work through the UI: `click`, `axis`, `text`,
/// `interactable`. Replaces their "not available yet" placeholders.
void RegisterUiScriptCommands();

}  // namespace gw
