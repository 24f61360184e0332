#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace gw {

/// A text drawn in its rectangle with the game's font. Unlike images, texts take no pointer hits
/// by default, so a label never covers the control it sits on or next to.
class Text : public Graphic {
public:
    Text();

    /// As written: a `{key:ACTION}` or `{pad:ACTION}` in it shows the key or button bound to the
    /// action (see InputBindings), in texts from scene files and in texts set by code alike.
    std::string text;
    int fontSize = 14;  ///< canvas units (pixels are fontSize times the canvas scale factor)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;  ///< lines break at the rectangle's width; otherwise they run past it

    void SetText(std::string value) { text = std::move(value); }
    /// The text as the player sees it: `text` with its key placeholders replaced by the labels of
    /// the bindings now.
    std::string Shown() const;
    bool HitAt(Vector2 uv, Vector2 size) const override;
};

}  // namespace gw
