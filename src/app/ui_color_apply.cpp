/*
 * Pulls the theme from the settings store each frame and pushes it onto whichever widgets share
 * the object, so a changed theme shows without any notification. The fetched colours sit in the
 * fields, which the setters read, so fetching has to come first.
 */
#include "app/ui_color_apply.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

void UI_ColorApply::Update() {
    MainColor = GetColorWithPrefix("MainColor");
    SecondaryColor = GetColorWithPrefix("SecondaryColor");
    TextColor = GetColorWithPrefix("TextColor");
    SecondaryTextColor = GetColorWithPrefix("SecondaryTextColor");
    // A button takes precedence: an image on the same object is then left alone. Text is handled
    // separately and can accompany either.
    if (GetComponent<Button>())
        SetButtonColor();
    else if (GetComponent<Image>())
        SetImageColor();
    if (GetComponent<Text>()) SetTextColor();
}

Color UI_ColorApply::GetColorWithPrefix(std::string_view prefix) {
    // The channel letter is appended to the prefix, giving keys such as "MainColorR";
    // UI_ColorSelector writes the same keys, so both must change together.
    const std::string p(prefix);
    return {Prefs::GetFloat(p + "R"), Prefs::GetFloat(p + "G"), Prefs::GetFloat(p + "B"),
            Prefs::GetFloat(p + "A")};
}

void UI_ColorApply::SetButtonColor() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    const bool main = Type == ContentType::Main;
    const Color normal = main ? MainColor : SecondaryColor;
    button->normalColor = normal;
    button->highlightedColor = normal;
    button->pressedColor = main ? SecondaryColor : MainColor;
}

void UI_ColorApply::SetImageColor() {
    auto* image = GetComponent<Image>();
    if (!image) return;
    const Color c = Type == ContentType::Main ? MainColor : SecondaryColor;
    image->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
    auto* text = GetComponent<Text>();
    if (!text) return;
    const Color c = Type == ContentType::Main ? TextColor : SecondaryTextColor;
    text->color = Inverted ? Inverse(c) : c;
}

Color UI_ColorApply::Inverse(const Color& color) {
    // Alpha is kept, so inverting does not alter transparency: (0.2, 0.5, 1, 0.8) becomes (0.8,
    // 0.5, 0, 0.8).
    return {1.0f - color.r, 1.0f - color.g, 1.0f - color.b, color.a};
}

}  // namespace gw
