/*
 * Registers a canvas with the UiSystem while it is enabled and converts between screen pixels and
 * canvas units. ScaleFactor and size use the settings of the topmost canvas, so nested canvases
 * share its scale.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace gw {

void Canvas::OnEnable() {
    UiSystem::Ensure().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
    constexpr float kSmallest = 1e-4f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, kSmallest);
    // An extent of zero or less gives no usable ratio or logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    float scale = 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: scale = std::min(sx, sy); break;
        case ScreenMatchMode::Shrink: scale = std::max(sx, sy); break;
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at a match
            // of 0.5 give 1, where a plain average would give 1.25.
            scale = std::exp2(Mathf::Lerp(std::log2(sx), std::log2(sy), matchWidthOrHeight));
            break;
    }
    return std::max(scale, kSmallest);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->ScaleFactorFor(Input::screenSize());
}

Vector2 Canvas::size() const {
    return Input::screenSize() / ScaleFactor();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        // The walk goes on after a match, so the last one kept is the topmost.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    }
    return top;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

}  // namespace gw
