// Decoding the shipped texture files: the game's decoder (libpng, libjpeg-turbo) against stb_image
// on the same bytes, for the PNG in assets/textures and a JPEG of the same picture.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/texture_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The file is read once, on the first call, and kept for the rest of the run. Callers pass the
// result as an argument, so the read is finished before a timed loop begins. A failed read drops
// whatever had reached the buffer and leaves it empty.
const Bytes& ShippedPng() {
    static const Bytes bytes = [] {
        Bytes out;
        std::string error;
        const auto file = std::filesystem::path(GW_BENCH_ASSETS_DIR) / "textures" / "machine_paint.png";
        if (!gw::TextureDecoder::ReadFile(file, {}, out, error)) out.clear();
        return out;
    }();
    return bytes;
}

// Encoded once from the decoded PNG, so both formats carry the same width and height. When the PNG
// does not decode, the result stays empty.
const Bytes& SamePictureAsJpeg() {
    static const Bytes bytes = [] {
        Bytes out;
        gw::TextureImage image;
        std::string error;
        if (!gw::TextureDecoder::Decode(ShippedPng(), {}, image, error)) return out;
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                // stb hands the encoded file over in pieces, so each call appends; overwriting
                // would keep just the last piece.
                auto* o = static_cast<Bytes*>(context);
                o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            },
            &out, image.width, image.height, 4, image.rgba.data(), 90);
        return out;
    }();
    return bytes;
}

void Decoder(benchmark::State& state, const Bytes& bytes) {
    for (auto _ : state) {
        // A fresh image each iteration makes the pixel buffer's allocation part of the measured
        // time.
        gw::TextureImage image;
        std::string error;
        if (!gw::TextureDecoder::Decode(bytes, {}, image, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    // Counts the encoded bytes read, not the pixels produced, so a rate compares two decoders on
    // the same file but not PNG with JPEG.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Stb(benchmark::State& state, const Bytes& bytes) {
    for (auto _ : state) {
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for RGBA whatever channels the file stores, which is why the copy below
        // can take w * h * 4 bytes.
        unsigned char* data =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        if (!data) state.SkipWithError(stbi_failure_reason());
        // The game keeps the pixels in a vector: the copy is part of stb's cost there.
        gw::TextureImage image{w, h, Bytes(data, data + static_cast<std::size_t>(w) * h * 4)};
        benchmark::DoNotOptimize(image.rgba.data());
        stbi_image_free(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ShippedPng_Decoder(benchmark::State& state) { Decoder(state, ShippedPng()); }
void BM_ShippedPng_Stb(benchmark::State& state) { Stb(state, ShippedPng()); }
void BM_SamePictureJpeg_Decoder(benchmark::State& state) { Decoder(state, SamePictureAsJpeg()); }
void BM_SamePictureJpeg_Stb(benchmark::State& state) { Stb(state, SamePictureAsJpeg()); }
/// The scene check's look at one texture file: read it and decode its header only.
void BM_ShippedPng_HeaderCheck(benchmark::State& state) {
    for (auto _ : state) {
        // An empty string means that no problem was found.
        std::string problem = gw::TextureLibrary::Problem("machine_paint", GW_BENCH_ASSETS_DIR);
        if (!problem.empty()) state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(problem);
    }
}
BENCHMARK(BM_ShippedPng_HeaderCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedPng_Decoder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedPng_Stb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamePictureJpeg_Decoder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamePictureJpeg_Stb)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
