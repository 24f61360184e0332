/*
 * Turns the UI model into ImGui draw commands. Draw stores the scale and screen height that
 * ToImGui needs to convert rectangles, records the retained items in list order with images and
 * texts taking separate paths, then puts the immediate items on top. Images pass through a fill
 * step that clips or fans them, and end as either an uploaded GL picture or a shape built from
 * primitives. Textures are cached per image and marked when drawn, and a sweep in Draw deletes
 * those left unmarked. Fonts have to be in the atlas before it is built, and the textures have to
 * be released while the GL context still exists.
 */
#include "frontend/ui_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/notices.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_ui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace gw {
namespace {

// The two sizes baked into the atlas. Other text sizes are scaled from one of them, see FontFor.
constexpr float kSmallFont = 20.0f;
constexpr float kLargeFont = 56.0f;

ImU32 ToColour(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a)));
}
// Scales the colour channels and keeps alpha. A factor above 1 brightens and saturates when packed
// back: a channel of 0.9 times 1.15 is 1.035 and is stored as 255.
ImU32 Shade(ImU32 colour, float factor) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * factor, c.y * factor, c.z * factor, c.w));
}

// Fills a 48-sided polygon. With y down, growing angles run clockwise, the winding ImGui's
// anti-aliased convex fill expects. PathFillConvex also empties the path, so the next shape starts
// clean.
void Ellipse(ImDrawList* list, ImVec2 centre, float rx, float ry, ImU32 colour) {
    constexpr int kPoints = 48;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kPoints;
        list->PathLineTo(ImVec2(centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry));
    }
    list->PathFillConvex(colour);
}

}  // namespace

bool UiRenderer::LoadFonts(const std::string& fontFile) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui treats a font file it can't open as a usage error and asserts, so a missing one is
    // caught here.
    if (!std::filesystem::exists(fontFile)) return false;
    // Pairs of first and last code point, ended by 0. ImGui keeps the pointer and reads it when
    // the atlas is built, after this function has returned, so the array must be static.
    static const ImWchar ranges[] = {0x0020, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};
    ImFontConfig config;
    config.OversampleH = 2;
    m_small = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kSmallFont, &config, ranges);
    m_large = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kLargeFont, &config, ranges);
    return m_small && m_large;
}

// Picks the baked size that needs the milder scaling. The switch is at about 28: text of 24
// enlarges the 20 font by 1.2, text of 30 shrinks the 56 font to about 0.54. Until the small font
// is loaded, ImGui's current font serves.
ImFont* UiRenderer::FontFor(float pixels) const {
    if (!m_small) return ImGui::GetFont();
    return pixels <= kSmallFont * 1.4f ? m_small : m_large;
}

