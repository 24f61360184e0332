// Frame time of the construction scene "Gameplay", headless, in each road level 6 to 10 while the
// machines work the ground. Each run plays the level from its start to the complete screen with
// the player's inputs of its play-through script (tests/e2e/road_levelN.script and the play it
// includes: the markers
// planted on foot, the excavator's arm keys, the leveler's stick and the machines driven by their
// keys), and times every frame: one engine tick of 1/60 s and the copy of the terrain's changed
// rectangles a renderer uploads. The frames of one kind of work are reported (p50_ms, p99_ms,
// max_ms, frames), with proof that the work happened:
//   Dig    the excavator's arm panel open, with ten more digs than the script has (ReadPlayThrough):
//          the bucket's stamps and the frames that stamped (stamp_p50_ms, stamp_p99_ms);
//   Level  the leveler in its leveling pass: restores (frames its ray stood on the terrain and put
//          the map back), those frames (restore_p50_ms, restore_p99_ms), the blade's stamps and
//          metres driven;
//   Rip    the leveler on its way back: the ripper's stamps and their frames;
//   Roll   the road roller rolling the road: restores of its ray and metres rolled.
// Each also counts the height writes that changed the ground (writes): a stamp over ground already
// at its depth writes nothing new, a restore writes back only what was dug, ripped or painted.
// The time of a run is the whole play-through. Quote medians over repetitions:
//   gw_bench_gameplay --benchmark_filter=RoadWork --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "construction/control_vehicle_character.h"
#include "construction/game_controller_of_train_track.h"
#include "frame_times.h"
#include "headless_game.h"
#include "platform/automation/script.h"
#include "platform/automation/script_runner.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/terrain/terrain.h"
#include "terrain_upload.h"
#include "worksite/down_ray.h"
#include "worksite/increaseterrain.h"
#include "worksite/leveler_ray.h"
#include "worksite/roller_ray.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;

enum Work : int { kDig, kLevel, kRip, kRoll };

/// The player sits in `machine` (the worker is off the ground).
bool InMachine(const GameControllerOfTrainTrack& c, const char* machine) {
    if (c.Character && c.Character->activeInHierarchy()) return false;
    const Transform* current = ControlVehicleCharacter::CurrentVehicle.Get();
    return current && current->gameObject()->name == machine;
}

/// The work the frame just run belongs to, or -1.
int WorkOf(const GameControllerOfTrainTrack& c) {
    if (InMachine(c, "Excavator"))
        return c.ExcavatorControl1 && c.ExcavatorControl1->activeInHierarchy() ? kDig : -1;
    if (InMachine(c, "LevelerRipper")) {
        if (Prefs::GetInt("LevelingTask") == 1) return kLevel;
        if (Prefs::GetInt("RippingTask") == 1) return kRip;
    }
    if (InMachine(c, "RoadRoller") && Prefs::GetInt("RollerTask") == 1) return kRoll;
    return -1;
}

/// A ray that puts the map back stands on the terrain: it is running and the same downward cast it
/// makes hits the object tagged "Terrain".
template <class Ray>
bool RayOnTerrain(GameObject* machine) {
    Ray* ray = machine ? machine->GetComponentInChildren<Ray>(true) : nullptr;
    if (!ray || !ray->isActiveAndEnabled()) return false;
    Collider* below = CastDown(*ray, Ray::kReach);
    return below && below->gameObject()->CompareTag("Terrain");
}

/// What one play-through measured for one kind of work.
struct Measured {
    std::vector<double> ms;      ///< every frame of the work
    std::vector<double> active;  ///< the frames of it that stamped or restored
    std::int64_t stamps = 0;     ///< stamps the machine's tools made
    std::int64_t writes = 0;     ///< height writes that changed the ground
    std::int64_t restores = 0;   ///< frames the ray stood on the terrain
    double metres = 0.0;
};

