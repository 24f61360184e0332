// Frame cost of the engine loop with many behaviours: the per-call overhead of Update.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_registry.h"

namespace {

class Spinner : public gw::Behaviour {
public:
    float angle = 0.0f;
    // The sum goes into a member, so each call has a small visible effect beyond the call itself.
    void Update() override { angle += 1.0f; }
};

/// Behaviours that override nothing cost the loop nothing.
class Idle : public gw::Behaviour {};

void FrameWithUpdates(benchmark::State& state) {
    gw::Engine engine;
    gw::RegisterPlatformTypes();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) gw::GameObject::Create("spinner")->AddComponent<Spinner>();
    // One tick runs before the timed loop, so work done only on the first frame stays out of the
    // figures.
    engine.Tick(1.0 / 60.0);
    for (auto _ : state) engine.Tick(1.0 / 60.0);
    // The two flags turn count into time / (count * iterations), held in seconds: 10000 behaviours
    // in a 50 us tick give 5e-9, which the console prints as 5n.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithIdleBehaviours(benchmark::State& state) {
    gw::Engine engine;
    gw::RegisterPlatformTypes();
    // The same number as the Arg of FrameWithUpdates, so the two frame times compare directly.
    for (int i = 0; i < 10000; ++i) gw::GameObject::Create("idle")->AddComponent<Idle>();
    engine.Tick(1.0 / 60.0);
    for (auto _ : state) engine.Tick(1.0 / 60.0);
}
BENCHMARK(FrameWithIdleBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
