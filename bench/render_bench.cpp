// Frame time of the window frontend at each quality level: "primitives", a 513 × 513 terrain and 300
// lit primitives; "showroom", the same terrain with 20 machines of 14 parts each and 300 props in a
// handful of shared meshes and materials; the first with a terrain edit re-uploaded every frame; and
// last the game's "Machines" scene (every machine and prop on a 513 × 513 terrain). Each run reports its
// median and the 99th percentile of its frame times (p99_ms); the Machines scene also its Low median over
// the primitives case's Low median of the same run (vs_primitives) and the peak resident memory so far
// (peak_rss_mb). Needs a display; CI measures it under Xvfb's
// software renderer:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/gw_bench_render
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame_times.h"
#include "frontend/game_window.h"
#include "frontend/scene_renderer.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/io/file_scene_source.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"
#include "register_game_types.h"

namespace {

/// One engine and window for every benchmark of the run.
struct World {
    gw::Engine engine;
    gw::GameWindow window;
    gw::Terrain* terrain = nullptr;
    gw::GameObject* primitives = nullptr;
    gw::GameObject* showroom = nullptr;
    bool ok = false;

    World() {
        gw::RegisterGameTypes();  // with every engine type under them
        engine.SetSceneSource(std::make_shared<gw::FileSceneSource>(gw::Application::dataPath()));
        gw::WindowOptions options;
        options.silent = true;
        options.unpaced = true;
        std::string error;
        if (!window.Open(options, error)) {
            std::fprintf(stderr, "gw_bench_render: %s\n", error.c_str());
            return;
        }
        std::fprintf(stderr, "gw_bench_render: %s, %dx%d\n", window.glDescription().c_str(), window.width(),
                     window.height());

        gw::GameObject* camera = gw::GameObject::Create("Camera");
        camera->AddComponent<gw::Camera>();
        camera->transform()->SetPosition(gw::Vector3(250.0f, 60.0f, -20.0f));
        camera->transform()->SetLocalEulerAngles(gw::Vector3(20.0f, 0.0f, 0.0f));
        gw::GameObject* sun = gw::GameObject::Create("Sun");
        sun->AddComponent<gw::Light>();
        sun->transform()->SetLocalEulerAngles(gw::Vector3(50.0f, -30.0f, 0.0f));

        gw::GameObject* ground = gw::GameObject::Create("Terrain");
        terrain = ground->AddComponent<gw::Terrain>();
        terrain->heightmapResolution = 513;
        terrain->size = gw::Vector3(500.0f, 60.0f, 500.0f);
        terrain->hillHeight = 12.0f;
        terrain->EnsureData();

        primitives = gw::GameObject::Create("Primitives");
        for (int i = 0; i < 300; ++i) {
            gw::GameObject* item = gw::GameObject::Create("Item " + std::to_string(i));
            item->transform()->SetParent(primitives->transform(), false);
            auto* renderer = item->AddComponent<gw::MeshRenderer>();
            renderer->primitive = static_cast<gw::PrimitiveType>(i % 6 == 4 ? 0 : i % 6);  // planes are large
            renderer->material().color = gw::Color(0.3f + 0.002f * i, 0.5f, 0.7f - 0.002f * i, 1.0f);
            const float x = 150.0f + 10.0f * static_cast<float>(i % 20);
            const float z = 30.0f + 10.0f * static_cast<float>(i / 20);
            item->transform()->SetPosition(gw::Vector3(x, 20.0f + std::sin(x * 0.1f) * 3.0f, z));
            item->transform()->SetLocalScale(gw::Vector3(3.0f, 3.0f, 3.0f));
        }
        BuildShowroom();
        Show(false);
        engine.Tick(1.0 / 60.0);
        ok = true;
    }

