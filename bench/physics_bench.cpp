// Physics and terrain hot paths: vehicles per fixed step, trigger volumes per fixed step (also carried
// over the terrain, and many stays), terrain writes and what a consumer re-uploads after them, terrain
// rays (down and grazing), a ray among many colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/packages/register_package_types.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/terrain/register_terrain_types.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"

namespace gw {
namespace {

/// Counts the trigger calls it gets (so that delivery is part of the cost).
class Counter : public Behaviour {
public:
    static inline long calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

/// Keeps its body inside a box by turning it back at the walls.
class Bouncer : public Behaviour {
public:
    float half = 50.0f;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        Vector3 p = transform()->position();
        Vector3 v = rb->velocity();
        if ((p.x > half && v.x > 0) || (p.x < -half && v.x < 0)) v.x = -v.x;
        if ((p.z > half && v.z > 0) || (p.z < -half && v.z < 0)) v.z = -v.z;
        rb->SetVelocity(v);
    }
};

void Register() {
    RegisterPlatformTypes();
    RegisterPhysicsTypes();
    RegisterTerrainTypes();
}

// 500 static trigger volumes on a grid, 50 bodies crossing them; one engine tick = one fixed step.
void BM_TriggerVolumesPerFixedStep(benchmark::State& state) {
    Register();
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < 500; ++i) {
        GameObject* v = GameObject::Create("Volume");
        v->transform()->SetPosition(
            {-50.0f + 4.0f * static_cast<float>(i % 25), 0.0f, -40.0f + 4.0f * static_cast<float>(i / 25)});
        auto* box = v->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        v->AddComponent<Counter>();
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* b = GameObject::Create("Body");
        float a = static_cast<float>(i) * 0.7f;
        b->transform()->SetPosition({std::cos(a) * 30.0f, 0.0f, std::sin(a) * 30.0f});
        auto* rb = b->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({5.0f * std::cos(a * 3.0f), 0.0f, 5.0f * std::sin(a * 3.0f)});
        b->AddComponent<SphereCollider>()->radius = 0.5f;
        b->AddComponent<Bouncer>();
    }
    for (int i = 0; i < 50; ++i) engine.Tick(Time::fixedDeltaTime);
    Counter::calls = 0;
    std::size_t tests = 0, overlaps = 0;
    for (auto _ : state) {
        engine.Tick(Time::fixedDeltaTime);
        PhysicsWorld::Stats s = PhysicsWorld::Get().stats();
        tests += s.exactTests;
        overlaps += s.triggerOverlaps;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["exactTests/step"] = static_cast<double>(tests) / n;
    state.counters["overlaps/step"] = static_cast<double>(overlaps) / n;
    state.counters["calls/step"] = static_cast<double>(Counter::calls) / n;
}
BENCHMARK(BM_TriggerVolumesPerFixedStep)->Unit(benchmark::kMicrosecond);

// N four-wheeled machines driving in circles on a 513² hilly terrain (each with its own four wheel
// rays against the height field); one engine tick = one fixed step.
void BM_VehiclesPerFixedStep(benchmark::State& state) {
    Register();
    RegisterPackageTypes();
    Log::SetEcho(false);
    Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->size = {500, 60, 500};
    terrain->baseHeight = 10.0f;
    terrain->hillHeight = 2.0f;
    terrain->hillSpacing = 60.0f;
    terrain->terrainData.reset();
    terrain->EnsureData();
    ground->AddComponent<TerrainCollider>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* car = GameObject::Create("Car");
        float x = 50.0f + 12.0f * static_cast<float>(i % 10), z = 50.0f + 12.0f * static_cast<float>(i / 10);
        car->transform()->SetPosition({x, terrain->SampleHeight({x, 0, z}) + 1.2f, z});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->mass = 1500.0f;
        car->AddComponent<BoxCollider>()->size = {2, 1, 4};
        auto* controller = car->AddComponent<CarController>();
        controller->maxSpeed = 20.0f;
        controller->StartEngine();
    }
    // Every machine on full throttle and full lock: they drive in circles.
    Input::FeedKey("w", true);
    Input::FeedKey("d", true);
    for (int i = 0; i < 100; ++i) engine.Tick(Time::fixedDeltaTime);
    for (auto _ : state) engine.Tick(Time::fixedDeltaTime);
    state.counters["vehicles"] = n;
    Input::Reset();
}
BENCHMARK(BM_VehiclesPerFixedStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

/// A 513² hilly terrain with its collider in a running engine.
struct TerrainScene {
    Engine engine;
    Terrain* terrain = nullptr;

    TerrainScene() {
        Register();
        Log::SetEcho(false);
        GameObject* go = GameObject::Create("Ground");
        terrain = go->AddComponent<Terrain>();
        terrain->size = {500, 60, 500};
        terrain->baseHeight = 10.0f;
        terrain->hillHeight = 8.0f;
        terrain->hillSpacing = 40.0f;
        terrain->terrainData.reset();
        terrain->EnsureData();
        go->AddComponent<TerrainCollider>();
        engine.Tick(Time::fixedDeltaTime);
    }
    TerrainData& data() { return *terrain->terrainData; }
};

/// What a renderer does with the dirty rectangles: copies those samples into an upload buffer.
std::size_t Upload(TerrainData& data, std::vector<float>& buffer) {
    std::size_t copied = 0;
    int n = data.heightmapResolution();
    for (const HeightRect& r : data.TakeDirtyRects()) {
        for (int y = r.y; y < r.yEnd(); ++y) {
            const float* row = data.heights() + static_cast<std::size_t>(y) * n + r.x;
            buffer.insert(buffer.end(), row, row + r.width);
            copied += static_cast<std::size_t>(r.width);
        }
    }
    buffer.clear();
    return copied;
}

// A 4x4 stamp written with SetHeights (alternating two heights so every write changes them), with
// the physics listening and the renderer taking the rectangle.
void BM_HeightStamp4x4(benchmark::State& state) {
    TerrainScene scene;
    TerrainData::Block up(4, std::vector<float>(4, 0.5f)), down(4, std::vector<float>(4, 0.4f));
    std::vector<float> buffer;
    bool flip = false;
    int x = 0;
    for (auto _ : state) {
        scene.data().SetHeights(100 + x, 200, flip ? up : down);
        benchmark::DoNotOptimize(Upload(scene.data(), buffer));
        flip = !flip;
        x = (x + 4) % 256;
    }
}
BENCHMARK(BM_HeightStamp4x4)->Unit(benchmark::kNanosecond);

// A full 513² write: arg 0 changes nothing, arg 33 changes a 33x33 area. Timed: the write, then
// the consumer's upload of what it recorded (uploaded samples are counted).
void BM_FullWrite(benchmark::State& state) {
    TerrainScene scene;
    int n = scene.data().heightmapResolution();
    int changed = static_cast<int>(state.range(0));
    std::vector<float> a(scene.data().heights(), scene.data().heights() + static_cast<std::size_t>(n) * n);
    std::vector<float> b = a;
    for (int y = 0; y < changed; ++y)
        for (int x = 0; x < changed; ++x) b[static_cast<std::size_t>(240 + y) * n + 240 + x] += 0.01f;
    std::vector<float> buffer;
    std::size_t uploaded = 0;
    bool flip = false;
    for (auto _ : state) {
        scene.data().SetHeights(0, 0, n, n, changed && flip ? b.data() : a.data());
        uploaded += Upload(scene.data(), buffer);
        flip = !flip;
    }
    state.counters["uploaded/write"] =
        static_cast<double>(uploaded) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullWrite)->Arg(0)->Arg(33)->Unit(benchmark::kMicrosecond);

// Only what follows a write downstream: the dirty-rectangle hand-over and the re-upload, for a
// write that changed nothing and one that changed 33x33 samples.
void BM_AfterFullWrite(benchmark::State& state) {
    TerrainScene scene;
    int n = scene.data().heightmapResolution();
    int changed = static_cast<int>(state.range(0));
    std::vector<float> a(scene.data().heights(), scene.data().heights() + static_cast<std::size_t>(n) * n);
    std::vector<float> b = a;
    for (int y = 0; y < changed; ++y)
        for (int x = 0; x < changed; ++x) b[static_cast<std::size_t>(240 + y) * n + 240 + x] += 0.01f;
    std::vector<float> buffer;
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        scene.data().SetHeights(0, 0, n, n, changed && flip ? b.data() : a.data());
        flip = !flip;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Upload(scene.data(), buffer));
    }
}
// A fixed count: each iteration pauses the clock around a 513² write, which would otherwise run
// for minutes before the (fast) measured part adds up to the minimum time.
BENCHMARK(BM_AfterFullWrite)->Arg(0)->Arg(33)->Iterations(2000)->Unit(benchmark::kNanosecond);

