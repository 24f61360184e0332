/*
 * Checks that built-in textures come out square, varied and tileable, and that textures kept as
 * image files load or fail with a useful message. The first test generates each named texture and
 * measures it with Step, comparing the jump across the wrap with jumps between inner neighbours.
 * The second writes its own pictures into a temporary folder, then loads them by bare name, so the
 * files must exist before the first Load.
 */
#include "platform/render/texture_library.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/texture_names.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

/// Mean absolute difference of the RGB of two pixel columns (or rows) of a square image.
double Step(const TextureImage& t, int a, int b, bool rows) {
    double sum = 0.0;
    for (int i = 0; i < t.width; ++i) {
        // Pixels are stored row by row, so pixel i of row a is a * width + i, while pixel i of
        // column a is i * width + a. In a 256-wide image, pixel 2 of row 1 is 258 and pixel 2 of
        // column 1 is 513.
        const std::size_t pa =
            rows ? static_cast<std::size_t>(a) * t.width + i : static_cast<std::size_t>(i) * t.width + a;
        const std::size_t pb =
            rows ? static_cast<std::size_t>(b) * t.width + i : static_cast<std::size_t>(i) * t.width + b;
        // The bytes promote to int before the subtraction, so a negative difference does not wrap.
        // Alpha, the fourth byte, is left out.
        for (int c = 0; c < 3; ++c) sum += std::abs(t.rgba[pa * 4 + c] - t.rgba[pb * 4 + c]);
    }
    return sum / (3.0 * t.width);
}

TEST(TextureLibrary, EveryNamedTextureIsGeneratedNonFlatAndSeamlessWhenRepeated) {
    ASSERT_EQ(TextureLibrary::GeneratedNames().size(), kGeneratedTextures.size());
    for (std::string_view name : kGeneratedTextures) {
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(TextureLibrary::IsGenerated(name));
        TextureImage t;
        ASSERT_TRUE(TextureLibrary::Generate(name, t));
        ASSERT_EQ(t.width, TextureLibrary::kGeneratedSize);
        ASSERT_EQ(t.height, TextureLibrary::kGeneratedSize);
        // Step indexes the pixels unchecked, so a short buffer has to end the test here.
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width) * t.height * 4);
        // Across the wrap (last column to the first, last row to the first) the picture steps no
        // more than between neighbours inside it, and it is not one flat colour.
        for (bool rows : {false, true}) {
            const double inside =
                (Step(t, 100, 101, rows) + Step(t, 30, 31, rows) + Step(t, 200, 201, rows)) / 3.0;
            // The limit scales with the texture's own roughness: an inner mean of 4 allows 14 at
            // the seam. The added 2 leaves room for rounding when a texture is so smooth that the
            // inner mean is near zero.
            EXPECT_LE(Step(t, t.width - 1, 0, rows), 3.0 * inside + 2.0) << (rows ? "rows" : "columns");
            EXPECT_GT(Step(t, 10, 140, rows), 0.5);
        }
    }
    TextureImage none;
    EXPECT_FALSE(TextureLibrary::Generate("marble", none));
}

TEST(TextureLibrary, PngAndJpegFilesLoadByTheirSignatureAndEveryRefusalNamesTheFile) {
    test::TempFolder folder("textures");
    const auto dir = folder.Path() / "textures";
    std::filesystem::create_directories(dir);
    const std::vector<unsigned char> pixels(4 * 3 * 4, 200);
    ASSERT_TRUE(stbi_write_png((dir / "sign.png").c_str(), 4, 3, 4, pixels.data(), 16));
    // One pixel over the limit in a single row, so only the width is too large.
    const std::vector<unsigned char> wide(static_cast<std::size_t>(TextureLibrary::kMaxFileSize + 1) * 3, 90);
    ASSERT_TRUE(stbi_write_png((dir / "huge.png").c_str(), TextureLibrary::kMaxFileSize + 1, 1, 3,
                               wide.data(), (TextureLibrary::kMaxFileSize + 1) * 3));
    test::WriteBytes(dir / "text.png", "not a picture");
    // A JPEG saved under the .png name the library looks for is read by its signature.
    ASSERT_TRUE(stbi_write_jpg((dir / "photo.png").c_str(), 4, 3, 4, pixels.data(), 95));

    TextureImage t;
    std::string error;
    ASSERT_TRUE(TextureLibrary::Load("sign", folder.Path(), t, error)) << error;
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 3);
    EXPECT_EQ(t.rgba[0], 200);
    ASSERT_TRUE(TextureLibrary::Load("photo", folder.Path(), t, error)) << error;
    EXPECT_EQ(t.width, 4);
    // JPEG is lossy, so the value may drift slightly, whereas the PNG above must match exactly.
    EXPECT_NEAR(t.rgba[0], 200, 4);
    ASSERT_TRUE(TextureLibrary::Load("gravel", folder.Path(), t, error));  // generated before any file
    EXPECT_EQ(t.width, TextureLibrary::kGeneratedSize);

    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"missing", "no such file"}, Case{"huge", "larger than 4096"},
                          Case{"text", "neither a PNG nor a JPEG (text"}}) {
        // Emptied so that a message left by the previous case cannot satisfy the searches below.
        error.clear();
        EXPECT_FALSE(TextureLibrary::Load(c.name, folder.Path(), t, error)) << c.name;
        EXPECT_NE(error.find((dir / (std::string(c.name) + ".png")).string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gw
