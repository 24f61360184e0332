#pragma once

#include <cstddef>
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
/// assets/textures/NAME.png (a PNG or a JPEG by its signature, decoded by TextureDecoder). Nothing
/// here touches GL; the window uploads what it asks for.
class TextureLibrary {
public:
    static constexpr int kGeneratedSize = 256;
    /// The largest side a texture file may have, and the most bytes it may hold.
    static constexpr int kMaxFileSize = 4096;
    static constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

    /// Every name Generate knows.
    static const std::vector<std::string>& GeneratedNames();
    static bool IsGenerated(std::string_view name);
    /// The generated texture of that name (kGeneratedSize²); false for a name it does not know.
    static bool Generate(std::string_view name, TextureImage& out);
    /// Reads `file`; false with a message naming the file when it is missing, neither a PNG nor a
    /// JPEG, unreadable, or larger than kMaxFileSize on a side.
    static bool LoadFile(const std::filesystem::path& file, TextureImage& out, std::string& error);
    /// What is wrong with the texture a material names, for the scene check: empty when it is
    /// generated or its file's header (signature and size) is sound, else the message.
    static std::string Problem(std::string_view name, const std::filesystem::path& assetsDir);
    /// A generated texture, or else the PNG `assetsDir`/textures/NAME.png.
    static bool Load(std::string_view name, const std::filesystem::path& assetsDir, TextureImage& out,
                     std::string& error);
};

}  // namespace gw
