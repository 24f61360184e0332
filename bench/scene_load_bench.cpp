// Scene file loading: a generated scene of 5,000 objects (500 machines of 10 parts), each part with
// two components and references relative, absolute and forward, plus event bindings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/io/file_scene_source.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/type_registry.h"

namespace {

// Stands in for a typical game component, with one registered field for each kind of value the
// loader has to convert: number, text, vector, object and component references, a list of
// references and an event binding. Both benchmarks register it first, then load the one generated
// scene, in which 500 machine roots and their 4,500 child parts all carry it.
class Part : public gw::Behaviour {
public:
    int index = 0;
    float mass = 1.0f;
    std::string label;
    gw::Vector3 offset{};
    gw::Ref<gw::GameObject> parentPart;
    gw::Ref<Part> nextMachine;
    std::vector<gw::Ref<gw::GameObject>> links;
    gw::ActionList onBreak;
    // Not registered as a field, so the scene file cannot set it; it only counts wakes and calls
    // of Break.
    int breaks = 0;
    void Awake() override { ++breaks; }
    void Break() { ++breaks; }
};

// The second component of each child part, with a bool and a colour written as a hex string;
// machine roots do not have it.
class Marker : public gw::Behaviour {
public:
    bool lit = false;
    gw::Color colour = gw::Color::white();
};

void RegisterBenchTypes() {
    gw::Log::SetEcho(false);  // each load logs its scene name
    gw::RegisterPlatformTypes();
    gw::TypeRegistry& r = gw::TypeRegistry::Get();
    // Both benchmarks call this, and the library may run a benchmark function several times to
    // settle its iteration count, so the types are registered only the first time.
    if (r.Find("Part")) return;
    r.Component<Part>("Part")
        .Base<gw::Behaviour>()
        .Field("index", &Part::index)
        .Field("mass", &Part::mass)
        .Field("label", &Part::label)
        .Field("offset", &Part::offset)
        .Field("parentPart", &Part::parentPart)
        .Field("nextMachine", &Part::nextMachine)
        .Field("links", &Part::links)
        .Field("onBreak", &Part::onBreak)
        .Method("Break", &Part::Break);
    r.Component<Marker>("Marker")
        .Base<gw::Behaviour>()
        .Field("lit", &Marker::lit)
        .Field("colour", &Marker::colour);
}

constexpr int kMachines = 500;
// The root's links name "Part 0" and "Part 8", the first and last child, so a smaller count here
// would leave the second without a target.
constexpr int kPartsPerMachine = 9;  // plus the machine's root: 10 objects each

std::string PartComponents(int machine, int part) {
    // The machines form a ring: machine 0 points forward to "/Machine 1", which comes later in the
    // file, and machine 499 wraps round to "/Machine 0".
    std::string next = "/Machine " + std::to_string((machine + 1) % kMachines);
    // The ".." paths lead from a part to its machine's root, so the binding to Break needs the
    // root to carry a Part as well.
    std::string text =
        R"([{"type": "Part", "index": )" + std::to_string(part) + R"(, "mass": 2.5, "label": "part )" +
        std::to_string(part) + R"(", "offset": [1, 2, 3], "parentPart": "..", "nextMachine": ")" + next +
        R"(", "links": ["..", ")" + next + R"(", "."], "onBreak": [{"target": "..", "component": "Part", )" +
        R"("method": "Break"}]}, {"type": "Marker", "lit": true, "colour": "#FF8000"}])";
    return text;
}

/// Writes the scene into a fresh assets folder and returns that folder.
std::filesystem::path WriteScene() {
    // The process id keeps runs at the same time in separate folders.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("gw_scene_bench_" + std::to_string(::getpid())) / "assets";
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream out(assets / "scenes" / "Bench.json");
    out << R"({"objects": [)";
    for (int m = 0; m < kMachines; ++m) {
        // JSON allows no trailing comma, so the separator goes before each entry but the first.
        if (m) out << ",";
        std::string next = "/Machine " + std::to_string((m + 1) % kMachines);
        out << R"({"name": "Machine )" << m << R"(", "transform": {"position": [)" << m
            << R"(, 0, 0]}, "components": [)"
            << R"({"type": "Part", "nextMachine": ")" << next
            << R"(", "links": ["Part 0", "Part 8"]}], "children": [)";
        for (int p = 0; p < kPartsPerMachine; ++p) {
            if (p) out << ",";
            out << R"({"name": "Part )" << p << R"(", "transform": {"position": [0, )" << p
                << R"(, 0], "rotation": [0, 45, 0]}, "components": )" << PartComponents(m, p) << "}";
        }
        out << "]}";
    }
    out << "]}\n";
    // The temporary stream closes at the end of this statement; the larger file closes when the
    // function returns, before a caller can read it.
    std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
    return assets;
}

struct BenchAssets {
    BenchAssets() : dir(WriteScene()) {}
    // The parent is the folder named after the process, so nothing is left behind in the temporary
    // directory.
    ~BenchAssets() { std::filesystem::remove_all(dir.parent_path()); }
    std::filesystem::path dir;
};

// The files are written on the first call, shared by both benchmarks and removed at exit. Each
// benchmark calls this before its loop, which keeps the writing out of the timing.
BenchAssets& Assets() {
    static BenchAssets assets;
    return assets;
}

/// Reading and checking only (the part that runs on the loading thread).
void PrepareScene(benchmark::State& state) {
    RegisterBenchTypes();
    gw::FileSceneSource source(Assets().dir);
    for (auto _ : state) {
        std::atomic<float> progress{0};
        std::string error;
        auto prepared = source.Prepare("Bench", progress, error);
        if (!prepared) state.SkipWithError(error.c_str());
        // Keeps the optimizer from dropping the result. It is released at the end of each pass, so
        // that cost is timed too.
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(PrepareScene)->Unit(benchmark::kMillisecond);

/// The whole load: Prepare, Build and the engine's wake (Awake and OnEnable of 10,000 behaviours).
/// Unloading the previous scene is left out of the timing.
void LoadScene(benchmark::State& state) {
    RegisterBenchTypes();
    gw::Engine engine;
    engine.SetThreadedLoads(false);
    engine.SetSceneSource(std::make_shared<gw::FileSceneSource>(Assets().dir));
    for (auto _ : state) {
        state.PauseTiming();
        // Going through the empty scene with the clock stopped means the timed load never has to
        // replace an earlier copy of the bench scene.
        engine.LoadSceneNow("Empty");
        engine.Tick(1.0 / 60.0);  // frees the previous scene's objects
        state.ResumeTiming();
        if (!engine.LoadSceneNow("Bench")) state.SkipWithError("the bench scene did not load");
    }
    // The last bench scene is still loaded here; its file holds 500 * (1 + 9) = 5,000 objects.
    state.counters["objects"] = static_cast<double>(engine.AllObjects().size());
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