// Copies the text character by character, jumping over recognised tags. An unknown tag name, or an
// opening bracket that is never closed, stays as visible text, so "a < b" is unchanged. Names are
// compared case-sensitively.
std::string UiRenderer::StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Dropping the slash lets closing tags pass the same name test as opening ones.
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                // Cuts off a value such as "=30". Without an equals sign find gives npos, and
                // substr then takes the whole tag.
                const std::string_view name = tag.substr(0, tag.find('='));
                if (name == "b" || name == "i" || name == "color" || name == "size") {
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// Flips y from bottom-up screen pixels to ImGui's top-down coordinates and divides by the scale.
// On a screen 1080 high at scale 2, a rectangle with y 100 and height 50 gets its top at (1080 -
// 150) / 2 = 465 and its bottom at 490. Relies on the scale and height Draw sets first.
UiRenderer::Box UiRenderer::ToImGui(const Rect& r) const {
    return {r.x / m_scale, (m_screenHeight - r.y - r.height) / m_scale, (r.x + r.width) / m_scale,
            (m_screenHeight - r.y) / m_scale};
}

void UiRenderer::Draw(float pixelsPerPoint) {
    // ToImGui and the font sizes divide by this, so zero or a negative value falls back to 1.
    m_scale = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    m_screenHeight = Input::screenSize().y;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    for (const UiDrawItem& item : ui->DrawList()) {
        // A fully transparent image never reaches DrawFace, so its texture is not marked as seen
        // and the sweep below deletes it. It is uploaded again when the image reappears. The same
        // holds for items wholly outside their mask.
        if (item.color.a <= 0.0f) continue;
        // Under a RectMask only the part inside the mask is drawn; an item wholly outside, not at all.
        Rect shown;
        if (item.clipped && !Rect::Intersect(item.clipRect, item.screenRect, shown)) continue;
        if (item.clipped) {
            const Box clip = ToImGui(item.clipRect);
            // The last argument intersects with the clip already in force. The pop at the end of
            // the loop body must match this push, so no path between the two may skip it.
            list->PushClipRect({clip.x0, clip.y0}, {clip.x1, clip.y1}, true);
        }
        const Box box = ToImGui(item.screenRect);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(list, *image, box, item.color);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            // The size goes from UI units to screen pixels to ImGui units: font size 24 with scale
            // factor 1.5 at 2 pixels per point gives 18.
            DrawText(list, StripMarkup(text->Shown()),
                     static_cast<float>(text->fontSize) * item.scaleFactor / m_scale,
                     static_cast<int>(text->alignment), text->wrapping, box, ToColour(item.color));
        }
        if (item.clipped) list->PopClipRect();
    }
    // The pictures of images no longer drawn (gone, hidden or back to their sprite) are let go.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Reads the mark and clears it for the next frame in one step. An entry found unmarked was
        // not used by this frame's commands, so its texture can go. The key is never dereferenced
        // here, so the image itself may already be destroyed.
        if (!std::exchange(it->second.seen, false)) {
            if (it->second.id != 0) glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    const float reference = ImmediateUI::ReferenceScale();
    for (const ImmediateItem& item : ui->ImmediateItems()) {
        const Box box = ToImGui(item.rect);
        // Immediate items have no font size of their own: all use 18 units at the reference scale.
        const float pixels = 18.0f * reference / m_scale;
        const int centre = static_cast<int>(TextAnchor::MiddleCenter);
        switch (item.kind) {
            case ImmediateItem::Kind::Label:
                DrawText(list, item.text, pixels, static_cast<int>(TextAnchor::UpperLeft), true, box,
                         IM_COL32_WHITE);
                break;
            case ImmediateItem::Kind::Box:
                list->AddRectFilled({box.x0, box.y0}, {box.x1, box.y1}, IM_COL32(20, 20, 24, 200), 4.0f);
                DrawText(list, item.text, pixels, static_cast<int>(TextAnchor::UpperCenter), true, box,
                         IM_COL32_WHITE);
                break;
            case ImmediateItem::Kind::Button: {
                // Pressed is tested first, so it wins when the button is hovered too.
                const ImU32 fill = item.pressed   ? IM_COL32(70, 70, 80, 235)
                                   : item.hovered ? IM_COL32(110, 110, 125, 235)
                                                  : IM_COL32(85, 85, 98, 235);
                list->AddRectFilled({box.x0, box.y0}, {box.x1, box.y1}, fill, 4.0f);
                DrawText(list, item.text, pixels, centre, false, box, IM_COL32_WHITE);
                break;
            }
        }
    }
}

// Works directly in ImGui coordinates and does not depend on Draw's scale. The strips stack
// downwards, each as tall as its wrapped text plus a margin above and below: two lines take 2 * 20
// + 16 = 56.
void UiRenderer::DrawNotices() {
    const std::vector<Notices::Notice> notices = Notices::All();
    if (notices.empty()) return;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float width = ImGui::GetIO().DisplaySize.x;
    const float margin = 8.0f;
    ImFont* font = FontFor(kSmallFont);
    float y = 0.0f;
    for (const Notices::Notice& notice : notices) {
        const char* text = notice.text.c_str();
        // Measured with the same font, size and wrap width as the AddText below. If these differ,
        // the text no longer fits its strip.
        const float height =
            font->CalcTextSizeA(kSmallFont, FLT_MAX, width - 2 * margin, text).y + 2 * margin;
        list->AddRectFilled({0.0f, y}, {width, y + height}, IM_COL32(150, 35, 25, 240));
        list->AddText(font, kSmallFont, {margin, y + margin}, IM_COL32_WHITE, text, nullptr,
                      width - 2 * margin);
        y += height;
    }
}

// Empty fills draw nothing and full ones draw the plain face. Partial linear fills clip the face
// instead of resizing it, so the picture or shape keeps its proportions.
void UiRenderer::DrawImage(ImDrawList* list, const Image& image, const Box& box, const Color& color) {
    const ImU32 colour = ToColour(color);
    const float fill = Mathf::Clamp01(image.fillAmount);
    if (fill <= 0.0f) return;
    // The radial fan has a flat colour and no texture coordinates, so an image with a picture and
    // a partial radial fill is drawn whole.
    if (fill >= 1.0f || (image.texture() && image.fillMethod == FillMethod::Radial360)) {
        DrawFace(list, image, box, colour);
        return;
    }
    if (image.fillMethod == FillMethod::Radial360) {
        DrawRadial(list, image, box, colour);
        return;
    }
    Box clip = box;
    const float w = box.x1 - box.x0;
    const float h = box.y1 - box.y0;
    if (image.fillMethod == FillMethod::Horizontal) {
        if (image.fillOrigin == 0)
            clip.x1 = box.x0 + w * fill;
        else
            clip.x0 = box.x1 - w * fill;
    } else {
        // Origin 0 grows from the bottom, which is y1 here: a box from 100 to 200 filled to 0.25
        // shows 175 to 200. Other origins grow from the top.
        if (image.fillOrigin == 0)
            clip.y0 = box.y1 - h * fill;
        else
            clip.y1 = box.y0 + h * fill;
    }
    list->PushClipRect({clip.x0, clip.y0}, {clip.x1, clip.y1}, true);
    DrawFace(list, image, box, colour);
    list->PopClipRect();
}

void UiRenderer::DrawFace(ImDrawList* list, const Image& image, const Box& box, ImU32 colour) {
    const TextureImage* picture = image.texture();
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        DrawShape(list, static_cast<int>(image.sprite), box, colour);
        return;
    }
    // The first lookup creates an entry with id 0, which leads to the upload below.
    Uploaded& tex = m_textures[&image];
    tex.seen = true;
    // The version check limits uploads to new or changed pictures. A change reuses the texture
    // name and replaces its storage, so a new size is fine.
    if (tex.id == 0 || tex.version != image.textureVersion()) {
        if (tex.id == 0) glGenTextures(1, &tex.id);
        glBindTexture(GL_TEXTURE_2D, tex.id);
        // GL's default minifying filter expects mipmaps. With just level 0 uploaded, the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture->rgba.data());
        tex.version = image.textureVersion();
    }
    // ImGui stores the id and samples the texture when the frame is rendered, so it must outlive
    // this call. The first row of the picture lands at the top, and the colour multiplies it.
    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex.id)), {box.x0, box.y0},
                   {box.x1, box.y1}, {0, 0}, {1, 1}, colour);
}

