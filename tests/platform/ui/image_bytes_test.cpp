// Pictures for UI images from downloaded PNG and JPEG bytes: decoded and kept without a GPU, and
// refused (with a log line, the image unchanged) when they are truncated, oversized or no image.

#include "platform/ui/image_bytes.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "ui_test_support.h"

namespace gw::test {
namespace {

// The write callback of stb_image_write, with the target vector as context. The JPEG writer calls
// it many times for one picture, so it has to append; assigning would keep only the last piece.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

/// A w × h picture: the left half opaque red, the right half transparent blue.
std::vector<std::uint8_t> Pixels(int w, int h) {
    // The vector starts zeroed, so green is left alone below. With an odd width the right half
    // gets the extra column: 2049 gives 1024 red and 1025 blue.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 0;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> Png(int w, int h) {
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> rgba = Pixels(w, h);
    // The last argument is the row stride in bytes. PNG is lossless, so the tests can compare its
    // pixels exactly.
    stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::vector<std::uint8_t> Jpeg(int w, int h) {
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> rgba = Pixels(w, h);
    // 90 is the quality. JPEG is lossy and stores no alpha, so the test only asks for a red value
    // above 200 and does not look at transparency.
    stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 90);
    return out;
}

class ImagePictures : public UiTest {
protected:
    ImagePictures() {
        image = WithImage(Element("Icon", canvasObject, {0, 0, 100, 100}));
        // Above 0, the threshold makes HitAt look at alpha, so the tests can tell the picture from
        // the sprite by where it is hit.
        image->alphaHitTestMinimumThreshold = 0.5f;
    }
    Image* image = nullptr;
};

TEST_F(ImagePictures, PngAndJpegBytesAreDecodedAndKeptWithoutAWindow) {
    ASSERT_TRUE(image->SetTextureFromBytes(Png(8, 4)));
    const TextureImage* picture = image->texture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 8);
    EXPECT_EQ(picture->height, 4);
    EXPECT_EQ(picture->rgba[0], 255);  // top left: red
    EXPECT_EQ(picture->rgba[3], 255);
    // A channel is at (y * width + x) * 4 + channel; x = 7 is the last of the 8 columns in the top
    // row.
    EXPECT_EQ(picture->rgba[7 * 4 + 2], 255);  // top right: blue, transparent
    EXPECT_EQ(picture->rgba[7 * 4 + 3], 0);
    // The pointer hits the picture's opaque part only.
    EXPECT_TRUE(image->HitAt({0.2f, 0.5f}, {100, 100}));
    EXPECT_FALSE(image->HitAt({0.8f, 0.5f}, {100, 100}));

    // Kept to show that replacing the picture changes the version, the same value that must stay
    // put when bytes are refused.
    const std::uint64_t first = image->textureVersion();
    ASSERT_TRUE(image->SetTextureFromBytes(Jpeg(16, 16)));
    EXPECT_EQ(image->texture()->width, 16);
    EXPECT_GT(image->texture()->rgba[0], 200) << "the JPEG's red half";
    EXPECT_NE(image->textureVersion(), first) << "a new picture is uploaded again";

    image->ClearTexture();
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_TRUE(image->HitAt({0.8f, 0.5f}, {100, 100})) << "back to its sprite";
}

TEST_F(ImagePictures, RefusedBytesChangeNothingAndSayWhy) {
    // A first, accepted picture gives the refusals something to leave alone: its width of 4 and
    // its version are checked after each case.
    ASSERT_TRUE(image->SetTextureFromBytes(Png(4, 4)));
    const std::uint64_t version = image->textureVersion();
    const std::vector<std::uint8_t> png = Png(64, 64);
    const std::vector<std::uint8_t> jpeg = Jpeg(64, 64);
    // One byte over the limit. The first eight bytes are the PNG signature, so the data passes as
    // a PNG and the size is the reason given, not the unknown format.
    std::vector<std::uint8_t> huge(ImageBytes::kMaxBytes + 1, 0);
    std::copy(png.begin(), png.begin() + 8, huge.begin());
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"truncated PNG", std::vector<std::uint8_t>(png.begin(), png.end() - 20), "a truncated PNG"},
        {"truncated JPEG", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
         "a truncated JPEG"},
        {"wider than 2048", Png(2049, 1), "2049x1 is larger than 2048 on a side"},
        {"more than 16 MiB", huge, "16777217 bytes, more than the 16777216"},
        {"no image", {'<', 'h', 't', 'm', 'l', '>'}, "neither a PNG nor a JPEG"},
        {"nothing", {}, "neither a PNG nor a JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases expect the same text, so without clearing, the line logged for one
        // could satisfy the check for the other.
        Log::ClearCaptured();
        EXPECT_FALSE(image->SetTextureFromBytes(c.bytes));
        EXPECT_TRUE(Log::Contains(std::string("/Canvas/Icon: Image: picture refused: ") + c.said));
        ASSERT_NE(image->texture(), nullptr);
        EXPECT_EQ(image->texture()->width, 4);
        EXPECT_EQ(image->textureVersion(), version);
    }
}

}  // namespace
}  // namespace gw::test
