#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct ImDrawList;
struct ImFont;

namespace gw {

class Image;
class Text;
struct Color;
struct Rect;

/// Draws the UI model into Dear ImGui's background draw list (under any ImGui window): every
/// UiSystem::DrawList item in order (images as their sprite's shape with their fill, texts with
/// DejaVu Sans at their size and alignment), then the immediate-mode items.
class UiRenderer {
public:
    /// Adds the game's fonts to the ImGui atlas (before the backend's first frame). False when the
    /// font file is missing (ImGui's own font is used then).
    bool LoadFonts(const std::string& fontFile);
    /// Records this frame's UI. `pixelsPerPoint` converts the UI's pixels to ImGui's coordinates.
    void Draw(float pixelsPerPoint);
    /// Draws the engine's notices (Notices) as a strip across the top, in front of everything.
    void DrawNotices();

    /// Deletes the GL textures of images' pictures (before the GL context goes).
    void ReleaseTextures();

    /// A text's visible characters: markup tags (<b>, <i>, <color=...>, <size=...>) removed.
    static std::string StripMarkup(std::string_view text);

private:
    struct Box {
        float x0, y0, x1, y1;  // ImGui coordinates, y down
    };
    Box ToImGui(const Rect& screen) const;
    void DrawImage(ImDrawList* list, const Image& image, const Box& box, const Color& color);
    void DrawShape(ImDrawList* list, int sprite, const Box& box, unsigned colour);
    /// The image's picture when it has one (uploaded on first use and after a change), else its sprite.
    void DrawFace(ImDrawList* list, const Image& image, const Box& box, unsigned colour);
    void DrawRadial(ImDrawList* list, const Image& image, const Box& box, unsigned colour);
    void DrawText(ImDrawList* list, std::string_view text, float pixels, int alignment, bool wrap,
                  const Box& box, unsigned colour);
    ImFont* FontFor(float pixels) const;

    ImFont* m_small = nullptr;
    ImFont* m_large = nullptr;
    float m_scale = 1.0f;
    float m_screenHeight = 0.0f;
    struct Uploaded {
        unsigned int id = 0;
        std::uint64_t version = 0;
        bool seen = false;
    };
    std::unordered_map<const Image*, Uploaded> m_textures;  // by image, dropped when not drawn
};

}  // namespace gw
