// The terrain tools on a 513² terrain with its physics height field listening: one tool stamp, the
// restore after a dig (a small square, and the whole grid changed), the restore of untouched ground
// that the leveler's ray runs every frame, and a whole frame with the leveler on the ground behind a
// digging bucket. Each timed part ends with a renderer's re-upload of the dirty rectangles (heights
// and layers), and counts the samples that reached it; physics_sees is 1 when a ray onto the physics
// height field afterwards finds the ground where the last edit left it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/physics/physics.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"
#include "terrain_upload.h"
#include "worksite/increaseterrain.h"
#include "worksite/leveler_ray.h"
#include "worksite/register_types.h"
#include "worksite/reset_terrain_height.h"

namespace gw {
namespace {

/// The game's terrain object: 513² samples over 513 × 60 × 513 m (one sample a metre), flat at 6 m,
/// with its collider and saved heights.
struct Site {
    Engine engine;
    Terrain* terrain = nullptr;
    ResetTerrainHeight* reset = nullptr;

    Site() {
        RegisterEngineTypes();
        RegisterWorksiteToolTypes();
        Log::SetEcho(false);
        GameObject* go = GameObject::Create("Terrain");
        go->SetActive(false);
        go->tag = "Terrain";
        terrain = go->AddComponent<Terrain>();
        terrain->size = {513, 60, 513};
        terrain->baseHeight = 6.0f;
        go->AddComponent<TerrainCollider>();
        reset = go->AddComponent<ResetTerrainHeight>();
        go->SetActive(true);
        engine.Tick(Time::fixedDeltaTime);
        Upload();
    }
    TerrainData& data() { return *terrain->terrainData; }

    /// What the renderer does with the dirty rectangles. Returns the samples copied.
    std::size_t Upload() { return upload.Copy(data()); }

    /// 1 when a ray straight down onto the physics height field finds the ground at sample (x, z)
    /// where the terrain's data has it (to 1 cm), else 0. Ask inside a flat square, away from slopes.
    double PhysicsSees(int x, int z) {
        const Vector3 spacing = data().sampleSpacing();
        const Vector3 above{static_cast<float>(x) * spacing.x, 100.0f, static_cast<float>(z) * spacing.z};
        RaycastHit hit;
        if (!Physics::Raycast(above, Vector3(0, -1, 0), hit, 200.0f)) return 0.0;
        return std::fabs(hit.point.y - data().GetHeight(x, z)) < 0.01f ? 1.0 : 0.0;
    }

    /// Sets a side × side square at (x, z) to `height` (normalised), as a dig would.
    void Dig(int x, int z, int side, float height) {
        std::vector<float> square(static_cast<std::size_t>(side) * side, height);
        data().SetHeightsDelayLOD(x, z, side, side, square.data());
    }