/// Counts the terrain's height writes that changed samples, following the terrain data across
/// scene loads.
class WriteCounter {
public:
    ~WriteCounter() { Detach(); }
    void Follow() {
        GameObject* object = GameObject::Find("Terrain");
        Terrain* terrain = object ? object->GetComponent<Terrain>() : nullptr;
        std::shared_ptr<TerrainData> data = terrain ? terrain->terrainData : nullptr;
        if (data == m_data) return;
        Detach();
        m_data = std::move(data);
        if (m_data) m_id = m_data->AddChangeListener([this](const HeightRect&) { ++writes; });
    }
    TerrainData* data() const { return m_data.get(); }
    std::int64_t writes = 0;

private:
    void Detach() {
        if (m_data && m_id) m_data->RemoveChangeListener(m_id);
        m_id = 0;
    }
    std::shared_ptr<TerrainData> m_data;
    int m_id = 0;
};

/// The whole of `file` into `text`; false when it does not read.
bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file);
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
    return static_cast<bool>(in);
}

/// Where the play-through has dug the area out: the excavation stage ends here.
constexpr std::string_view kDugOut =
    "wait-until text /Canvas/Site/LevelInfoTextObj/LevelInfoText == \"Go To Leveling Machine and Level "
    "area\"";

/// The play-through script of road level `level`, with ten more digs spliced in where it has dug
/// the area out, so that the bucket stamps for longer: each the boom up out of the ground (I, 2 s),
/// the stick a little further out (Up, 0.3 s) and the boom down into the ground (K, 2 s) while the
/// arm swings, right (L) and left (J) in turn, so that each entry comes 4.3 s after the one before,
/// past the 3.5 s the digging object needs to register again. The stick comes back in at the end
/// (Down, 3 s), so the play goes on as written.
bool ReadPlayThrough(int level, std::string& text, std::string& error) {
    const std::filesystem::path path =
        std::filesystem::path(GW_E2E_DIR) / ("road_level" + std::to_string(level) + ".script");
    if (!ReadFile(path, text)) {
        error = path.string() + " does not read";
        return false;
    }
    // The level's play is included from a file of its own, which may include others (named from
    // its own folder): their lines go in place of the includes, nested ones in turn.
    constexpr std::string_view kInclude = "include ";
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = std::min(text.find('\n', line), text.size());
        if (text.compare(line, kInclude.size(), kInclude) == 0) {
            const std::string file = text.substr(line + kInclude.size(), end - line - kInclude.size());
            std::string included;
            if (!ReadFile(path.parent_path() / file, included)) {
                error = path.string() + " includes " + file + ", which does not read";
                return false;
            }
            // Its own includes are named from its folder: name them from the script's.
            const std::string folder = std::filesystem::path(file).parent_path().string();
            if (!folder.empty()) {
                for (std::size_t at = 0; (at = included.find(kInclude, at)) != std::string::npos;) {
                    if (at == 0 || included[at - 1] == '\n') included.insert(at + kInclude.size(), folder + "/");
                    at += kInclude.size();
                }
            }
            text.replace(line, end - line, included);  // read again from here: nested includes too
        } else {
            line = end + 1;
        }
    }
    const std::size_t at = text.find(kDugOut);
    if (at == std::string::npos) {
        error = "the play of " + path.string() + " has no line where the area is dug out";
        return false;
    }
    std::string rounds;
    for (int i = 0; i < 5; ++i) {
        for (const std::string swing : {"l", "j"}) {
            rounds += "key-down i\nwait 2\nkey-up i\nkey-down up\nwait 0.3\nkey-up up\n";
            rounds += "key-down k\nkey-down " + swing + "\nwait 2\nkey-up " + swing + "\nkey-up k\n";
        }
    }
    rounds += "key-down down\nwait 3\nkey-up down\n";
    text.insert(at, rounds);
    return true;
}

