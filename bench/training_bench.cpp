// Frame time of the training scene "GameplayTraining", headless, in each lesson 0 to 9 while the
// excavator works: with the engine started it drives forward and turns for 5 s, then in arm mode
// lowers the boom into the ground, swings, reaches out and curls the bucket for 5 s, and raises and
// swings back for 5 s; twice over. Each frame is one engine tick of 1/60 s, timed on its own; the
// counters are the median (p50_ms), the 99th percentile (p99_ms) and the slowest frame (max_ms).
// Quote medians over repetitions:
//   gw_bench_training --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "frame_times.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/io/file_scene_source.h"
#include "platform/store/settings_store.h"
#include "register_game_types.h"
#include "training/game_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPhaseFrames = 300;  // 5 s of each kind of work
constexpr int kFrames = 6 * kPhaseFrames;

void Hold(std::initializer_list<std::string_view> keys, bool down) {
    for (std::string_view key : keys) gw::Input::FeedKey(key, down);
}

/// The keys of each phase: driving (W forward, D right), then the arm's two joysticks one way
/// (K boom down, L swing right, Down stick, Right bucket) and back (I, J, Up, Left).
const std::initializer_list<std::string_view> kDrive{"w", "d"};
const std::initializer_list<std::string_view> kArmDown{"k", "l", "down", "right"};
const std::initializer_list<std::string_view> kArmUp{"i", "j", "up", "left"};

void TrainingLesson(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    gw::Log::SetEcho(false);
    gw::RegisterGameTypes();
    gw::SettingsStore store;  // in memory
    gw::SettingsStore::SetCurrent(&store);
    auto engine = std::make_unique<gw::Engine>();
    engine->SetSceneSource(std::make_shared<gw::FileSceneSource>(gw::Application::dataPath()));
    engine->SetThreadedLoads(false);
    store.SetInt("SelectedTrainingLevel", lesson);
    if (!engine->LoadSceneNow("GameplayTraining")) {
        state.SkipWithError("GameplayTraining did not load");
        gw::SettingsStore::SetCurrent(nullptr);
        return;
    }
    for (int i = 0; i < 60; ++i) engine->Tick(kFrame);  // starts, the first physics steps
    gw::GameController* controller = gw::GameController::Instance.Get();
    if (!controller) {
        state.SkipWithError("no GameController in the scene");
        gw::SettingsStore::SetCurrent(nullptr);
        return;
    }
    controller->StartEngineNow();
    controller->ExcavatorControlsOff();  // drive mode in every lesson (lesson 0 waits for its camera)

    // What the excavator did, so the timing is known to be of work: metres driven, degrees swung.
    gw::Transform* body = controller->selectedVehicle ? controller->selectedVehicle->transform() : nullptr;
    gw::Transform* swing = body ? body->Find("ExcBase") : nullptr;
    gw::Vector3 lastAt = body ? body->position() : gw::Vector3{};
    float lastSwing = swing ? swing->localEulerAngles().y : 0.0f;
    double driven = 0.0, swung = 0.0;

    std::vector<double> ms;
    ms.reserve(kFrames);
    int frame = 0;
    for (auto _ : state) {
        const int phase = (frame / kPhaseFrames) % 3;
        if (frame % kPhaseFrames == 0) {
            Hold(kDrive, false);
            Hold(kArmDown, false);
            Hold(kArmUp, false);
            if (phase == 0) {
                controller->ExcavatorControlsOff();
                Hold(kDrive, true);
            } else {
                controller->ExcavatorControlsOn();
                Hold(phase == 1 ? kArmDown : kArmUp, true);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        engine->Tick(kFrame);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frame;
        if (body) {
            driven += (body->position() - lastAt).Magnitude();
            lastAt = body->position();
        }
        if (swing) {
            float now = swing->localEulerAngles().y;
            swung += std::fabs(std::remainder(now - lastSwing, 360.0f));
            lastSwing = now;
        }
    }
    Hold(kDrive, false);
    Hold(kArmDown, false);
    Hold(kArmUp, false);
    engine.reset();
    gw::SettingsStore::SetCurrent(nullptr);
    if (ms.empty()) return;
    gw::bench::ReportFrameTimes(state, ms);
    state.counters["driven_m"] = driven;
    state.counters["swung_deg"] = swung;
}

}  // namespace

BENCHMARK(TrainingLesson)
    ->DenseRange(0, 9)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
