// The one picture decoder (libpng, libjpeg-turbo): real PNG and JPEG files decode to their pixels,
// and hostile bytes of every kind are refused with a reason, never a crash or a hang.

#include "platform/render/texture_decoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace gw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Write callback for stb_image_write, whose context is the Bytes to fill. It adds to the end
// because the JPEG writer delivers a file in many small chunks.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

/// Each pixel a colour of its own: red grows to the right, green downwards, blue and alpha fixed.
Bytes Pixels(int w, int h, int channels) {
    // The cast comes first so that the product is worked out in size_t, not int.
    Bytes px(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * channels];
            // Spreads 0 to 255 over the width: at w = 7, x = 3 gives 765 / 6 = 127. The max keeps
            // a picture one pixel wide from dividing by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            // With two channels this vertical ramp is the alpha of a grey picture.
            if (channels > 1) p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            if (channels > 2) p[2] = 77;
            // Alternates by column, 255 then 128, so alpha that is lost or shifted by a pixel is
            // noticed.
            if (channels > 3) p[3] = static_cast<std::uint8_t>(x % 2 ? 128 : 255);
        }
    }
    return px;
}

Bytes Png(int w, int h, int channels = 4) {
    Bytes out;
    const Bytes px = Pixels(w, h, channels);
    // The last argument is the length of a row in bytes; rows are packed without padding.
    stbi_write_png_to_func(Append, &out, w, h, channels, px.data(), w * channels);
    return out;
}

Bytes Jpeg(int w, int h) {
    Bytes out;
    const Bytes px = Pixels(w, h, 3);
    // Quality 95 keeps the loss small enough for the pixel comparison below.
    stbi_write_jpg_to_func(Append, &out, w, h, 3, px.data(), 95);
    return out;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

/// The offset of the first segment with marker FF `marker` in a JPEG.
std::size_t Marker(const Bytes& jpeg, std::uint8_t marker) {
    // Starts behind the two-byte start marker. The offset returned is that of the FF byte, so
    // callers count from there.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    }
    ADD_FAILURE() << "no marker " << int(marker);
    return 0;
}

// The default limits; the refusals below show them as 4096 pixels on a side and 33554432 bytes.
const TextureDecoder::Limits kLimits{};

// Whatever the file holds, the result is four bytes a pixel. PNG must match exactly, JPEG closely.
TEST(TextureDecoder, RealPngAndJpegFilesDecodeToTheirPixels) {
    for (int channels : {1, 2, 3, 4}) {
        SCOPED_TRACE(channels);
        TextureImage image;
        std::string error;
        ASSERT_TRUE(TextureDecoder::Decode(Png(7, 5, channels), kLimits, image, error)) << error;
        ASSERT_EQ(image.width, 7);
        ASSERT_EQ(image.height, 5);
        ASSERT_EQ(image.rgba.size(), 7u * 5u * 4u);
        const Bytes px = Pixels(7, 5, channels);
        for (std::size_t i = 0; i < 7u * 5u; ++i) {
            const std::uint8_t* in = &px[i * channels];
            const std::uint8_t* got = &image.rgba[i * 4];
            // Grey pictures have one colour value, which is expected in red, green and blue alike.
            const bool colour = channels >= 3;
            EXPECT_EQ(got[0], in[0]) << i;
            EXPECT_EQ(got[1], colour ? in[1] : in[0]) << i;
            EXPECT_EQ(got[2], colour ? in[2] : in[0]) << i;
            // Where the source keeps alpha: second of two channels, last of four, or -1 for none,
            // which must come out as opaque 255.
            const int alphaAt = channels == 2 ? 1 : channels == 4 ? 3 : -1;
            EXPECT_EQ(got[3], alphaAt < 0 ? 255 : in[alphaAt]) << i;
        }
    }
    TextureImage image;
    std::string error;
    ASSERT_TRUE(TextureDecoder::Decode(Jpeg(32, 16), kLimits, image, error)) << error;
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 16);
    const Bytes px = Pixels(32, 16, 3);
    int worst = 0;
    for (std::size_t i = 0; i < 32u * 16u; ++i) {
        // The bytes are widened to int before subtracting, so a negative difference does not wrap
        // around.
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(image.rgba[i * 4 + c] - px[i * 3 + c]));
        EXPECT_EQ(image.rgba[i * 4 + 3], 255);
    }
    EXPECT_LE(worst, 24) << "a lossy copy of the picture, not something else";

    TextureDecoder::Header header;
    ASSERT_TRUE(TextureDecoder::ReadHeader(Jpeg(40, 30), kLimits, header, error)) << error;
    EXPECT_EQ(header.format, TextureDecoder::Format::Jpeg);
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 30);
    // Uses the same header again, so the values left from the JPEG have to be overwritten.
    ASSERT_TRUE(TextureDecoder::ReadHeader(Png(3, 9), kLimits, header, error)) << error;
    EXPECT_EQ(header.format, TextureDecoder::Format::Png);
    EXPECT_EQ(header.height, 9);
}

