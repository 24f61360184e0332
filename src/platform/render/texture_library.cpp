/*
 * Supplies textures by name, painted in code or read from the textures folder. Each painter is a
 * plain function from a point (u, v) to a colour; it keeps no state and gives the same picture on
 * every run. Generate looks a painter up in kGenerators and samples it once per pixel. Load tries
 * that first, so a generated name wins over a file of the same name, and otherwise LoadFile goes
 * through TextureDecoder. Problem makes the same choice but stops at the file's header.
 */
#include "platform/render/texture_library.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/texture_decoder.h"
#include "platform/render/texture_names.h"

namespace gw {
namespace {

constexpr int kSize = TextureLibrary::kGeneratedSize;

// Repeatable pseudo-random value for a lattice point. Unsigned arithmetic lets the products wrap;
// the low 24 bits over 2^24 - 1 give 0..1 with both ends possible, and 24 bits fit a float
// exactly.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777215.0f;
}

/// Value noise with `px` × `py` lattice cells across the texture, wrapping at its edges (a lattice
/// longer one way than the other stretches the grain: brushed metal, streaks).
float Noise2(float u, float v, int px, int py, int seed) {
    const float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Eases the fraction so the slope is zero at cell borders and no creases show: 0.25 becomes
    // 0.15625, 0.5 stays.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    // The second modulo brings negative indices back into range. With `px` 4, -1 becomes 3 and 4
    // becomes 0, which is what joins opposite edges. Both counts must be above zero.
    auto at = [&](int a, int b) { return Hash(((a % px) + px) % px, ((b % py) + py) % py, seed); };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

float Noise(float u, float v, int period, int seed) {
    return Noise2(u, v, period, period, seed);
}

/// Octaves of Noise from `period` cells up, 0..1.
float Fbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    // Each octave doubles the cells and halves the weight, with its own seed so the layers don't
    // line up. Four octaves from 4 use 4, 8, 16 and 32 cells and weights adding up to 0.9375,
    // which the division evens out. `octaves` must be at least 1, or that divides zero by zero.
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(u, v, period << o, seed + o * 17) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

/// Distance to the nearest of `cells`² jittered points (wrapping), and that point's random value.
float Cells(float u, float v, int cells, int seed, float* id = nullptr) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float best = 9.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const int wx = ((cx % cells) + cells) % cells, wy = ((cy % cells) + cells) % cells;
            // The jitter comes from the wrapped cell but the position from the unwrapped one. With
            // 24 cells, cell -1 borrows the point of cell 23 and still lies just left of 0, so
            // distances run on across the edge.
            const float px = static_cast<float>(cx) + Hash(wx, wy, seed);
            const float py = static_cast<float>(cy) + Hash(wx, wy, seed + 1);
            const float d = std::hypot(px - x, py - y);
            if (d < best) {
                best = d;
                if (id) *id = Hash(wx, wy, seed + 2);
            }
        }
    }
    return best;
}

