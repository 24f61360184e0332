#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class UI_ColorSelector;

/// The settings panel's theme buttons: exactly one of the theme selectors is enabled. When it
/// starts it keeps the theme whose main colour is the one stored (so a choice lasts across visits
/// with no key of its own), or the first theme on a fresh install.
class ThemeChoice : public Behaviour {
public:
    std::vector<Ref<UI_ColorSelector>> Themes;
    int Selected = 0;  ///< the enabled theme

    void Start() override;
    /// Enables theme `index` and disables the others (nothing for an index out of range).
    void Choose(int index);
};

}  // namespace gw