/// Plays road level `level` to its end through its play-through script, timing every frame, and
/// returns the frames of `work`. Empty with `error` set when the play did not pass.
Measured PlayLevel(int level, Work work, std::string& error) {
    Measured m;
    bench::HeadlessGame game;
    RegisterEngineScriptCommands();
    std::string text;
    if (!ReadPlayThrough(level, text, error)) return m;
    const Script script =
        Script::Parse(text, std::string(GW_E2E_DIR) + "/road_level" + std::to_string(level) + ".script",
                      &TypeRegistry::Get());
    if (!script.ok()) {
        std::ostringstream why;
        ScriptRunner::ReportErrors(script, why);
        error = why.str();
        return m;
    }
    WriteCounter counter;
    bench::TerrainUpload upload;
    const char* const machinePath = work == kDig    ? "/Vehicles/Excavator"
                                    : work == kRoll ? "/Vehicles/RoadRoller"
                                                    : "/Vehicles/LevelerRipper";
    std::vector<Vector3> stampedAt;
    Vector3 lastAt;
    bool wasWorking = false;
    std::function<void()> tick = [&] {
        GameObject* machine = GameObject::Find(machinePath);
        std::vector<increaseterrain*> stamps;
        if (machine) stamps = machine->GetComponentsInChildren<increaseterrain>(true);
        stampedAt.clear();
        for (const increaseterrain* stamp : stamps) stampedAt.push_back(stamp->previousCoordinates);
        const std::int64_t writesBefore = counter.writes;

        const auto start = Clock::now();
        game.engine->Tick(ScriptRunner::kFrameSeconds);
        if (TerrainData* data = counter.data()) upload.Copy(*data);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        counter.Follow();
        GameControllerOfTrainTrack* c = GameControllerOfTrainTrack::instance.Get();
        if (!c || !machine || WorkOf(*c) != work) {
            wasWorking = false;
            return;
        }
        m.ms.push_back(ms);
        m.writes += counter.writes - writesBefore;
        // A stamp moves its last position only when it stamps.
        int stamped = 0;
        for (std::size_t i = 0; i < stamps.size(); ++i)
            stamped += stamps[i]->previousCoordinates == stampedAt[i] ? 0 : 1;
        m.stamps += stamped;
        bool active = stamped > 0;
        if (work == kLevel || work == kRoll) {
            active = work == kLevel ? RayOnTerrain<LevelerRay>(machine) : RayOnTerrain<RollerRay>(machine);
            m.restores += active ? 1 : 0;
            const Vector3 at = machine->transform()->position();
            if (wasWorking) m.metres += Vector3(at.x - lastAt.x, 0.0f, at.z - lastAt.z).Magnitude();
            lastAt = at;
        }
        if (active) m.active.push_back(ms);
        wasWorking = true;
    };
    std::ostringstream messages;
    ScriptRunner runner(*game.engine, tick, messages);
    if (runner.Run(script) != ScriptRunner::kExitPassed) {
        error = "level " + std::to_string(level) + " did not play to its end: " + runner.lastMessage();
        m.ms.clear();
    }
    return m;
}

void RoadWork(benchmark::State& state, Work work) {
    const int level = static_cast<int>(state.range(0));
    Measured all;
    for (auto _ : state) {
        std::string error;
        const Measured m = PlayLevel(level, work, error);
        if (!error.empty() || m.ms.empty()) {
            state.SkipWithError(error.empty() ? "no frame of this work was played" : error.c_str());
            return;
        }
        all.ms.insert(all.ms.end(), m.ms.begin(), m.ms.end());
        all.active.insert(all.active.end(), m.active.begin(), m.active.end());
        all.stamps += m.stamps;
        all.writes += m.writes;
        all.restores += m.restores;
        all.metres += m.metres;
    }
    const double runs = static_cast<double>(state.iterations());
    auto perRun = [runs](auto total) { return static_cast<double>(total) / runs; };
    state.counters["frames"] = perRun(all.ms.size());
    bench::ReportFrameTimes(state, all.ms);
    const bool restoring = work == kLevel || work == kRoll;
    bench::ReportFrameTimes(state, all.active, false, restoring ? "restore_" : "stamp_");
    if (work != kRoll) state.counters["stamps"] = perRun(all.stamps);
    state.counters["writes"] = perRun(all.writes);
    if (restoring) {
        state.counters["restores"] = perRun(all.restores);
        state.counters[work == kRoll ? "rolled_m" : "driven_m"] = all.metres / runs;
    }
}

/// Levels 6 to 10, one play-through a run.
void RoadLevels(benchmark::internal::Benchmark* b) {
    b->DenseRange(6, 10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK_CAPTURE(RoadWork, Dig, kDig)->Apply(RoadLevels);
BENCHMARK_CAPTURE(RoadWork, Level, kLevel)->Apply(RoadLevels);
BENCHMARK_CAPTURE(RoadWork, Rip, kRip)->Apply(RoadLevels);
BENCHMARK_CAPTURE(RoadWork, Roll, kRoll)->Apply(RoadLevels);

}  // namespace gw