    /// Machines of boxes and cylinders in three paints, and rocks, cones and pallets around them.
    void BuildShowroom() {
        showroom = gw::GameObject::Create("Showroom");
        const gw::Color paints[] = {{0.95f, 0.68f, 0.1f}, {0.9f, 0.45f, 0.1f}, {0.85f, 0.85f, 0.8f}};
        auto place = [this](const std::string& name, gw::GameObject* parent, gw::PrimitiveType type,
                            const gw::Vector3& at, const gw::Vector3& scale, const gw::Color& colour,
                            const char* texture) {
            gw::GameObject* part = gw::GameObject::Create(name);
            part->transform()->SetParent(parent->transform(), false);
            part->transform()->SetLocalPosition(at);
            part->transform()->SetLocalScale(scale);
            auto* r = part->AddComponent<gw::MeshRenderer>();
            r->primitive = type;
            r->material().color = colour;
            r->material().texture = texture;
        };
        for (int m = 0; m < 20; ++m) {
            gw::GameObject* machine = gw::GameObject::Create("Machine " + std::to_string(m));
            machine->transform()->SetParent(showroom->transform(), false);
            const float x = 200.0f + 12.0f * static_cast<float>(m % 5);
            const float z = 60.0f + 14.0f * static_cast<float>(m / 5);
            machine->transform()->SetPosition(gw::Vector3(x, terrain->SampleHeight(gw::Vector3(x, 0, z)), z));
            const gw::Color paint = paints[m % 3];
            for (int p = 0; p < 14; ++p) {
                const bool round = p % 4 == 3;
                place("Part " + std::to_string(p), machine,
                      round ? gw::PrimitiveType::Cylinder : gw::PrimitiveType::Box,
                      gw::Vector3(static_cast<float>(p % 3) - 1.0f, 0.6f + 0.4f * static_cast<float>(p / 3),
                                  0.5f * static_cast<float>(p % 2)),
                      round ? gw::Vector3(0.8f, 0.4f, 0.8f) : gw::Vector3(1.6f, 0.7f, 2.2f),
                      p < 10 ? paint : gw::Color(0.15f, 0.15f, 0.15f), p < 10 ? "paint" : "rubber");
            }
        }
        for (int i = 0; i < 300; ++i) {
            const float x =
                170.0f + 6.0f * static_cast<float>(i % 25) + 2.0f * std::sin(static_cast<float>(i));
            const float z = 40.0f + 9.0f * static_cast<float>(i / 25);
            const gw::Vector3 at(x, terrain->SampleHeight(gw::Vector3(x, 0, z)) + 0.4f, z);
            const int kind = i % 3;
            const gw::PrimitiveType type =
                kind == 0 ? gw::PrimitiveType::Sphere
                          : (kind == 1 ? gw::PrimitiveType::Cone : gw::PrimitiveType::Box);
            place("Prop " + std::to_string(i), showroom, type, at, gw::Vector3(0.9f, 0.8f, 0.9f),
                  kind == 0 ? gw::Color(0.55f, 0.53f, 0.5f)
                            : (kind == 1 ? gw::Color(1.0f, 0.45f, 0.1f) : gw::Color(0.7f, 0.55f, 0.35f)),
                  kind == 0 ? "gravel" : (kind == 1 ? "paint" : "wood"));
        }
    }

