/*
 * Labels start dark grey and ignore the pointer; placeholders are replaced on each read, so
 * rebinding shows at once.
 */
#include "platform/ui/text.h"

#include "platform/input/input_bindings.h"

namespace gw {

Text::Text() {
    color = Color(0.2f, 0.2f, 0.2f, 1.0f);
    raycastTarget = false;
}

std::string Text::Shown() const {
    return InputBindings::Substitute(text);
}

bool Text::HitAt(Vector2 /*uv*/, Vector2 /*size*/) const {
    return true;
}

}  // namespace gw
