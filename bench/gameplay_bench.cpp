// Frame time of the construction scene "Gameplay", headless, in each of levels 0 to 5 while the
// level's first machine works: it drives forward and turns for 5 s, then with its work controls
// open (the drill or the blade spinning, or the excavator's arm) the arm keys are held one way for
// 5 s and back for 5 s; twice over. Each frame is one engine tick of 1/60 s, timed on its own; the
// counters are the median (p50_ms), the 99th percentile (p99_ms) and the slowest frame (max_ms).
// MineExplosion times level 0's explode button: the press and the frame that follows it
// (explode_ms), and the median and slowest of the second after it while the blast plays out.
// Quote medians over repetitions:
//   gw_bench_gameplay --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "construction/game_controller_of_train_track.h"
#include "frame_times.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPhaseFrames = 300;  // 5 s of each kind of work
constexpr int kFrames = 6 * kPhaseFrames;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Hold(std::initializer_list<std::string_view> keys, bool down) {
    for (std::string_view key : keys) gw::Input::FeedKey(key, down);
}

/// The keys of each phase: driving (W forward, D right), then the arm's two joysticks one way
/// (K boom down, L swing right, Down stick, Right bucket) and back (I, J, Up, Left).
const std::initializer_list<std::string_view> kDrive{"w", "d"};
const std::initializer_list<std::string_view> kArmDown{"k", "l", "down", "right"};
const std::initializer_list<std::string_view> kArmUp{"i", "j", "up", "left"};

void ReleaseAll() {
    Hold(kDrive, false);
    Hold(kArmDown, false);
    Hold(kArmUp, false);
}

/// The scene loaded at a level, run for its first second; null (with the error set) if it failed.
struct Site : gw::bench::HeadlessGame {
    gw::GameControllerOfTrainTrack* controller = nullptr;

    Site(benchmark::State& state, int level) {
        store.SetInt("ModeSelection", 1);
        store.SetInt("TotalLevels", 11);
        store.SetInt("UnlockedLevelsCount", level + 1);
        store.SetInt("SelectedLevel", level);
        if (!engine->LoadSceneNow("Gameplay")) {
            state.SkipWithError("Gameplay did not load");
            return;
        }
        for (int i = 0; i < 60; ++i) engine->Tick(kFrame);  // starts, the first physics steps
        controller = gw::GameControllerOfTrainTrack::instance.Get();
        if (!controller || !controller->CurrentVehicle) {
            state.SkipWithError("no train-track controller with a current machine in the scene");
            controller = nullptr;
        }
    }
    ~Site() { ReleaseAll(); }
};

/// Opens the work controls of the level's machine as its work button does, and starts its tool.
void WorkControlsOn(gw::GameControllerOfTrainTrack& c) {
    switch (c.LevelCheck) {
        case 0:
            c.CrushOn();
            c.CrusherControlOn();
            break;
        case 1:
            c.BladerControlling();
            c.BladerOn();
            break;
        default: c.ExcavatorControlling(); break;
    }
}

void GameplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Site site(state, level);
    if (!site.controller) return;
    gw::GameControllerOfTrainTrack& controller = *site.controller;

    // What the machine did, so the timing is known to be of work: metres driven, degrees the
    // excavator's upper body swung, and whether the drill or blade spun while its controls were open.
    gw::Transform* body = controller.CurrentVehicle->transform();
    gw::Transform* swing = body->Find("ExcBase");
    gw::Vector3 lastAt = body->position();
    float lastSwing = swing ? swing->localEulerAngles().y : 0.0f;
    double driven = 0.0, swung = 0.0;
    int toolFrames = 0;

    std::vector<double> ms;
    ms.reserve(kFrames);
    int frame = 0;
    for (auto _ : state) {
        const int phase = (frame / kPhaseFrames) % 3;
        if (frame % kPhaseFrames == 0) {
            ReleaseAll();
            if (phase == 0) {
                controller.VehicleControlling();
                Hold(kDrive, true);
            } else {
                WorkControlsOn(controller);
                Hold(phase == 1 ? kArmDown : kArmUp, true);
            }
        }
        const auto start = Clock::now();
        site.engine->Tick(kFrame);
        ms.push_back(Ms(start));
        ++frame;
        driven += (body->position() - lastAt).Magnitude();
        lastAt = body->position();
        if (swing) {
            const float now = swing->localEulerAngles().y;
            swung += std::fabs(std::remainder(now - lastSwing, 360.0f));
            lastSwing = now;
        }
        if (controller.CrusherRotate || controller.BladerRotate) ++toolFrames;
    }
    if (ms.empty()) return;
    gw::bench::ReportFrameTimes(state, ms);
    state.counters["driven_m"] = driven;
    state.counters["swung_deg"] = swung;
    state.counters["tool_s"] = toolFrames * kFrame;
}

void MineExplosion(benchmark::State& state) {
    std::vector<double> explode, after;
    for (auto _ : state) {
        state.PauseTiming();
        auto site = std::make_unique<Site>(state, 0);
        if (!site->controller) return;
        state.ResumeTiming();
        const auto start = Clock::now();
        site->controller->ExplosionButton();
        site->engine->Tick(kFrame);
        explode.push_back(Ms(start));
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            const auto tick = Clock::now();
            site->engine->Tick(kFrame);
            after.push_back(Ms(tick));
        }
        site.reset();
        state.ResumeTiming();
    }
    if (explode.empty()) return;
    std::sort(explode.begin(), explode.end());
    std::sort(after.begin(), after.end());
    state.counters["explode_ms"] = explode[explode.size() / 2];
    state.counters["after_p50_ms"] = after[after.size() / 2];
    state.counters["after_max_ms"] = after.back();
}

}  // namespace

BENCHMARK(GameplayLevel)->DenseRange(0, 5)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(MineExplosion)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