TEST(TextureDecoder, HostileBytesAreRefusedWithAReason) {
    const Bytes png = Png(64, 64);
    const Bytes jpeg = Jpeg(64, 64);

    Bytes hugePng = png;  // IHDR width and height set to 100000 (the file is otherwise sound)
    // The 8-byte signature, then the chunk's length and type of 4 bytes each, put the width at 16
    // and the height at 20. Both are big-endian: 0x000186A0 is 100000.
    for (std::size_t at : {16u, 20u}) {
        hugePng[at] = 0x00, hugePng[at + 1] = 0x01, hugePng[at + 2] = 0x86, hugePng[at + 3] = 0xA0;
    }
    Bytes wideIdat = png;  // a sound IHDR, then damaged compressed pixels
    // XOR with a nonzero value changes every byte in the range, which begins after the header
    // chunk's end at 33.
    for (std::size_t i = 60; i < 90; ++i) wideIdat[i] ^= 0x5A;
    Bytes bogusHuffman = jpeg;  // code counts adding up to more than 256 symbols
    // In the table segment, marker (2), length (2) and table id (1) come before sixteen counts. At
    // 0x40 each they add up to 16 * 64 = 1024.
    for (std::size_t i = 0; i < 16; ++i) bogusHuffman[Marker(jpeg, 0xC4) + 5 + i] = 0x40;
    Bytes scrambledHuffman = jpeg;  // a table whose symbols are all the same value
    {
        const std::size_t dht = Marker(jpeg, 0xC4);
        std::size_t count = 0;
        for (std::size_t i = 0; i < 16; ++i) count += jpeg[dht + 5 + i];
        // The symbols follow the counts, at 5 + 16 = 21, and their number is the sum of the
        // counts.
        for (std::size_t i = 0; i < count; ++i) scrambledHuffman[dht + 21 + i] = 0x0F;
    }
    Bytes scrambledScan = jpeg;  // the entropy-coded data overwritten, end marker kept
    {
        std::mt19937 random(7);
        // A three-component scan header takes 14 bytes with its marker: 2 + 2 + 1 + 6 + 3.
        // Stopping two bytes early keeps the end marker. The fixed seed gives the same damage on
        // each run.
        for (std::size_t i = Marker(jpeg, 0xDA) + 14; i + 2 < scrambledScan.size(); ++i)
            scrambledScan[i] = static_cast<std::uint8_t>(random());
    }
    Bytes hugeJpeg = jpeg;  // the frame header declares 60000 × 60000
    {
        const std::size_t sof = Marker(jpeg, 0xC0);
        // Height is at offset 5 and width at 7, after marker, length and precision; 0xEA60 is
        // 60000.
        hugeJpeg[sof + 5] = 0xEA, hugeJpeg[sof + 6] = 0x60, hugeJpeg[sof + 7] = 0xEA, hugeJpeg[sof + 8] = 0x60;
    }
    Bytes pnm16 = Text("P6\n4 4\n65535\n");  // 16 bits a channel
    pnm16.resize(pnm16.size() + 4 * 4 * 6, 0xFF);
    Bytes hdr = Text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 4\n");
    hdr.resize(hdr.size() + 64, 0x80);
    Bytes random(4096);
    std::mt19937 generator(1);
    for (std::uint8_t& b : random) b = static_cast<std::uint8_t>(generator());
    // One byte over the limit, with a real PNG in front, so the length must be what gets it
    // refused.
    Bytes tooMany(kLimits.maxBytes + 1, 0);
    std::copy(png.begin(), png.end(), tooMany.begin());

    const struct {
        const char* what;
        Bytes bytes;
        const char* said;
    } cases[] = {
        {"truncated PNG", Bytes(png.begin(), png.end() - 20), "a truncated PNG"},
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8), "a PNG without its header chunk"},
        {"PNG declaring 100000 x 100000", hugePng, "100000x100000 is larger than 4096 on a side"},
        {"PNG with damaged pixels", wideIdat, "not a readable PNG"},
        {"truncated JPEG", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), "a truncated JPEG"},
        {"JPEG with a bogus Huffman table", bogusHuffman, "not a readable JPEG"},
        {"JPEG with a scrambled Huffman table", scrambledHuffman, "not a readable JPEG"},
        {"JPEG with scrambled scan data", scrambledScan, "not a readable JPEG"},
        {"JPEG declaring 60000 x 60000", hugeJpeg, "60000x60000 is larger than 4096 on a side"},
        {"16-bit PNM", pnm16, "neither a PNG nor a JPEG (a PNM picture"},
        {"HDR named .png", hdr, "neither a PNG nor a JPEG (a Radiance HDR picture"},
        {"an HTML page", Text("<html><body>Sign in</body></html>"), "neither a PNG nor a JPEG (text"},
        {"random bytes", random, "neither a PNG nor a JPEG (unknown bytes, 4096 bytes)"},
        {"empty", {}, "neither a PNG nor a JPEG (empty"},
        {"more bytes than allowed", tooMany, "33554433 bytes, more than the 33554432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextureImage image;
        // A value no case would produce, to show that a failed decode leaves the caller's image as
        // it was.
        image.width = 3;
        std::string error;
        EXPECT_FALSE(TextureDecoder::Decode(c.bytes, kLimits, image, error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(image.width, 3) << "untouched";
        EXPECT_TRUE(image.rgba.empty());
    }
    // Every prefix of a real file is refused or decoded, never a crash.
    for (const Bytes* file : {&png, &jpeg}) {
        // Starts with no bytes at all and stops short of the full length, so each prefix is
        // incomplete and must be refused.
        for (std::size_t n = 0; n < file->size(); n += 7) {
            TextureImage image;
            std::string error;
            EXPECT_FALSE(TextureDecoder::Decode(std::span(file->data(), n), kLimits, image, error)) << n;
        }
    }
}

TEST(TextureDecoder, FilesAreReadOnlyWhenRegularAndWithinTheLimit) {
    test::TempFolder folder("decoder");
    Bytes bytes;
    std::string error;
    EXPECT_FALSE(TextureDecoder::ReadFile(folder.Path() / "none.png", kLimits, bytes, error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(TextureDecoder::ReadFile(folder.Path(), kLimits, bytes, error));
    EXPECT_EQ(error, "not a regular file");
    test::WriteBytes(folder.Path() / "big.png", std::string(2000, 'x'));
    // A limit of 1000 bytes set for this call alone; the same file passes with the default limits
    // below.
    EXPECT_FALSE(TextureDecoder::ReadFile(folder.Path() / "big.png", {1000, 64}, bytes, error));
    EXPECT_EQ(error, "2000 bytes, more than the 1000 a picture may have");
    // Reading does not look at the content: 2000 letters "x" are no picture, yet they are
    // returned, and judging them is left to Decode.
    ASSERT_TRUE(TextureDecoder::ReadFile(folder.Path() / "big.png", kLimits, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 2000u);
}

}  // namespace
}  // namespace gw
