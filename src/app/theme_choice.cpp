/*
 * Restores the stored theme at start and switches themes on request, both through Choose.
 */
#include "app/theme_choice.h"

#include "app/ui_color_apply.h"
#include "app/ui_color_selector.h"
#include "platform/store/settings_store.h"

namespace gw {

void ThemeChoice::Start() {
    int chosen = 0;
    if (Prefs::HasKey("MainColorR")) {
        const Color stored = UI_ColorApply::GetColorWithPrefix("MainColor");
        for (std::size_t i = 0; i < Themes.size(); ++i) {
            // The loop runs on after a match, so of several themes with the same main colour the
            // last wins; with no match, index 0 stays.
            if (Themes[i] && Themes[i]->SelectedColorBlock.MainColor == stored) chosen = static_cast<int>(i);
        }
    }
    Choose(chosen);
}

void ThemeChoice::Choose(int index) {
    // A null entry is refused too, before Selected or any theme changes.
    if (index < 0 || index >= static_cast<int>(Themes.size()) || !Themes[index]) return;
    Selected = index;
    for (std::size_t i = 0; i < Themes.size(); ++i) {
        if (Themes[i]) Themes[i]->SetEnabled(static_cast<int>(i) == index);
    }
    // Stored at once, so elements and the store agree from this frame on.
    Themes[index]->Update();
}

}  // namespace gw