    bench::TerrainUpload upload;
};

// One stamp of a moving tool (arg: the stamp's side): the height write with the physics told,
// the dirt painted and kept for the restore, and the re-upload.
void BM_ToolStamp(benchmark::State& state) {
    Site site;
    const int side = static_cast<int>(state.range(0));
    GameObject* tool = GameObject::Create("Bucket");
    auto* stamp = tool->AddComponent<increaseterrain>();
    stamp->myterrain = site.terrain;
    stamp->size = side;
    stamp->desireHeight = 0.05f;
    stamp->Start();
    const TerrainData::Block deep = stamp->heights;
    const TerrainData::Block shallow(deep.size(), std::vector<float>(deep.size(), 0.07f));
    std::size_t uploaded = 0;
    int step = 0;
    for (auto _ : state) {
        // Along a row and back, alternating two depths so that every stamp changes its samples.
        stamp->heights = (step / 400) % 2 ? shallow : deep;
        tool->transform()->SetPosition({20.5f + static_cast<float>(step % 400), 6.0f, 200.5f});
        stamp->Update();
        uploaded += site.Upload();
        ++step;
    }
    state.counters["uploaded/stamp"] =
        static_cast<double>(uploaded) / static_cast<double>(state.iterations());
    // The last stamp is where the physics finds the ground.
    state.counters["physics_sees"] = site.PhysicsSees(stamp->posXInTerrain, stamp->posYInTerrain);
}
BENCHMARK(BM_ToolStamp)->Arg(4)->Arg(8)->Unit(benchmark::kNanosecond);

// The restore after the ground changed (arg: side of the changed square; 513 changes every sample),
// then the re-upload. The change itself is not timed.
void BM_RestoreAfterDig(benchmark::State& state) {
    Site site;
    const int side = static_cast<int>(state.range(0));
    const int at = side >= 513 ? 0 : 240;
    std::size_t uploaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        site.Dig(at, at, side, 0.05f);
        site.Upload();
        state.ResumeTiming();
        site.reset->ResetCallTerrain();
        uploaded += site.Upload();
    }
    state.counters["uploaded/restore"] =
        static_cast<double>(uploaded) / static_cast<double>(state.iterations());
    state.counters["physics_sees"] = site.PhysicsSees(at + side / 2, at + side / 2);
}
// A fixed count: the untimed change of the whole grid would otherwise run for a long time.
BENCHMARK(BM_RestoreAfterDig)->Arg(4)->Arg(33)->Arg(513)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// What a restore costs for the ground it changed: putting back a dug 33 × 33 square against putting
// back the whole grid, each end to end (the writes, the physics told of the rectangles, the
// re-upload), in turn on the same terrain. Reports both medians (square_us, whole_us) and the one
// over the other (vs_whole); the digs between them count only in the benchmark's own time.
void BM_RestoreSquareVsWhole(benchmark::State& state) {
    Site site;
    std::vector<double> square, whole;
    auto restore = [&site](std::vector<double>& us) {
        const auto start = std::chrono::steady_clock::now();
        site.reset->ResetCallTerrain();
        benchmark::DoNotOptimize(site.Upload());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        site.Dig(240, 240, 33, 0.05f);
        site.Upload();
        restore(square);
        site.Dig(0, 0, 513, 0.05f);
        site.Upload();
        restore(whole);
    }
    std::sort(square.begin(), square.end());
    std::sort(whole.begin(), whole.end());
    const double squareUs = square[square.size() / 2], wholeUs = whole[whole.size() / 2];
    state.counters["square_us"] = squareUs;
    state.counters["whole_us"] = wholeUs;
    state.counters["vs_whole"] = squareUs / wholeUs;
    state.counters["physics_sees"] = site.PhysicsSees(256, 256);
}
BENCHMARK(BM_RestoreSquareVsWhole)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The leveler's blade down over dug ground: its band (6 × 4 samples under the blade) put back each
// frame, against the whole grid put back at once, each end to end (the write, the physics told,
// the re-upload) on a terrain dug all over. Reports both medians (band_us, whole_us) and the one
// over the other (vs_whole).
void BM_LevelerBandVsWhole(benchmark::State& state) {
    Site site;
    std::vector<double> band, whole;
    auto timed = [&site](std::vector<double>& us, auto&& restore) {
        const auto start = std::chrono::steady_clock::now();
        restore();
        benchmark::DoNotOptimize(site.Upload());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    };
    int step = 0;
    for (auto _ : state) {
        site.Dig(0, 0, 513, 0.05f);
        site.Upload();
        const HeightRect under{200 + step % 100, 240, 6, 4};
        timed(band, [&] { site.reset->RestoreHeights(under); });
        timed(whole, [&] { site.reset->ResetCallTerrain(); });
        ++step;
    }
    std::sort(band.begin(), band.end());
    std::sort(whole.begin(), whole.end());
    const double bandUs = band[band.size() / 2], wholeUs = whole[whole.size() / 2];
    state.counters["band_us"] = bandUs;
    state.counters["whole_us"] = wholeUs;
    state.counters["vs_whole"] = bandUs / wholeUs;
}
BENCHMARK(BM_LevelerBandVsWhole)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The leveler's ray on untouched ground: a restore every frame that has nothing to put back.
void BM_RestoreUntouched(benchmark::State& state) {
    Site site;
    for (auto _ : state) {
        site.reset->ResetCallTerrain();
        benchmark::DoNotOptimize(site.Upload());
    }
}
BENCHMARK(BM_RestoreUntouched)->Unit(benchmark::kNanosecond);

// A whole headless frame of a road site: a bucket stamping a new 4 × 4 pit each frame and the
// leveler's blade down on the ground elsewhere, its ray cast every frame (the frame's physics, the
// stamp, the ray cast and the blade's band), then the re-upload.
void BM_LevelerFrame(benchmark::State& state) {
    Site site;
    GameObject* bucket = GameObject::Create("Bucket");
    auto* stamp = bucket->AddComponent<increaseterrain>();
    stamp->myterrain = site.terrain;
    stamp->size = 4;
    stamp->desireHeight = 0.05f;
    GameObject* blade = GameObject::Create("Blade");
    blade->transform()->SetPosition({300.5f, 9.0f, 300.5f});
    auto* ray = blade->AddComponent<LevelerRay>();
    ray->Blade = blade;
    ray->groundGap = 10.0f;  // counts as down: the band under it is put back every frame it moves
    site.engine.Tick(1.0 / 60.0);
    std::size_t uploaded = 0;
    int step = 0;
    for (auto _ : state) {
        bucket->transform()->SetPosition({20.5f + static_cast<float>(step % 400), 6.0f, 100.5f});
        site.engine.Tick(1.0 / 60.0);
        uploaded += site.Upload();
        ++step;
    }
    state.counters["uploaded/frame"] =
        static_cast<double>(uploaded) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