// Clearing the map as well means a later Draw uploads afresh instead of using deleted names.
void UiRenderer::ReleaseTextures() {
    for (auto& [image, tex] : m_textures) {
        if (tex.id != 0) glDeleteTextures(1, &tex.id);
    }
    m_textures.clear();
}

// Draws the filled part as a fan of triangles around the centre. Origin 2, clockwise, with a fill
// of 0.25 starts at -90 degrees, straight up, and sweeps to 0 degrees, the right-hand side.
void UiRenderer::DrawRadial(ImDrawList* list, const Image& image, const Box& box, ImU32 colour) {
    const ImVec2 c{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    const float hw = (box.x1 - box.x0) * 0.5f;
    const float hh = (box.y1 - box.y0) * 0.5f;
    const bool round = image.sprite == ImageSprite::Circle || image.sprite == ImageSprite::Coin ||
                       image.sprite == ImageSprite::Gear;
    // y grows downwards here, so a growing angle turns clockwise on screen.
    static const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // bottom, right, top, left
    const float start = starts[std::clamp(image.fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep =
        2.0f * Mathf::PI * Mathf::Clamp01(image.fillAmount) * (image.fillClockwise ? 1.0f : -1.0f);
    auto edge = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        if (round) return ImVec2(c.x + dx * hw, c.y + dy * hh);
        // Stretches the unit direction until it meets the nearer side of the box. With half sizes
        // 100 and 50 at 45 degrees, the larger ratio is 0.707 / 50, so k is about 70.7 and the
        // point is (50, 50) from the centre, on the bottom edge. The small minimums avoid dividing
        // by zero in a flat box.
        const float k =
            1.0f / std::max(std::fabs(dx) / std::max(hw, 1e-3f), std::fabs(dy) / std::max(hh, 1e-3f));
        return ImVec2(c.x + dx * k, c.y + dy * k);
    };
    // 64 segments for a full turn, in proportion for less, and at least 2 for a thin slice.
    const int segments = std::max(2, static_cast<int>(64.0f * std::fabs(sweep) / (2.0f * Mathf::PI)));
    const ImDrawListFlags flags = list->Flags;
    list->Flags &= ~ImDrawListFlags_AntiAliasedFill;  // no seams between the fan's triangles
    for (int i = 0; i < segments; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / segments;
        const float a1 = start + sweep * static_cast<float>(i + 1) / segments;
        list->AddTriangleFilled(c, edge(a0), edge(a1), colour);
    }
    list->Flags = flags;
}

// Shapes are laid out in fractions of the box, so they stretch with it. Stroke widths and corner
// radii follow the shorter side and stay even in a long box. A value without a case draws nothing.
void UiRenderer::DrawShape(ImDrawList* list, int sprite, const Box& b, ImU32 colour) {
    const float w = b.x1 - b.x0;
    const float h = b.y1 - b.y0;
    const ImVec2 c{(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
    const float shorter = std::min(w, h);
    auto at = [&](float u, float v) { return ImVec2(b.x0 + u * w, b.y0 + v * h); };  // v from the top
    switch (static_cast<ImageSprite>(sprite)) {
        case ImageSprite::Rect: list->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, colour); break;
        case ImageSprite::RoundedRect:
            list->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, colour, shorter * 0.25f);
            break;
        case ImageSprite::Circle: Ellipse(list, c, w * 0.5f, h * 0.5f, colour); break;
        case ImageSprite::Coin:
            Ellipse(list, c, w * 0.5f, h * 0.5f, colour);
            Ellipse(list, c, w * 0.36f, h * 0.36f, Shade(colour, 0.82f));
            list->AddRectFilled(at(0.44f, 0.3f), at(0.56f, 0.7f), Shade(colour, 1.15f), shorter * 0.04f);
            break;
        case ImageSprite::Diamond:
            list->AddQuadFilled(at(0.5f, 0), at(1, 0.5f), at(0.5f, 1), at(0, 0.5f), colour);
            break;
        // The outline is concave, so it can't go through the convex fill and is built as a fan
        // from the centre. Ten points alternate between radius 0.5 and 0.2, starting straight up,
        // and the modulo joins the last to the first. Anti-aliasing is off meanwhile, as it would
        // show seams between the triangles.
        case ImageSprite::Star: {
            const ImDrawListFlags flags = list->Flags;
            list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
            ImVec2 p[10];
            for (int i = 0; i < 10; ++i) {
                const float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / 5.0f;
                const float r = (i % 2 == 0) ? 0.5f : 0.2f;
                p[i] = ImVec2(c.x + std::cos(a) * r * w, c.y + std::sin(a) * r * h);
            }
            for (int i = 0; i < 10; ++i) list->AddTriangleFilled(c, p[i], p[(i + 1) % 10], colour);
            list->Flags = flags;
            break;
        }
        case ImageSprite::ArrowLeft:
            // The shaft starts at 0.45, inside the head that ends at 0.5, so no gap can show
            // between them.
            list->AddTriangleFilled(at(0, 0.5f), at(0.5f, 0.05f), at(0.5f, 0.95f), colour);
            list->AddRectFilled(at(0.45f, 0.35f), at(1, 0.65f), colour);
            break;
        case ImageSprite::ArrowRight:
            list->AddTriangleFilled(at(1, 0.5f), at(0.5f, 0.95f), at(0.5f, 0.05f), colour);
            list->AddRectFilled(at(0, 0.35f), at(0.55f, 0.65f), colour);
            break;
        case ImageSprite::Pause:
            list->AddRectFilled(at(0.15f, 0.1f), at(0.4f, 0.9f), colour);
            list->AddRectFilled(at(0.6f, 0.1f), at(0.85f, 0.9f), colour);
            break;
        case ImageSprite::Gear: {
            for (int i = 0; i < 8; ++i) {
                const float a = Mathf::PI * static_cast<float>(i) / 4.0f;
                const ImVec2 d{std::cos(a), std::sin(a)};
                const ImVec2 n{-d.y, d.x};
                // Builds a tooth point from a distance along its direction and one across it.
                // Width and height are applied after the rotation, so the teeth stretch with the
                // ellipses. Teeth start at 0.3, within the disc of radius 0.36 drawn over them.
                auto p = [&](float along, float across) {
                    return ImVec2(c.x + (d.x * along + n.x * across) * w,
                                  c.y + (d.y * along + n.y * across) * h);
                };
                list->AddQuadFilled(p(0.3f, -0.07f), p(0.5f, -0.07f), p(0.5f, 0.07f), p(0.3f, 0.07f), colour);
            }
            Ellipse(list, c, w * 0.36f, h * 0.36f, colour);
            Ellipse(list, c, w * 0.14f, h * 0.14f, Shade(colour, 0.55f));
            break;
        }
        case ImageSprite::Check: {
            const ImVec2 pts[3] = {at(0.12f, 0.52f), at(0.4f, 0.8f), at(0.88f, 0.2f)};
            list->AddPolyline(pts, 3, colour, 0, shorter * 0.16f);
            break;
        }
        case ImageSprite::Cross:
            list->AddLine(at(0.18f, 0.18f), at(0.82f, 0.82f), colour, shorter * 0.16f);
            list->AddLine(at(0.82f, 0.18f), at(0.18f, 0.82f), colour, shorter * 0.16f);
            break;
        case ImageSprite::Padlock:
            // With y down, the angles from pi to 2 pi trace the upper half circle. Its centre lies
            // on the body's top edge at 0.42, so both ends of the shackle meet the body.
            list->PathArcTo(at(0.5f, 0.42f), shorter * 0.26f, Mathf::PI, 2.0f * Mathf::PI, 16);
            list->PathStroke(colour, 0, shorter * 0.1f);
            list->AddRectFilled(at(0.15f, 0.42f), at(0.85f, 1.0f), colour, shorter * 0.08f);
            list->AddRectFilled(at(0.46f, 0.6f), at(0.54f, 0.82f), Shade(colour, 0.5f));
            break;
    }
}

// Splits the text into lines first, because the vertical position depends on their number, then
// places each line by its own width. Text larger than the box is not cut here; it spills over
// according to its anchor.
void UiRenderer::DrawText(ImDrawList* list, std::string_view text, float pixels, int alignment, bool wrap,
                          const Box& box, ImU32 colour) {
    if (text.empty() || pixels <= 0.5f) return;
    ImFont* font = FontFor(pixels);
    const float scale = pixels / font->FontSize;
    const float width = box.x1 - box.x0;
    // Points into the caller's text without copying. That is enough for a temporary string, since
    // AddText turns the glyphs into vertices before returning.
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Includes p equal to end, so a trailing newline yields a last empty line: "a" plus a newline
    // counts as two lines and shifts centred text accordingly.
    while (p <= end) {
        const char* paragraphEnd = std::find(p, end, '\n');
        const char* s = p;
        // Runs at least once, so an empty paragraph still takes up a line.
        do {
            const char* lineEnd = paragraphEnd;
            if (wrap && width > 0.0f) {
                lineEnd = font->CalcWordWrapPositionA(scale, s, paragraphEnd, width);
                // Taking at least one byte keeps the loop moving; otherwise it would add empty
                // lines forever.
                if (lineEnd == s && s < paragraphEnd) ++lineEnd;  // a word wider than the box
            }
            const float w = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s, lineEnd).x;
            lines.push_back({s, lineEnd, w});
            // Blanks at a wrap point are skipped, so they neither indent the next line nor upset
            // its centring.
            s = lineEnd;
            while (s < paragraphEnd && (*s == ' ' || *s == '\t')) ++s;
        } while (s < paragraphEnd);
        if (paragraphEnd == end) break;
        p = paragraphEnd + 1;
    }
    const auto anchor = static_cast<TextAnchor>(alignment);
    const float total = pixels * static_cast<float>(lines.size());
    // A fraction of 1 puts the block at the top of the box, 0 at the bottom. Two lines of 20 in a
    // box 100 high leave 60, so 0.5 starts them 30 below the top.
    float y = box.y0 + (box.y1 - box.y0 - total) * (1.0f - VerticalFraction(anchor));
    for (const Line& line : lines) {
        const float x = box.x0 + (width - line.width) * HorizontalFraction(anchor);
        // Whole coordinates keep the glyphs from being blurred by sampling between texels.
        list->AddText(font, pixels, ImVec2(std::floor(x), std::floor(y)), colour, line.begin, line.end);
        y += pixels;
    }
}

}  // namespace gw
