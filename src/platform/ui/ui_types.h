#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// An axis-aligned rectangle; (x, y) is its lower left corner (y grows upwards, as on the UI's
/// screen: pixels from the bottom left).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    /// The rectangle spanned by two corners in any order.
    static Rect FromCorners(Vector2 a, Vector2 b) {
        float x0 = std::min(a.x, b.x);
        float y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open: the lower and left edges belong to the rectangle, the upper and right ones do not,
    /// so two rectangles side by side never both contain a point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    /// (0, 0) at the lower left corner, (1, 1) at the upper right.
    Vector2 NormalizedOf(Vector2 p) const {
        return {width != 0.0f ? (p.x - x) / width : 0.0f, height != 0.0f ? (p.y - y) / height : 0.0f};
    }
    /// The overlap of two rectangles; false (and `out` of no size) when they do not overlap.
    static bool Intersect(const Rect& a, const Rect& b, Rect& out) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax());
        const float y1 = std::min(a.yMax(), b.yMax());
        if (x1 <= x0 || y1 <= y0) {
            out = Rect(x0, y0, 0.0f, 0.0f);
            return false;
        }
        out = Rect(x0, y0, x1 - x0, y1 - y0);
        return true;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Where content sits in its rectangle: text alignment, a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Horizontal place of an anchor: 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// Vertical place of an anchor from the bottom: 0 lower, 0.5 middle, 1 upper.
inline float VerticalFraction(TextAnchor a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

template <>
struct EnumNames<TextAnchor> {
    static std::vector<std::string> Get() {
        return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    }
};

}  // namespace gw
