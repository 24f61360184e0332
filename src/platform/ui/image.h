#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/render/texture_library.h"
#include "platform/ui/graphic.h"

namespace gw {

/// The built-in shapes and icons an Image draws, stretched over its rectangle.
enum class ImageSprite {
    Rect,
    RoundedRect,  ///< corner radius a quarter of the shorter side
    Circle,       ///< the ellipse inscribed in the rectangle
    Padlock,
    Coin,
    Diamond,  ///< the rhombus through the edge midpoints
    Star,     ///< five points, one pointing up
    ArrowLeft,
    ArrowRight,
    Pause,
    Gear,
    Check,
    Cross
};

enum class FillMethod {
    Horizontal,  ///< fillOrigin 0 from the left, 1 from the right
    Vertical,    ///< fillOrigin 0 from the bottom, 1 from the top
    Radial360    ///< around the centre from fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

template <>
struct EnumNames<ImageSprite> {
    static std::vector<std::string> Get() {
        return {"Rect",      "RoundedRect", "Circle", "Padlock", "Coin",  "Diamond", "Star",
                "ArrowLeft", "ArrowRight",  "Pause",  "Gear",    "Check", "Cross"};
    }
};
template <>
struct EnumNames<FillMethod> {
    static std::vector<std::string> Get() { return {"Horizontal", "Vertical", "Radial360"}; }
};

/// A coloured shape or icon filling its rectangle, partly drawn when `fillAmount` is below 1.
///
/// Hit test: with `alphaHitTestMinimumThreshold` at 0 the whole rectangle is hit. Above 0, a point
/// is hit where the image's alpha there reaches the threshold; that alpha is the shape's coverage
/// (1 inside the shape, 0 outside; the icons Padlock, Pause, Check and Cross count as their box;
/// Coin and Gear as the circle) times whether the point is in the filled part times the colour's
/// alpha.
class Image : public Graphic {
public:
    ImageSprite sprite = ImageSprite::Rect;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;                    ///< 0..1, the drawn part
    int fillOrigin = 0;                         ///< see FillMethod
    bool fillClockwise = true;                  ///< Radial360 only
    float alphaHitTestMinimumThreshold = 0.0f;  ///< 0..1

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

    /// Shows a picture decoded from the bytes of a PNG or JPEG file (a downloaded icon) in place of
    /// the sprite: stretched over the rectangle, tinted by the colour, filled like a sprite (a
    /// radial fill shows it whole). Bytes that ImageBytes refuses (too large, truncated, no image)
    /// change nothing and are logged with the object's path. The pixels stay here, also headless;
    /// the window uploads them when it first draws them and again after every change.
    bool SetTextureFromBytes(std::span<const std::uint8_t> bytes);
    /// Shows a picture already decoded (off the main thread, by ImageBytes), as SetTextureFromBytes.
    void SetTexture(std::shared_ptr<const TextureImage> picture);
    /// Back to the sprite.
    void ClearTexture();
    /// The picture shown, or null when the sprite is.
    const TextureImage* texture() const { return m_texture.get(); }
    /// Changes with every picture set or cleared (never the same for two pictures of any images).
    std::uint64_t textureVersion() const { return m_textureVersion; }

    bool HitAt(Vector2 uv, Vector2 size) const override;

    /// The alpha the hit test sees at `uv` (see the class comment).
    float AlphaAt(Vector2 uv, Vector2 size) const;
    /// True when `uv` lies in the filled part.
    bool IsFilledAt(Vector2 uv) const;
    /// Coverage of a sprite's shape at `uv` in a rectangle of `size`: 1 inside, 0 outside.
    static float ShapeAlpha(ImageSprite sprite, Vector2 uv, Vector2 size);

private:
    std::shared_ptr<const TextureImage> m_texture;
    std::uint64_t m_textureVersion = 0;
};

}  // namespace gw