// Channels may go above 1 while painting; Generate clamps them. Colours given as three values are
// opaque.
struct Rgb {
    float r, g, b, a = 1.0f;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgb Scale(const Rgb& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Soft step from 0 at `e0` to 1 at `e1`, which must differ. Smooth(0.25, 0.55, 0.4) is halfway and
// gives 0.5.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

using Painter = std::function<Rgb(float u, float v)>;

Rgb Grass(float u, float v) {
    const float patches = Fbm(u, v, 4, 4, 11);
    const float blades = Noise(u, v, 128, 12) * 0.6f + Noise(u, v, 64, 13) * 0.4f;
    Rgb c = Mix({0.26f, 0.40f, 0.15f}, {0.42f, 0.50f, 0.22f}, patches);
    c = Mix(c, {0.50f, 0.50f, 0.30f}, Smooth(0.62f, 0.8f, Fbm(u, v, 8, 3, 14)) * 0.5f);
    return Scale(c, 0.78f + 0.4f * blades);
}
Rgb Dirt(float u, float v) {
    const float base = Fbm(u, v, 4, 5, 21);
    float id = 0.0f;
    const float pebble = Cells(u, v, 24, 22, &id);
    Rgb c = Mix({0.36f, 0.27f, 0.18f}, {0.52f, 0.41f, 0.28f}, base);
    if (pebble < 0.22f && id > 0.6f) c = Scale(c, 0.8f + 0.3f * id);
    return Scale(c, 0.9f + 0.2f * Noise(u, v, 96, 23));
}
Rgb Gravel(float u, float v) {
    float id = 0.0f;
    const float d = Cells(u, v, 28, 31, &id);
    // 1 up to 0.25 cells from a stone's centre and 0 from 0.55 on, so brightness falls from 1.1 to
    // 0.55 in the gaps. `id` gives each stone a single tone.
    const float stone = 1.0f - Smooth(0.25f, 0.55f, d);
    Rgb c = Mix({0.38f, 0.36f, 0.33f}, {0.66f, 0.64f, 0.6f}, id);
    c = Scale(c, 0.55f + 0.55f * stone);
    return Scale(c, 0.9f + 0.2f * Noise(u, v, 128, 32));
}
Rgb Sand(float u, float v) {
    // Ten whole waves fit v, and the noise that bends them wraps too, so the ripples meet at the
    // edges.
    const float ripple = std::sin((v * 10.0f + Fbm(u, v, 4, 3, 41) * 2.0f) * 2.0f * 3.14159265f);
    Rgb c = Mix({0.70f, 0.61f, 0.43f}, {0.82f, 0.74f, 0.55f}, Fbm(u, v, 4, 4, 42));
    return Scale(c, 0.92f + 0.05f * ripple + 0.1f * Noise(u, v, 128, 43));
}
Rgb Asphalt(float u, float v) {
    const float grit = Noise(u, v, 128, 51);
    Rgb c = Mix({0.17f, 0.17f, 0.18f}, {0.27f, 0.27f, 0.28f}, Fbm(u, v, 4, 4, 52));
    if (grit > 0.82f) c = Scale(c, 1.5f);
    return c;
}
Rgb Concrete(float u, float v) {
    Rgb c = Mix({0.55f, 0.54f, 0.51f}, {0.70f, 0.69f, 0.66f}, Fbm(u, v, 4, 5, 61));
    if (Noise(u, v, 128, 62) > 0.88f) c = Scale(c, 0.75f);
    return c;
}
Rgb Paint(float u, float v) {
    const float wear = Fbm(u, v, 8, 5, 71);
    Rgb c = Scale({0.95f, 0.94f, 0.92f}, 0.9f + 0.1f * Fbm(u, v, 16, 3, 72));
    // A few small chips of darker primer where the paint is worn, and fine scratches.
    c = Mix(c, {0.55f, 0.52f, 0.48f}, Smooth(0.76f, 0.8f, wear) * 0.6f);
    if (Noise2(u, v, 26, 256, 73) > 0.93f) c = Scale(c, 0.9f);
    return c;
}
Rgb Rubber(float u, float v) {
    return Scale({0.12f, 0.12f, 0.12f}, 0.85f + 0.3f * Fbm(u, v, 16, 3, 81));
}
Rgb Wood(float u, float v) {
    const float warp = Fbm(u, v, 4, 3, 91) * 0.6f;
    const float rings = 0.5f + 0.5f * std::sin((u * 12.0f + warp) * 2.0f * 3.14159265f);
    // Four planks, their joints away from the picture's edge so the plank across it stays one.
    const float along = v * 4.0f + 0.5f;
    // `along` runs from 0.5 to 4.5, so the modulo gives the half plank at the bottom the number,
    // and with it the tone, of the half at the top.
    const int plank = static_cast<int>(std::floor(along)) % 4;
    Rgb c = Mix({0.42f, 0.28f, 0.15f}, {0.62f, 0.45f, 0.27f}, rings * 0.6f + 0.4f * Hash(plank, 0, 92));
    // A plank is 64 pixels of the 256, so the dark joint is two rows.
    if (std::fmod(along, 1.0f) < 0.03f) c = Scale(c, 0.6f);
    return Scale(c, 0.9f + 0.15f * Noise(u, v, 64, 93));
}
Rgb Rust(float u, float v) {
    const float f = Fbm(u, v, 4, 5, 101);
    Rgb c = Mix({0.35f, 0.17f, 0.08f}, {0.62f, 0.33f, 0.13f}, f);
    return Scale(c, 0.8f + 0.35f * Noise(u, v, 96, 102));
}
Rgb Metal(float u, float v) {
    // Brushed along u: noise stretched in one direction.
    const float brushed = Noise(u, v, 4, 111) * 0.3f + Noise2(u, v, 32, 128, 112) * 0.7f;
    return Scale({0.62f, 0.63f, 0.65f}, 0.85f + 0.25f * brushed);
}
Rgb Stripes(float u, float v) {
    const float t = std::fmod(u + v, 0.5f) / 0.5f;  // four bands corner to corner, seamless
    Rgb c = t < 0.5f ? Rgb{0.95f, 0.93f, 0.88f} : Rgb{0.08f, 0.08f, 0.08f};
    return Mix(c, {0.5f, 0.48f, 0.45f}, Smooth(0.7f, 0.85f, Fbm(u, v, 4, 4, 121)) * 0.5f);
}
Rgb Track(float u, float v) {
    // One shoe per quarter of v: a raised grouser bar across u, the gaps darker (the edge of the
    // picture falls mid-shoe).
    const float s = std::fmod(v * 4.0f + 0.5f, 1.0f);
    // Of the 64 rows of a shoe, 5 are the dark gap, the next 14 the bar and the rest the plate
    // between.
    float k = s < 0.08f ? 0.35f : (s < 0.3f ? 1.0f : 0.72f);
    if (u < 0.04f || u > 0.96f) k *= 0.7f;
    return Scale({0.30f, 0.29f, 0.28f}, k * (0.85f + 0.3f * Noise(u, v, 64, 131)));
}
Rgb Glass(float u, float v) {
    const float streak = Noise2(u, v, 6, 32, 141);
    return {0.92f + 0.08f * streak, 0.95f + 0.05f * streak, 1.0f, 1.0f};
}

struct Generator {
    const char* name;
    Rgb (*paint)(float, float);
};
// The table behind GeneratedNames, IsGenerated and Generate. Problem also goes by
// kGeneratedTextures in texture_names.h, so a painter added here needs its name there too, or
// Problem reports it as unknown unless a PNG of that name exists.
constexpr Generator kGenerators[] = {
    {"grass", Grass},       {"dirt", Dirt},       {"gravel", Gravel}, {"sand", Sand},   {"asphalt", Asphalt},
    {"concrete", Concrete}, {"paint", Paint},     {"rubber", Rubber}, {"wood", Wood},   {"rust", Rust},
    {"metal", Metal},       {"stripes", Stripes}, {"track", Track},   {"glass", Glass},
};

}  // namespace

const std::vector<std::string>& TextureLibrary::GeneratedNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Generator& g : kGenerators) out.emplace_back(g.name);
        return out;
    }();
    return names;
}

