#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"

namespace gw {

enum class CanvasScaleMode {
    ConstantPixelSize,   ///< one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize  ///< the canvas is laid out for `referenceResolution` and scaled to the screen
};

enum class ScreenMatchMode {
    MatchWidthOrHeight,  ///< blend of the width and height ratios by `matchWidthOrHeight`
    Expand,              ///< the smaller ratio: the canvas is at least the reference size both ways
    Shrink               ///< the larger ratio: the canvas is at most the reference size both ways
};

template <>
struct EnumNames<CanvasScaleMode> {
    static std::vector<std::string> Get() { return {"ConstantPixelSize", "ScaleWithScreenSize"}; }
};
template <>
struct EnumNames<ScreenMatchMode> {
    static std::vector<std::string> Get() { return {"MatchWidthOrHeight", "Expand", "Shrink"}; }
};

/// The root of a UI tree: its rectangle is the whole screen, in canvas units. UI objects below it
/// carry a RectTransform and are placed relative to it.
///
/// Scaling: by default the canvas is designed at 1280x720 and scales with the screen by the smaller
/// of the width and height ratios (Expand). On a screen wider than 16:9 (phones) the canvas keeps
/// its 720 units of height and gains width; on a narrower one (tablets, 4:3) it keeps its 1280 units
/// of width and gains height. A layout made for 1280x720 therefore always fits, nothing is cut off,
/// and the extra room appears on the long side, where corner-anchored controls move apart.
///
/// Only the topmost Canvas of a tree counts as a root: a Canvas below another one takes its parent's
/// scale, draws in hierarchy order with it, and hides its subtree while disabled. Root canvases draw
/// in `sortingOrder` (higher on top), then in hierarchy order.
class Canvas : public Behaviour {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};  ///< canvas units the layout is designed for
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// MatchWidthOrHeight only: 0 follows the width, 1 the height, between them a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  ///< ConstantPixelSize only: pixels per canvas unit
    int sortingOrder = 0;      ///< root canvases with a higher order draw on top

    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit (a nested canvas answers for its root).
    float ScaleFactor() const;
    /// The scale for a screen of `screen` pixels, by this canvas's settings.
    float ScaleFactorFor(Vector2 screen) const;
    /// The canvas's extent in canvas units: the screen size divided by the scale factor.
    Vector2 size() const;
    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
    /// The topmost Canvas of this canvas's tree (itself for a root).
    Canvas* rootCanvas() const;
};

}  // namespace gw