// A vertical ray down onto the 513² terrain at varying places.
void BM_VerticalTerrainRay(benchmark::State& state) {
    TerrainScene scene;
    float x = 3.3f, z = 7.1f;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x, 100.0f, z}, Vector3::down(), hit));
        x = std::fmod(x + 17.3f, 499.0f);
        z = std::fmod(z + 31.7f, 499.0f);
    }
}
BENCHMARK(BM_VerticalTerrainRay)->Unit(benchmark::kNanosecond);

// A kinematic body carrying a trigger box of arg metres sunk halfway into the 513² terrain (a lifting
// volume or a bucket dragging over the ground); one engine tick = one fixed step.
void BM_BodyTriggerOnTerrain(benchmark::State& state) {
    TerrainScene scene;
    float size = static_cast<float>(state.range(0));
    GameObject* machine = GameObject::Create("Machine");
    Vector3 at{250.0f, 0.0f, 250.0f};
    at.y = scene.terrain->SampleHeight(at);
    machine->transform()->SetPosition(at);
    machine->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = machine->AddComponent<BoxCollider>();
    box->size = {size, size, size};
    box->isTrigger = true;
    machine->AddComponent<Counter>();
    for (int i = 0; i < 5; ++i) scene.engine.Tick(Time::fixedDeltaTime);
    Counter::calls = 0;
    for (auto _ : state) scene.engine.Tick(Time::fixedDeltaTime);
    state.counters["calls/step"] =
        static_cast<double>(Counter::calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BodyTriggerOnTerrain)->Arg(2)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// One short ray among arg static box colliders that do not move (the sync before the query is the
// cost that grows with them).
void BM_RayAmongColliders(benchmark::State& state) {
    Register();
    Log::SetEcho(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition(
            {3.0f * static_cast<float>(i % 40), 0.0f, 3.0f * static_cast<float>(i / 40)});
        go->AddComponent<BoxCollider>();
    }
    engine.Tick(Time::fixedDeltaTime);
    float x = 0.5f;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x, 5.0f, 1.0f}, Vector3::down(), hit, 10.0f));
        x = std::fmod(x + 3.0f, 120.0f);
    }
}
BENCHMARK(BM_RayAmongColliders)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A 500 m ray grazing the 513² hilly terrain from one side to the other: arg 0 passes just over the
// hills, arg 1 comes down onto them at the far side.
void BM_GrazingTerrainRay(benchmark::State& state) {
    TerrainScene scene;
    bool hits = state.range(0) != 0;
    Vector3 from{0.5f, hits ? 30.0f : 40.0f, 251.3f};
    Vector3 direction = Vector3{1.0f, hits ? -0.03f : -0.02f, 0.004f}.Normalized();
    bool hit = false;
    for (auto _ : state) {
        RaycastHit h;
        hit = Physics::Raycast(from, direction, h, 600.0f);
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit"] = hit ? 1 : 0;
}
BENCHMARK(BM_GrazingTerrainRay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 200 kinematic bodies resting inside one trigger volume: 200 stays a step, each delivered to both
// sides' behaviours.
void BM_StayDeliveries(benchmark::State& state) {
    Register();
    Log::SetEcho(false);
    Engine engine;
    GameObject* volume = GameObject::Create("Volume");
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {40, 4, 40};
    box->isTrigger = true;
    volume->AddComponent<Counter>();
    for (int i = 0; i < 200; ++i) {
        GameObject* b = GameObject::Create("Body");
        b->transform()->SetPosition(
            {-18.0f + 2.5f * static_cast<float>(i % 15), 0.0f, -18.0f + 2.5f * static_cast<float>(i / 15)});
        b->AddComponent<Rigidbody>()->isKinematic = true;
        b->AddComponent<SphereCollider>()->radius = 0.5f;
        b->AddComponent<Counter>();
    }
    for (int i = 0; i < 5; ++i) engine.Tick(Time::fixedDeltaTime);
    Counter::calls = 0;
    for (auto _ : state) engine.Tick(Time::fixedDeltaTime);
    state.counters["calls/step"] =
        static_cast<double>(Counter::calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StayDeliveries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