    void Show(bool showroomCase) {
        primitives->SetActive(!showroomCase);
        showroom->SetActive(showroomCase);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

const char* kQualityNames[] = {"Low", "Medium", "High"};

/// CPU time of every thread of the process so far (the software rasteriser's threads with the main
/// one), in milliseconds.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Frames drawn and shown, timed one by one: the median and the 99th percentile go into counters;
/// returns the median (0 without frames).
template <typename Body>
double TimedFrames(benchmark::State& state, Body&& body) {
    std::vector<double> ms;
    ms.reserve(4096);
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = ProcessCpuMilliseconds() - cpuBefore;
    if (ms.empty()) return 0.0;
    state.counters["all_cpu_ms"] = cpu / static_cast<double>(ms.size());
    return gw::bench::ReportFrameTimes(state, ms, false);
}

/// The median of the primitives case at Low in this run: the Machines scene's Low budget is half of it.
double g_primitivesLowMedian = 0.0;

/// The process's peak resident memory so far, in MB.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// One frame drawn and shown at a quality level (the engine frame itself is not counted); the
/// second argument picks the case (0 primitives, 1 showroom).
void DrawFrame(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const bool showroom = state.range(1) == 1;
    w.Show(showroom);
    gw::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(std::string(showroom ? "showroom " : "primitives ") + kQualityNames[state.range(0)]);
    w.window.DrawFrame();
    const double median = TimedFrames(state, [&w] { w.window.DrawFrame(); });
    if (!showroom && state.range(0) == 0) g_primitivesLowMedian = median;
    state.counters["pieces"] = w.window.scene().drawnPrimitives();
    state.counters["draws"] = w.window.scene().meshDrawCalls();
    state.counters["triangles"] = static_cast<double>(w.window.scene().meshTriangles());
    state.counters["terrain_vertices"] = static_cast<double>(w.window.scene().terrain().drawnVertices());
    state.counters["chunks"] = w.window.scene().terrain().drawnChunks();
    w.Show(false);
}
BENCHMARK(DrawFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

/// A quality switch every frame: no frame may rebuild the terrain.
void SwitchQuality(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    int level = 0;
    TimedFrames(state, [&] {
        gw::QualitySettings::SetQualityLevel(level);
        level = (level + 1) % 3;
        w.window.DrawFrame();
    });
}
BENCHMARK(SwitchQuality)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same with a 32 × 32-sample terrain edit each frame, re-uploaded as a dirty rectangle.
void DrawFrameWithTerrainEdit(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    gw::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(kQualityNames[state.range(0)]);
    gw::TerrainData* data = w.terrain->EnsureData();
    std::vector<float> block(32 * 32);
    w.window.DrawFrame();
    int frame = 0;
    TimedFrames(state, [&] {
        const float depth = 0.1f + 0.05f * static_cast<float>(frame++ % 2);
        for (float& h : block) h = depth;
        data->SetHeights(240, 240, 32, 32, block.data());
        w.window.DrawFrame();
    });
    state.counters["uploaded"] = static_cast<double>(w.window.scene().terrain().lastUploadVertices());
}
BENCHMARK(DrawFrameWithTerrainEdit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The game's Machines scene (it replaces the cases above, so it runs last), its camera as the scene
/// places it, after a second of frames.
void DrawMachines(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    static const bool loaded = w.engine.LoadSceneNow("Machines");
    if (!loaded) {
        state.SkipWithError("the Machines scene did not load");
        return;
    }
    gw::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    const bool merged = state.range(1) == 1;
    gw::SceneRenderer::mergeStillMeshes = merged;
    state.SetLabel(std::string("machines ") + kQualityNames[state.range(0)] + (merged ? "" : " unmerged"));
    for (int i = 0; i < 60; ++i) w.engine.Tick(1.0 / 60.0);
    for (int i = 0; i < 4; ++i) w.window.DrawFrame();  // still meshes merge after a few frames
    const double median = TimedFrames(state, [&w] { w.window.DrawFrame(); });
    gw::SceneRenderer::mergeStillMeshes = true;
    if (state.range(0) == 0 && merged && g_primitivesLowMedian > 0.0)
        state.counters["vs_primitives"] = median / g_primitivesLowMedian;  // the budget: at most 0.5
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.counters["pieces"] = w.window.scene().drawnPrimitives();
    state.counters["draws"] = w.window.scene().meshDrawCalls();
    state.counters["triangles"] = static_cast<double>(w.window.scene().meshTriangles());
    state.counters["terrain_vertices"] = static_cast<double>(w.window.scene().terrain().drawnVertices());
}
/// The second argument: 1 merges still meshes as the game does, 0 draws each as an instance (to
/// compare).
BENCHMARK(DrawMachines)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
