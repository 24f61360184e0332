/*
 * Applies the UI's size limits to the shared decoder and passes its result and error text through.
 */
#include "platform/ui/image_bytes.h"

#include "platform/render/texture_decoder.h"

namespace gw {

bool ImageBytes::Decode(std::span<const std::uint8_t> bytes, TextureImage& out, std::string& error) {
    return TextureDecoder::Decode(bytes, TextureDecoder::Limits{kMaxBytes, kMaxSide}, out, error);
}

}  // namespace gw
