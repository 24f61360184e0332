/*
 * Sets a text's default colour and counts its whole rectangle as hit.
 */
#include "platform/ui/text.h"

namespace gw {

Text::Text() {
    color = Color(0.2f, 0.2f, 0.2f, 1.0f);
    raycastTarget = false;
}

bool Text::HitAt(Vector2 /*uv*/, Vector2 /*size*/) const {
    return true;
}

}  // namespace gw