bool TextureLibrary::IsGenerated(std::string_view name) {
    return std::any_of(std::begin(kGenerators), std::end(kGenerators),
                       [name](const Generator& g) { return name == g.name; });
}

bool TextureLibrary::Generate(std::string_view name, TextureImage& out) {
    const Generator* g = nullptr;
    for (const Generator& candidate : kGenerators) {
        if (name == candidate.name) g = &candidate;
    }
    if (!g) return false;
    out.width = out.height = kSize;
    out.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres, from 0.5/256 to 255.5/256, so u and v never reach 0 or 1 and
            // the spacing stays even across a repeat.
            const Rgb c =
                g->paint((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // Clamped before rounding, as painters overshoot: 1.1 is stored as 255, and 0.5 as
            // 128.
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return true;
}

namespace {
constexpr TextureDecoder::Limits kFileLimits{TextureLibrary::kMaxFileBytes, TextureLibrary::kMaxFileSize};
}  // namespace

bool TextureLibrary::LoadFile(const std::filesystem::path& file, TextureImage& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!TextureDecoder::ReadFile(file, kFileLimits, bytes, why) ||
        !TextureDecoder::Decode(bytes, kFileLimits, out, why)) {
        error = "texture " + file.string() + ": " + why;
        return false;
    }
    return true;
}

std::string TextureLibrary::Problem(std::string_view name, const std::filesystem::path& assetsDir) {
    // Runs before the path is built: it refuses names with a slash or backslash, so `file` stays
    // directly inside the textures folder.
    if (!IsTextureAvailable(name, assetsDir)) return UnknownTextureMessage(name);
    if (name.empty() || IsGenerated(name)) return {};
    const std::filesystem::path file = assetsDir / "textures" / (std::string(name) + ".png");
    std::vector<std::uint8_t> bytes;
    TextureDecoder::Header header;
    std::string why;
    // The whole file is read but no pixels are decoded, so damage between the header and the
    // closing bytes only shows up in Load.
    if (TextureDecoder::ReadFile(file, kFileLimits, bytes, why) &&
        TextureDecoder::ReadHeader(bytes, kFileLimits, header, why))
        return {};
    return "texture \"" + std::string(name) + "\" (textures/" + std::string(name) + ".png): " + why;
}

bool TextureLibrary::Load(std::string_view name, const std::filesystem::path& assetsDir, TextureImage& out,
                          std::string& error) {
    if (Generate(name, out)) return true;
    return LoadFile(assetsDir / "textures" / (std::string(name) + ".png"), out, error);
}

}  // namespace gw
