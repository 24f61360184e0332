#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// Pixels of a texture on the CPU: RGBA, 8 bits a channel, rows from the top.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The textures materials and terrain layers name: generated from code with tileable noise (the
/// names in GeneratedNames(), each kGeneratedSize² and seamless when repeated), or read from
/// assets/textures/NAME.png. Nothing here touches GL; the window uploads what it asks for.
class TextureLibrary {
public:
    static constexpr int kGeneratedSize = 256;
    /// The largest side a PNG may have.
    static constexpr int kMaxFileSize = 2048;

    /// Every name Generate knows.
    static const std::vector<std::string>& GeneratedNames();
    static bool IsGenerated(std::string_view name);
    /// The generated texture of that name (kGeneratedSize²); false for a name it does not know.
    static bool Generate(std::string_view name, TextureImage& out);
    /// Reads `file`; false with a message naming the file when it is missing, not a PNG, or larger
    /// than kMaxFileSize on a side.
    static bool LoadPng(const std::filesystem::path& file, TextureImage& out, std::string& error);
    /// A generated texture, or else the PNG `assetsDir`/textures/NAME.png.
    static bool Load(std::string_view name, const std::filesystem::path& assetsDir, TextureImage& out,
                     std::string& error);
};

}  // namespace gw
