#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// Which pair of theme colours an element takes.
enum class ContentType { Main = 0, Secondary = 1 };

template <>
struct EnumNames<ContentType> {
    static std::vector<std::string> Get() { return {"Main", "Secondary"}; }
};

/// A theme colour user: every frame it reads the theme's four colours from the settings store
/// and colours the button, image and text on its own object with them.
class UI_ColorApply : public Behaviour {
public:
    ContentType Type = ContentType::Main;
    bool Inverted = false;  ///< images and texts take the inverse colour
    Color MainColor;
    Color SecondaryColor;
    Color TextColor;
    Color SecondaryTextColor;

    void Update() override;
    /// The colour stored under prefix + "R", "G", "B", "A" (absent channels read 0).
    static Color GetColorWithPrefix(std::string_view prefix);
    /// Main: normal and highlighted colours the main colour, pressed the secondary; Secondary:
    /// the other way round.
    void SetButtonColor();
    void SetImageColor();
    void SetTextColor();
    /// (1 - r, 1 - g, 1 - b, a).
    static Color Inverse(const Color& color);
};

}  // namespace gw
