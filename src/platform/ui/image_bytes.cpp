/*
 * Turns the bytes of a PNG or JPEG file into RGBA pixels through stb_image. Cheap checks on
 * length, signature, ending and header dimensions come first, and the pixels are decoded only once
 * these pass. A failure leaves the output image untouched, since it is written only at the end.
 */
#include "platform/ui/image_bytes.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

namespace gw {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
/// The closing chunk of every PNG: type IEND and its CRC.
constexpr std::uint8_t kPngEnd[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool EndsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> suffix) {
    return bytes.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), bytes.end() - suffix.size());
}

/// A JPEG ends with the end-of-image marker FF D9 (some writers pad with zeros after it).
bool JpegComplete(std::span<const std::uint8_t> bytes) {
    // At least 4 bytes must remain after the padding is dropped, room for a start and an end
    // marker.
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == 0x00) --end;
    return end >= 4 && bytes[end - 2] == 0xFF && bytes[end - 1] == 0xD9;
}

}  // namespace

bool ImageBytes::Decode(std::span<const std::uint8_t> bytes, TextureImage& out, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        error = std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                " an image may have";
        return false;
    }
    const bool png = StartsWith(bytes, kPngSignature);
    // The length is tested first so that shorter input is never indexed.
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) {
        error = "neither a PNG nor a JPEG (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (png ? !EndsWith(bytes, kPngEnd) : !JpegComplete(bytes)) {
        error = std::string("a truncated ") + (png ? "PNG" : "JPEG") + " (" + std::to_string(bytes.size()) +
                " bytes, no end of image)";
        return false;
    }
    // The kMaxBytes check above keeps this narrowing within the range of int.
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) {
        error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return false;
    }
    // These dimensions come from the header alone. At most 2048 by 2048 pixels pass, which bounds
    // the RGBA result at 16 MiB.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(kMaxSide) +
                " on a side";
        return false;
    }
    // The final 4 requests RGBA whatever the file stores; channels still receives the file's own
    // count.
    unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied into the vector because the buffer belongs to stb_image and must go
    // back through stbi_image_free.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace gw
