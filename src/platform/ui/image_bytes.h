#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/texture_library.h"

namespace gw {

/// Decoding of downloaded PNG and JPEG files for the UI, by TextureDecoder with the UI's limits.
/// Bytes from outside are refused rather than trusted: more than kMaxBytes of them, an image wider
/// or taller than kMaxSide, a file that is neither a PNG nor a JPEG, and a truncated file (a PNG
/// without its closing IEND chunk, a JPEG without its end-of-image marker) are refused before any
/// pixels are allocated.
struct ImageBytes {
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxSide = 2048;

    /// The image as RGBA 8-bit, its first row at the top. False with `error` telling why.
    static bool Decode(std::span<const std::uint8_t> bytes, TextureImage& out, std::string& error);
};

}  // namespace gw
