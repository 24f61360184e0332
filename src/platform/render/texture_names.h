#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace gw {

/// Textures the renderer generates at start-up; a material may name any of these, or the stem of a
/// PNG file under assets/textures/.
inline constexpr std::array<std::string_view, 14> kGeneratedTextures = {
    "grass",  "dirt", "gravel", "sand",  "asphalt", "concrete", "paint",
    "rubber", "wood", "rust",   "metal", "stripes", "track",    "glass"};

inline bool IsGeneratedTexture(std::string_view name) {
    for (std::string_view generated : kGeneratedTextures) {
        if (generated == name) return true;
    }
    return false;
}

/// True when a material's `texture` can be drawn: empty (none), a generated texture, or a PNG
/// `assetsDir`/textures/NAME.png (a plain file name: no folders, no "..").
inline bool IsTextureAvailable(std::string_view name, const std::filesystem::path& assetsDir) {
    if (name.empty() || IsGeneratedTexture(name)) return true;
    if (name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(assetsDir / "textures" / (std::string(name) + ".png"), ec);
}

/// The error for a texture IsTextureAvailable refuses.
inline std::string UnknownTextureMessage(std::string_view name) {
    const std::string text(name);
    return "unknown texture \"" + text + "\": neither generated nor textures/" + text + ".png";
}

}  // namespace gw
