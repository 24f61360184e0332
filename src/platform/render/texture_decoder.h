#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture_library.h"

namespace gw {

/// The one decoder of picture bytes, for texture files and downloaded UI pictures alike. Only PNG
/// (libpng) and JPEG (libjpeg-turbo) are read, recognised by their signatures whatever a file is
/// called. Everything else is refused with a message saying what the bytes look like, and so are
/// more bytes than `maxBytes`, a declared size above `maxSide` on a side (checked from the header
/// before any pixels are allocated), a truncated file and any decoding error or corrupt-data
/// warning of the libraries.
struct TextureDecoder {
    struct Limits {
        std::size_t maxBytes = 32u * 1024u * 1024u;
        int maxSide = 4096;
    };
    enum class Format { Png, Jpeg };
    struct Header {
        Format format = Format::Png;
        int width = 0;
        int height = 0;
    };

    /// The largest progressive JPEG scan count accepted (a file of thousands of tiny scans is a
    /// known way to make a small JPEG cost seconds).
    static constexpr int kMaxJpegScans = 256;

    /// Signature, size and declared dimensions only: false with `error` telling why.
    static bool ReadHeader(std::span<const std::uint8_t> bytes, const Limits& limits, Header& out,
                           std::string& error);
    /// The picture as RGBA 8-bit, first row at the top; `out` is untouched on failure.
    static bool Decode(std::span<const std::uint8_t> bytes, const Limits& limits, TextureImage& out,
                       std::string& error);
    /// Reads at most `limits.maxBytes` of `file` into `bytes` (a file larger than that, a missing
    /// file and anything that is not a regular file are refused).
    static bool ReadFile(const std::filesystem::path& file, const Limits& limits, std::vector<std::uint8_t>& bytes,
                         std::string& error);
};

}  // namespace gw
