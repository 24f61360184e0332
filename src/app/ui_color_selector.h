#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// The four colours of a theme.
struct UI_ColorBlock {
    Color MainColor = Color::white();
    Color SecondaryColor = Color::gray();
    Color TextColor = Color::black();
    Color SecondaryTextColor = Color::white();
};

/// The theme source: every frame it stores its colour block in the settings store, where every
/// UI_ColorApply reads it. One selector is live at a time.
class UI_ColorSelector : public Behaviour {
public:
    UI_ColorBlock SelectedColorBlock;

    void Update() override;
    /// Stores `color` under prefix + "R", "G", "B", "A", one float each.
    static void SetColorWithPrefix(std::string_view prefix, const Color& color);
    /// Does nothing: the colours are stored every frame.
    void SetColor() {}
};

}  // namespace gw
