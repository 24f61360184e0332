/*
 * Publishes the selected colour block to the settings store as sixteen floats, four per colour.
 * Because it rewrites them every frame, a value stored under these keys by other code lasts at
 * most until the next update.
 */
#include "app/ui_color_selector.h"

#include <string>

#include "platform/store/settings_store.h"

namespace gw {

void UI_ColorSelector::Update() {
    SetColorWithPrefix("MainColor", SelectedColorBlock.MainColor);
    SetColorWithPrefix("SecondaryColor", SelectedColorBlock.SecondaryColor);
    SetColorWithPrefix("TextColor", SelectedColorBlock.TextColor);
    SetColorWithPrefix("SecondaryTextColor", SelectedColorBlock.SecondaryTextColor);
}

void UI_ColorSelector::SetColorWithPrefix(std::string_view prefix, const Color& color) {
    const std::string p(prefix);
    Prefs::SetFloat(p + "R", color.r);
    Prefs::SetFloat(p + "G", color.g);
    Prefs::SetFloat(p + "B", color.b);
    Prefs::SetFloat(p + "A", color.a);
}

}  // namespace gw
