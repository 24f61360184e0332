// Model files: reading and checking a generated 200-part machine, and the whole load a renderer
// triggers on first use (read, generate every mesh, merge per material for the whole model and for
// every joint's renderer).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/diagnostics.h"
#include "platform/render/model_file.h"
#include "platform/render/model_library.h"
#include "platform/render/register_render_types.h"

namespace {

constexpr int kGroups = 20;
// Nine is also the number of mesh kinds in MeshOf, so each group holds one of every kind.
constexpr int kPartsPerGroup = 9;  // plus the group's pivot: 200 parts in all

/// One mesh of each kind in turn.
std::string MeshOf(int i) {
    static const char* meshes[] = {
        R"({"type": "box", "size": [1.2, 0.4, 2], "bevel": 0.04})",
        R"({"type": "cylinder", "radius": 0.3, "height": 0.5, "innerRadius": 0.2})",
        R"({"type": "cone", "radiusBottom": 0.4, "radiusTop": 0.2, "height": 0.6})",
        R"({"type": "sphere", "radius": 0.25})",
        R"({"type": "capsule", "radius": 0.1, "height": 1.2})",
        R"({"type": "wedge", "size": [1, 0.5, 1]})",
        R"({"type": "extrude", "outline": [[0,0],[1,0],[1,0.3],[0.3,0.3],[0.3,1],[0,1]], "depth": 0.1, "bevel": 0.02})",
        R"({"type": "lathe", "profile": [[0.2, 0], [0.35, 0.2], [0.3, 0.5], [0.1, 0.6]]})",
        R"({"type": "track", "length": 3, "radius": 0.4, "width": 0.5, "thickness": 0.08, "links": 40})",
    };
    // The divisor must equal the length of the array: a mesh added above is not used until it is
    // raised.
    return meshes[i % 9];
}

// Writes the model as JSON text and returns the assets folder, not the file. The process id in the
// path keeps runs at the same time out of each other's files. The stream closes as the function
// returns, so the text is on file before a caller can read it.
std::filesystem::path WriteModel() {
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("gw_model_bench_" + std::to_string(::getpid())) / "assets";
    std::filesystem::create_directories(assets / "models");
    std::ofstream out(assets / "models" / "Machine.json");
    out << R"({"materials": {"paint": {"color": [1, 0.7, 0.1], "texture": "paint"}, "steel": {"texture": "metal"},
               "rubber": {"texture": "rubber"}}, "parts": [{"name": "Body", "children": [)";
    for (int g = 0; g < kGroups; ++g) {
        // The comma goes before every element but the first, since JSON allows none after the
        // last.
        if (g) out << ",";
        // Groups 0, 4, 8, 12 and 16 become joints; LoadAndMergeModel asks for these by name, so
        // change the two together.
        out << R"({"name": "Group )" << g << R"(", "joint": )" << (g % 4 == 0 ? "true" : "false")
            << R"(, "position": [)" << g << R"(, 0, 0], "rotation": [0, )" << g * 7
            << R"(, 0], "children": [)";
        for (int p = 0; p < kPartsPerGroup; ++p) {
            static const char* materials[] = {"paint", "steel", "rubber"};
            if (p) out << ",";
            // The group number in the name keeps it unique across the model, as in "Part 3.7".
            out << R"({"name": "Part )" << g << "." << p << R"(", "material": ")" << materials[p % 3]
                << R"(", "position": [0, )" << p * 0.5 << R"(, 0], "rotation": [10, 0, 5], "mesh": )"
                << MeshOf(p) << "}";
        }
        out << "]}";
    }
    // Closes, in order, the children of Body, Body itself, the parts list and the root object.
    out << "]}]}\n";
    return assets;
}

struct BenchAssets {
    BenchAssets() : dir(WriteModel()) {}
    // dir ends in "assets", so its parent is the folder made for this process, and removing that
    // leaves nothing behind.
    ~BenchAssets() { std::filesystem::remove_all(dir.parent_path()); }
    std::filesystem::path dir;
};

BenchAssets& Assets() {
    // Built on the first call and shared by both benchmarks, so the file is written once; the
    // destructor removes it at normal program exit.
    static BenchAssets assets;
    return assets;
}

/// Reading and checking the file only.
void ReadModel(benchmark::State& state) {
    gw::RegisterRenderTypes();
    for (auto _ : state) {
        gw::Diagnostics diagnostics;
        auto model = gw::ModelFile(Assets().dir, diagnostics).Read("Machine");
        // A model that comes back with any diagnostic counts as a failure too.
        if (!model || !diagnostics.empty()) state.SkipWithError(diagnostics.Joined().c_str());
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(ReadModel)->Unit(benchmark::kMillisecond);

/// First use: read, generate and merge for the whole model and for each joint's renderer.
void LoadAndMergeModel(benchmark::State& state) {
    gw::RegisterRenderTypes();
    std::size_t triangles = 0;
    for (auto _ : state) {
        // A new library for each iteration, so pieces held by the last one cannot shorten this
        // load.
        gw::ModelLibrary library(Assets().dir);
        // Reset here so that the counter shows one load and not the sum over the iterations.
        triangles = 0;
        for (const char* part : {"", "Body", "Group 0", "Group 4", "Group 8", "Group 12", "Group 16"}) {
            const std::vector<gw::RenderPiece>* pieces = library.Pieces("Machine", part);
            if (!pieces) {
                state.SkipWithError("the model did not load");
                break;
            }
            // The pieces are read while library is still alive. The sum runs over all the
            // requests, so geometry returned for two of them counts twice.
            for (const gw::RenderPiece& piece : *pieces) triangles += piece.mesh->triangleCount();
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(LoadAndMergeModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
