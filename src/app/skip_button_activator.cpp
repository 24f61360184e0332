/*
 * Reads the "CutScene" flag before setting it, so the first viewing leaves the button untouched.
 */
#include "app/skip_button_activator.h"

#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"

namespace gw {

void SkipButtonActivator::Start() {
    if (Prefs::GetInt("CutScene") > 0 && skipButton) skipButton->SetActive(true);
    Prefs::SetInt("CutScene", 1);
}

}  // namespace gw
