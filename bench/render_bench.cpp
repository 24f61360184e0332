// Frame time of the window frontend: a 513 × 513 terrain and 300 lit primitives drawn at each
// quality level (terrain mesh stride 4, 2, 1), and the same with a terrain edit re-uploaded every
// frame. Needs a display; CI measures it under Xvfb's software renderer:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/gw_bench_render
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/game_window.h"
#include "frontend/scene_renderer.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace {

/// One engine and window for every benchmark of the run.
struct World {
    gw::Engine engine;
    gw::GameWindow window;
    gw::Terrain* terrain = nullptr;
    bool ok = false;

    World() {
        gw::RegisterEngineTypes();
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

        for (int i = 0; i < 300; ++i) {
            gw::GameObject* item = gw::GameObject::Create("Item " + std::to_string(i));
            auto* renderer = item->AddComponent<gw::MeshRenderer>();
            renderer->primitive = static_cast<gw::PrimitiveType>(i % 6 == 4 ? 0 : i % 6);  // planes are large
            renderer->material().color = gw::Color(0.3f + 0.002f * i, 0.5f, 0.7f - 0.002f * i, 1.0f);
            const float x = 150.0f + 10.0f * static_cast<float>(i % 20);
            const float z = 30.0f + 10.0f * static_cast<float>(i / 20);
            item->transform()->SetPosition(gw::Vector3(x, 20.0f + std::sin(x * 0.1f) * 3.0f, z));
            item->transform()->SetLocalScale(gw::Vector3(3.0f, 3.0f, 3.0f));
        }
        engine.Tick(1.0 / 60.0);
        ok = true;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

const char* kQualityNames[] = {"Low", "Medium", "High"};

/// One frame drawn and shown at a quality level (the engine frame itself is not counted).
void DrawFrame(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    gw::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(kQualityNames[state.range(0)]);
    w.window.DrawFrame();  // the first frame at a new stride rebuilds the terrain mesh
    for (auto _ : state) w.window.DrawFrame();
    state.counters["primitives"] = w.window.scene().drawnPrimitives();
}
BENCHMARK(DrawFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    for (auto _ : state) {
        const float depth = 0.1f + 0.05f * static_cast<float>(frame++ % 2);
        for (float& h : block) h = depth;
        data->SetHeights(240, 240, 32, 32, block.data());
        w.window.DrawFrame();
    }
}
BENCHMARK(DrawFrameWithTerrainEdit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
