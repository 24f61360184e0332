/*
 * Computes which points of an Image count as covered. AlphaAt first asks IsFilledAt, then reads
 * the picture's stored alpha or, without a usable picture, the sprite's ShapeAlpha, and scales the
 * result by the colour's alpha; HitAt compares that with the threshold. Setting or clearing a
 * picture swaps the shared pointer and takes a new version number, so the two must change together
 * for a stale upload to be noticed.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image_bytes.h"

namespace gw {

namespace {

/// Even-odd point in polygon.
template <std::size_t N>
bool InPolygon(const std::array<Vector2, N>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[j];
        // Only an edge whose ends lie on opposite sides of p's height can toggle, which also skips
        // horizontal edges and so keeps the division from seeing zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::array<Vector2, 10> StarPolygon() {
    std::array<Vector2, 10> points{};
    constexpr float kInner = 0.5f * 0.382f;
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        // Even corners are the tips, odd ones the notches between them; corner 0 at 90 degrees
        // points up.
        const float r = i % 2 == 0 ? 0.5f : kInner;
        points[i] = Vector2(0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle));
    }
    return points;
}

}  // namespace

float Image::ShapeAlpha(ImageSprite sprite, Vector2 uv, Vector2 size) {
    if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) return 0.0f;
    const float dx = uv.x - 0.5f;
    const float dy = uv.y - 0.5f;
    switch (sprite) {
        case ImageSprite::Circle:
        case ImageSprite::Coin:
        case ImageSprite::Gear: return dx * dx + dy * dy <= 0.25f ? 1.0f : 0.0f;
        case ImageSprite::Diamond: return std::fabs(dx) + std::fabs(dy) <= 0.5f ? 1.0f : 0.0f;
        case ImageSprite::RoundedRect: {
            // Measured in real size rather than uv so corners stay round: for 100 x 40, r is 10,
            // and the point at uv (1, 1) gives px = py = 10, where 200 > 100 puts it outside.
            const float r = 0.25f * std::min(std::fabs(size.x), std::fabs(size.y));
            // Distance from the inner rectangle whose corners are the corner circles' centres.
            const float px = std::max(0.0f, std::fabs(dx * size.x) - (std::fabs(size.x) * 0.5f - r));
            const float py = std::max(0.0f, std::fabs(dy * size.y) - (std::fabs(size.y) * 0.5f - r));
            return px * px + py * py <= r * r ? 1.0f : 0.0f;
        }
        case ImageSprite::Star: {
            static const std::array<Vector2, 10> star = StarPolygon();
            return InPolygon(star, uv) ? 1.0f : 0.0f;
        }
        case ImageSprite::ArrowLeft: {
            static const std::array<Vector2, 3> arrow{Vector2(0, 0.5f), Vector2(1, 0), Vector2(1, 1)};
            return InPolygon(arrow, uv) ? 1.0f : 0.0f;
        }
        case ImageSprite::ArrowRight: {
            static const std::array<Vector2, 3> arrow{Vector2(1, 0.5f), Vector2(0, 1), Vector2(0, 0)};
            return InPolygon(arrow, uv) ? 1.0f : 0.0f;
        }
        case ImageSprite::Rect:
        case ImageSprite::Padlock:
        case ImageSprite::Pause:
        case ImageSprite::Check:
        case ImageSprite::Cross: return 1.0f;
    }
    return 1.0f;
}

bool Image::IsFilledAt(Vector2 uv) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount >= 1.0f) return true;
    // Without this exit the comparisons below would still accept the starting edge, such as uv.x
    // == 0.
    if (amount <= 0.0f) return false;
    switch (fillMethod) {
        case FillMethod::Horizontal: return fillOrigin == 1 ? uv.x >= 1.0f - amount : uv.x <= amount;
        case FillMethod::Vertical: return fillOrigin == 1 ? uv.y >= 1.0f - amount : uv.y <= amount;
        case FillMethod::Radial360: {
            // Angle of the point seen from the centre, clockwise from straight down (bottom 0,
            // left 90, top 180, right 270); origins 0..3 are bottom, right, top, left.
            const float dx = uv.x - 0.5f;
            const float dy = uv.y - 0.5f;
            float clockwiseFromDown = std::atan2(-dx, -dy) * Mathf::Rad2Deg;
            // The double modulo keeps negative origins in 0..3. Origin 1 starts at 270, so the
            // bottom point (0) ends up at angle 90 and is filled clockwise from an amount of 0.25.
            const float start = 360.0f - 90.0f * static_cast<float>(((fillOrigin % 4) + 4) % 4);
            float angle = Mathf::Repeat(clockwiseFromDown - start, 360.0f);
            // The outer Repeat turns 360 back into 0, so the starting line itself stays filled.
            if (!fillClockwise) angle = Mathf::Repeat(360.0f - angle, 360.0f);
            return angle <= amount * 360.0f;
        }
    }
    return true;
}

float Image::AlphaAt(Vector2 uv, Vector2 size) const {
    if (!IsFilledAt(uv)) return 0.0f;
    // A picture with no pixels falls back to the sprite, which also keeps the clamps' upper bounds
    // from going negative.
    if (const TextureImage* t = texture(); t && t->width > 0 && t->height > 0) {
        if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) return 0.0f;
        // The picture's first row is at the top; uv grows upwards.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(t->width)), 0, t->width - 1);
        // With height 64, uv.y 0.25 reads row 48; uv.y 0 gives 64, which the clamp brings back to
        // row 63.
        const int y =
            std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(t->height)), 0, t->height - 1);
        const std::uint8_t a = t->rgba[(static_cast<std::size_t>(y) * t->width + x) * 4 + 3];
        return static_cast<float>(a) / 255.0f * color.a;
    }
    return ShapeAlpha(sprite, uv, size) * color.a;
}

namespace {
std::uint64_t NextTextureVersion() {
    // Shared by all images and first returning 1, so 0 remains the version of an image that never
    // had a picture.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

bool Image::SetTextureFromBytes(std::span<const std::uint8_t> bytes) {
    // Decoding into a fresh object leaves the shown picture untouched when it fails.
    auto picture = std::make_shared<TextureImage>();
    std::string error;
    if (!ImageBytes::Decode(bytes, *picture, error)) {
        Log::Warning(gameObject()->Path() + ": Image: picture refused: " + error);
        return false;
    }
    SetTexture(std::move(picture));
    return true;
}

void Image::SetTexture(std::shared_ptr<const TextureImage> picture) {
    m_texture = std::move(picture);
    m_textureVersion = NextTextureVersion();
}

void Image::ClearTexture() {
    // Nothing shown means nothing changed, so the version stays.
    if (!m_texture) return;
    m_texture.reset();
    m_textureVersion = NextTextureVersion();
}

bool Image::HitAt(Vector2 uv, Vector2 size) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    // The colour's alpha counts here: at 0.4, a threshold of 0.5 is reached nowhere.
    return AlphaAt(uv, size) >= alphaHitTestMinimumThreshold;
}

}  // namespace gw
