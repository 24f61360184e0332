// Checks a screenshot of the window tests:
//
//   gw_png_check FILE [--size W H] [--light X Y W H MIN MAX]... [--differs OTHER X Y W H MIN]...
//                [--darker OTHER X Y W H MIN]...
//
// Always: the file is a PNG that is not blank (more than a handful of colours, none covering
// nearly all of it). --size: exactly W × H pixels. --light: the share of light pixels (every
// channel 200 or more) in the rectangle of pixels X, Y (from the top left), W × H lies in
// [MIN, MAX] — text drawn in white there, or none. --differs: at least the share MIN of the
// rectangle's pixels differ from the same pixels of the PNG OTHER (of the same size) by more than
// 40 in some channel — something drawn there that OTHER lacks. --darker: at least the share MIN
// of them are darker than in OTHER by 24 or more in every channel — a shadow that OTHER lacks.
// Exit 0 when every check holds, else 1 with a line per failed check; 2 for bad arguments.

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool Load(const std::string& file, Picture& p) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return false;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return true;
}

bool Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text && *end == '\0';
}

int Usage() {
    std::fprintf(stderr, "usage: gw_png_check FILE [--size W H] [--light X Y W H MIN MAX]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string file = argv[1];
    Picture p;
    if (!Load(file, p)) {
        std::fprintf(stderr, "%s: not a readable PNG (%s)\n", file.c_str(), stbi_failure_reason());
        return 1;
    }

    int failures = 0;
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), message.c_str());
        ++failures;
    };

    // Not blank: a cleared or black frame has one colour; a drawn UI has many.
    std::map<unsigned, long> colours;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.At(x, y);
            ++colours[(unsigned{c[0]} << 16) | (unsigned{c[1]} << 8) | c[2]];
        }
    }
    long most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    const double total = static_cast<double>(p.width) * p.height;
    if (colours.size() < 16 || most > 0.98 * total) {
        fail("blank: " + std::to_string(colours.size()) + " colours, the commonest on " +
             std::to_string(static_cast<int>(100.0 * most / total)) + "% of the picture");
    }

    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        std::vector<double> v;
        const bool compare = option == "--differs" || option == "--darker";
        const int needed = option == "--size" ? 2 : option == "--light" ? 6 : compare ? 6 : -1;
        if (needed < 0 || i + needed >= argc) return Usage();
        Picture other;
        if (compare) {
            if (!Load(argv[i + 1], other)) {
                fail(std::string(argv[i + 1]) + ": not a readable PNG");
                i += needed;
                continue;
            }
            if (other.width != p.width || other.height != p.height) {
                fail(std::string(argv[i + 1]) + ": another size");
                i += needed;
                continue;
            }
        }
        for (int k = compare ? 2 : 1; k <= needed; ++k) {
            double n = 0.0;
            if (!Number(argv[i + k], n)) return Usage();
            v.push_back(n);
        }
        i += needed;
        if (option == "--size") {
            if (p.width != static_cast<int>(v[0]) || p.height != static_cast<int>(v[1])) {
                fail("size " + std::to_string(p.width) + "x" + std::to_string(p.height) + ", expected " +
                     std::to_string(static_cast<int>(v[0])) + "x" + std::to_string(static_cast<int>(v[1])));
            }
            continue;
        }
        const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
        const int x1 = x0 + static_cast<int>(v[2]), y1 = y0 + static_cast<int>(v[3]);
        if (x0 < 0 || y0 < 0 || x1 > p.width || y1 > p.height || x1 <= x0 || y1 <= y0) {
            fail("the rectangle " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                 std::to_string(x1 - x0) + " " + std::to_string(y1 - y0) + " is not inside the picture");
            continue;
        }
        if (compare) {
            long hits = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const unsigned char* a = p.At(x, y);
                    const unsigned char* b = other.At(x, y);
                    bool differs = false, darker = true;
                    for (int c = 0; c < 3; ++c) {
                        differs = differs || std::abs(int{a[c]} - int{b[c]}) > 40;
                        darker = darker && int{b[c]} - int{a[c]} >= 24;
                    }
                    if (option == "--differs" ? differs : darker) ++hits;
                }
            }
            const double share = static_cast<double>(hits) / ((x1 - x0) * static_cast<double>(y1 - y0));
            if (share < v[4]) {
                char line[300];
                std::snprintf(line, sizeof line,
                              "%s %s in %d,%d %dx%d: %.4f of the pixels, expected at least %g",
                              option.c_str() + 2, argv[i - 5], x0, y0, x1 - x0, y1 - y0, share, v[4]);
                fail(line);
            }
            continue;
        }
        long light = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = p.At(x, y);
                if (c[0] >= 200 && c[1] >= 200 && c[2] >= 200) ++light;
            }
        }
        const double share = static_cast<double>(light) / ((x1 - x0) * static_cast<double>(y1 - y0));
        if (share < v[4] || share > v[5]) {
            char line[200];
            std::snprintf(line, sizeof line, "light pixels in %d,%d %dx%d: %.4f, expected %g to %g", x0, y0,
                          x1 - x0, y1 - y0, share, v[4], v[5]);
            fail(line);
        }
    }
    return failures == 0 ? 0 : 1;
}
