#include <string>
#include <utility>
#include <vector>

#include "construction/blade_cutter.h"
#include "construction/drill_crush.h"
#include "construction/rock_drop_check.h"
#include "construction/rotate_blader.h"
#include "construction/rotate_drill.h"
#include "construction/track_fixture.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/io/file_scene_source.h"
#include "platform/packages/register_package_types.h"
#include "platform/packages/vehicle/car_controller.h"
#include "training/driving_aid_types.h"
#include "worksite/register_types.h"
#include "worksite/effects/object_shake.h"

namespace gw::test {
namespace {

// Decides which component MakeTool adds, which controller flag Spin sets and whether BreakOne has
// to restore a trigger.
enum class Tool { Drill, Blade };

/// A drill or a blade volume with rocks to break, at the origin.
class RockBreaking : public TrackFixture {
protected:
    // The counts belong to the run; each test starts its own.
    RockBreaking() {
        DrillCrush::RocksDropCount = 0;
        BladeCutter::RocksDropCount = 0;
        RockDropCheck::FallCount = 0;
    }

    /// The tool's trigger volume (a capsule on a kinematic body; the drill's object is "drill").
    RockTool* MakeTool(Tool kind, const Vector3& position = {}) {
        // The name matters: BreakOne and the falling-rock test look the drill up as "drill".
        GameObject* go = GameObject::Create(kind == Tool::Drill ? "drill" : "blade");
        go->transform()->SetPosition(position);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = 1.0f;
        capsule->isTrigger = true;
        if (kind == Tool::Drill) return go->AddComponent<DrillCrush>();
        auto* blade = go->AddComponent<BladeCutter>();
        // Each blade gets its own hidden template, but `heap` remembers only the latest; an
        // earlier template can still be told from a real heap because it is inactive.
        heap = Make("SmallRocks", nullptr, false);
        blade->SmallrocksParent = heap;
        return blade;
    }

    /// A breakable rock: solid box with a trigger zone round it, no body of its own until it falls, a
    /// living shake, its model and two effects.
    static GameObject* Rock(const Vector3& position, const std::string& name = "Rock") {
        GameObject* rock = Box(name, "MediumRock", position, false, false);
        auto* zone = rock->AddComponent<BoxCollider>();
        zone->size = {1.4f, 1.4f, 1.4f};
        zone->isTrigger = true;
        auto* shake = rock->AddComponent<ObjectShake>();
        shake->life = 1;
        shake->shake_intensity = 0.01f;  // a visible shake would walk the rock out of the volume
        shake->shake_decay = 0.001f;
        Make("Model", rock->transform());
        Make("Dust", rock->transform(), false);
        Make("Sparks", rock->transform(), false);
        return rock;
    }

    /// Gone, hidden, or let go to fall (a destroyed rock reads null).
    static bool Broken(const Ref<GameObject>& rock) {
        if (!rock || !rock->activeSelf()) return true;
        auto* body = rock->GetComponent<Rigidbody>();
        return body && !body->isKinematic;
    }

    // The flag sits on the controller, so tools of one kind all start and stop together.
    void Spin(Tool kind, bool on) { (kind == Tool::Drill ? gc->CrusherRotate : gc->BladerRotate) = on; }

    /// Spins (or holds still) for `seconds`; returns the spinning time at which `rock` broke, or -1.
    float SpinFor(Tool kind, bool on, float seconds, const Ref<GameObject>& rock) {
        // The flag stays as set on return, so two calls in a row with `on` true make one unbroken
        // spin. A rock already broken on entry returns after a single frame, with a small positive
        // time.
        Spin(kind, on);
        const float start = Time::time;
        while (Time::time - start < seconds - 1e-4f) {
            world.Step();
            if (Broken(rock)) return Time::time - start;
        }
        return -1.0f;
    }

    /// Breaks a fresh rock under `tool` by spinning it long enough, and lets go of the tool.
    void BreakOne(Tool kind, RockTool* tool) {
        Ref<GameObject> rock = Rock(tool->transform()->position());
        // Breaking a rock turns the drill's capsule solid, so it has to become a trigger again
        // before it can work the next one.
        if (kind == Tool::Drill) GameObject::Find("drill")->GetComponent<CapsuleCollider>()->isTrigger = true;
        FixedSteps(2);
        // Five seconds exceed both thresholds, 3 s for the drill and 4 s for the blade. A failed
        // assertion leaves only this function; the calling test goes on.
        ASSERT_GT(SpinFor(kind, true, 5.0f, rock), 0.0f);
        Spin(kind, false);
        // A hidden or still falling rock is moved out of the volume, and the two steps let the
        // tool lose it before another takes its place.
        if (rock) rock->transform()->SetPosition({100, 0, 0});
        FixedSteps(2);
    }

    GameObject* heap = nullptr;
};

struct SpinCase {
    const char* name;
    Tool tool;
    std::vector<std::pair<bool, float>> spins;  ///< spinning or not, for seconds, in turn
    float breaksAt;                             ///< spinning time of the last turn at the break; -1: never
};

TEST_F(RockBreaking, ARockBreaksOnlyAfterUninterruptedSpinningContact) {
    const std::vector<SpinCase> cases = {
        {"drill held still", Tool::Drill, {{false, 6.0f}}, -1.0f},
        {"drill 2.9 s, stop, 2.9 s", Tool::Drill, {{true, 2.9f}, {false, 0.5f}, {true, 2.9f}}, -1.0f},
        {"drill 3 s", Tool::Drill, {{true, 3.5f}}, 3.0f},
        {"drill after a stop", Tool::Drill, {{true, 2.0f}, {false, 0.5f}, {true, 3.5f}}, 3.0f},
        {"blade held still", Tool::Blade, {{false, 6.0f}}, -1.0f},
        {"blade 3.9 s", Tool::Blade, {{true, 3.9f}}, -1.0f},
        {"blade 4 s", Tool::Blade, {{true, 4.5f}}, 4.0f},
    };
    float x = 0.0f;
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases stand 20 units apart, so a rock left from one is out of reach of the next tool,
        // whose capsule has a radius of 1.
        x += 20.0f;
        RockTool* tool = MakeTool(c.tool, {x, 0, 0});
        Ref<GameObject> rock = Rock({x, 0, 0});
        FixedSteps(2);
        float brokeAt = -1.0f;
        // Each turn overwrites the result, so only the last one counts. With 2 s, a stop and 3.5 s
        // the break is expected at 3.0 of the last turn; had the first 2 s been kept, it would
        // come at 1.0.
        for (auto [on, seconds] : c.spins) brokeAt = SpinFor(c.tool, on, seconds, rock);
        if (c.breaksAt < 0.0f) {
            EXPECT_FALSE(Broken(rock));
        } else {
            // The first physics step at which the time reaches the threshold (steps are 0.02 s).
            EXPECT_GE(brokeAt, c.breaksAt);
            // The slack covers one physics step of 0.02 s and one frame of 1/60 s, about 0.037 s
            // together.
            EXPECT_LE(brokeAt, c.breaksAt + 0.05f);
        }
        Spin(c.tool, false);
        // Without this the finished tool would spin along with the next case of its kind.
        tool->gameObject()->SetActive(false);
    }
}

TEST_F(RockBreaking, WorkedRocksShakeAndShowTheirEffectsOnlyWhileTheToolSpins) {
    RockTool* tool = MakeTool(Tool::Drill);
    GameObject* rock = Rock({});
    FixedSteps(2);
    // Reads both effects as one string, so "10" would mean that only the dust shows.
    auto effects = [rock] {
        return std::to_string(rock->transform()->GetChild(1)->gameObject()->activeSelf()) +
               std::to_string(rock->transform()->GetChild(2)->gameObject()->activeSelf());
    };
    EXPECT_EQ(effects(), "00");
    SpinFor(Tool::Drill, true, 1.0f, rock);
    EXPECT_EQ(effects(), "11");
    EXPECT_GT(rock->GetComponent<ObjectShake>()->temp_shake_intensity, 0.0f);
    EXPECT_TRUE(tool->triggering);
    EXPECT_GT(tool->seconds, 0.9f);
    SpinFor(Tool::Drill, false, 0.1f, rock);
    EXPECT_EQ(effects(), "00");
    EXPECT_EQ(tool->timer, 0.0f);
}

TEST_F(RockBreaking, ADrilledRockFallsAwayAndIsGoneHalfASecondLater) {
    MakeTool(Tool::Drill);
    Ref<GameObject> rock = Rock({});
    FixedSteps(2);
    Log::ClearCaptured();
    ASSERT_GT(SpinFor(Tool::Drill, true, 4.0f, rock), 0.0f);
    ASSERT_NE(rock->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(rock->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(rock->GetComponents<BoxCollider>()[0]->isTrigger);
    EXPECT_FALSE(rock->GetComponents<BoxCollider>()[1]->enabled()) << "its contact zone goes";
    EXPECT_FALSE(GameObject::Find("drill")->GetComponent<CapsuleCollider>()->isTrigger);
    for (int child = 0; child < 3; ++child)
        EXPECT_FALSE(rock->transform()->GetChild(child)->gameObject()->activeSelf());
    EXPECT_EQ(rock->GetComponent<ObjectShake>()->life, 0);
    EXPECT_TRUE(Log::Contains("rock drop count: 1"));
    world.Simulate(0.4);
    EXPECT_TRUE(rock);
    world.Simulate(0.2);
    EXPECT_FALSE(rock);
}

TEST_F(RockBreaking, TheFourthDrilledRockReportsOnceAndTheCountStartsAgain) {
    RockTool* tool = MakeTool(Tool::Drill);
    for (int rock = 1; rock <= 3; ++rock) BreakOne(Tool::Drill, tool);
    EXPECT_EQ(DrillCrush::RocksDropCount, 3);
    EXPECT_EQ(Reports(), 0);
    BreakOne(Tool::Drill, tool);
    EXPECT_EQ(Reports(), 1);
    // The fourth break reports and sets the count to 0, so the fifth leaves 1 and no second
    // report.
    EXPECT_EQ(DrillCrush::RocksDropCount, 0);
    BreakOne(Tool::Drill, tool);
    EXPECT_EQ(DrillCrush::RocksDropCount, 1);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(RockBreaking, BladesShareOneCountAndLeaveAHeapOfSmallRocksWhereEachRockStood) {
    RockTool* first = MakeTool(Tool::Blade, {0, 0, 0});
    RockTool* second = MakeTool(Tool::Blade, {30, 0, 0});
    GameObject* rock = Rock({30, 0, 0}, "Boulder");
    rock->transform()->SetEulerAngles({0, 45, 0});
    FixedSteps(2);
    ASSERT_GT(SpinFor(Tool::Blade, true, 5.0f, rock), 0.0f);
    // The blade leaves the rock itself alone: only hidden, with its body and colliders as they were.
    EXPECT_TRUE(rock);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_EQ(rock->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(rock->GetComponents<BoxCollider>()[0]->isTrigger);
    EXPECT_TRUE(rock->GetComponents<BoxCollider>()[1]->isTrigger);
    EXPECT_TRUE(rock->GetComponents<BoxCollider>()[1]->enabled());
    std::vector<GameObject*> heaps;
    for (Transform* t : SceneManager::GetActiveScene().roots()) {
        if (t->gameObject() != heap && t->gameObject()->activeSelf() &&
            t->gameObject()->name.starts_with("SmallRocks"))
            heaps.push_back(t->gameObject());
    }
    ASSERT_EQ(heaps.size(), 1u);
    // Where the (slightly shaken) rock stood when it broke.
    EXPECT_NEAR((heaps[0]->transform()->position() - rock->transform()->position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(heaps[0]->transform()->eulerAngles().y, rock->transform()->eulerAngles().y, 1e-2f);
    Spin(Tool::Blade, false);
    BreakOne(Tool::Blade, first);
    EXPECT_EQ(Reports(), 0);
    BreakOne(Tool::Blade, second);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(BladeCutter::RocksDropCount, 0);
}

TEST_F(RockBreaking, ABriefSlipOffTheRockKeepsTheTimeALongerOneStartsItAgain) {
    struct Case {
        const char* name;
        float before, off, after;  ///< s of spinning on the rock, off it, and on it again
        bool breaks;               ///< by the end of `after`
    };
    const Case cases[] = {
        {"slip of 0.3 s", 2.0f, 0.3f, 1.2f, true},
        {"slip of 0.6 s", 2.0f, 0.6f, 1.2f, true},
        {"off it for 1.5 s", 2.0f, 1.5f, 1.2f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 20.0f;
        RockTool* tool = MakeTool(Tool::Drill, {x, 0, 0});
        Ref<GameObject> rock = Rock({x, 0, 0});
        FixedSteps(2);
        EXPECT_LT(SpinFor(Tool::Drill, true, c.before, rock), 0.0f);
        tool->transform()->SetPosition({x, 0, 10});
        EXPECT_LT(SpinFor(Tool::Drill, true, c.off, rock), 0.0f) << "no rock, no time";
        tool->transform()->SetPosition({x, 0, 0});
        EXPECT_EQ(SpinFor(Tool::Drill, true, c.after, rock) > 0.0f, c.breaks);
        Spin(Tool::Drill, false);
        tool->gameObject()->SetActive(false);
    }
}

TEST_F(RockBreaking, TouchingTwoRocksAndLeavingOneKeepsWorkingTheOther) {
    MakeTool(Tool::Drill);
    GameObject* stays = Rock({0, 0, 0.5f});
    GameObject* leaves = Rock({0, 0, -0.5f});
    FixedSteps(2);
    EXPECT_LT(SpinFor(Tool::Drill, true, 2.0f, stays), 0.0f);
    leaves->transform()->SetPosition({50, 0, 0});
    EXPECT_GT(SpinFor(Tool::Drill, true, 1.5f, stays), 0.0f);
}

TEST_F(RockBreaking, TheBrokenRockCountsStartFromZeroWithEachLevel) {
    RockTool* tool = MakeTool(Tool::Drill);
    BreakOne(Tool::Drill, tool);
    BreakOne(Tool::Drill, tool);
    RockTool* blade = MakeTool(Tool::Blade, {30, 0, 0});
    BreakOne(Tool::Blade, blade);
    // A restart: the scene is loaded again with its tools.
    world.scenes->builders["Gameplay"] = [] {
        GameObject::Create("GameController")->AddComponent<GameControllerOfTrainTrack>();
    };
    SceneManager::LoadScene("Gameplay");
    world.Step(2);
    gc = GameControllerOfTrainTrack::instance.Get();
    ASSERT_NE(gc, nullptr);
    tool = MakeTool(Tool::Drill);
    blade = MakeTool(Tool::Blade, {30, 0, 0});
    world.Step();
    EXPECT_EQ(DrillCrush::RocksDropCount, 0);
    EXPECT_EQ(BladeCutter::RocksDropCount, 0);
    for (int rock = 1; rock <= 3; ++rock) BreakOne(Tool::Drill, tool);
    EXPECT_EQ(Reports(), 0) << "three rocks of four";
    BreakOne(Tool::Drill, tool);
    EXPECT_EQ(Reports(), 1);
}

/// The real machines and rocks on solid ground: a rock stops the machine that drives at it, and the
/// tool that touches it breaks it.
TEST_F(RockBreaking, AMachineDrivenAtARockStopsAtItAndItsToolBreaksIt) {
    RegisterPackageTypes();
    RegisterWorksiteToolTypes();
    RegisterDrivingAidTypes();
    FileSceneSource prefabs{GW_TEST_ASSETS_DIR};
    struct Case {
        const char* machine;
        const char* tool;  ///< the tool's object in the machine
        Tool kind;
        float toolAhead;  ///< m from the machine's origin to the tool's front, roughly
    };
    float x = 0.0f;
    for (const Case& c : {Case{"RockBreaker", "drill", Tool::Drill, 2.9f},
                          Case{"Blader", "Blade/BladeCollider", Tool::Blade, 2.9f}}) {
        SCOPED_TRACE(c.machine);
        x += 40.0f;
        Box("Ground", "Terrain", {x, -1, 10}, false, false, {30, 2, 40});
        std::string error;
        GameObject* machine = prefabs.InstantiatePrefab(c.machine, nullptr, &error);
        ASSERT_NE(machine, nullptr) << error;
        machine->transform()->SetPosition({x, 0.05f, 0});
        // The rock dead ahead of the tool.
        const float toolX = machine->transform()->Find(c.tool)->position().x;
        GameObject* rockObject = prefabs.InstantiatePrefab("MediumRock", nullptr, &error);
        ASSERT_NE(rockObject, nullptr) << error;
        rockObject->transform()->SetPosition({toolX, 0, 8});
        rockObject->GetComponent<ObjectShake>()->shake_intensity = 0.015f;  // as the levels shake them
        Ref<GameObject> rock = rockObject;
        GameObject* toolObject = machine->transform()->Find(c.tool)->gameObject();
        RockTool* tool = nullptr;
        if (c.kind == Tool::Drill) {
            tool = toolObject->AddComponent<DrillCrush>();
        } else {
            tool = toolObject->AddComponent<BladeCutter>();
        }
        auto* car = machine->GetComponent<CarController>();
        world.Simulate(1.0);
        car->StartEngine();
        Input::FeedKey("w", true);
        world.Simulate(8.0);
        const float front = machine->transform()->position().z + c.toolAhead;
        EXPECT_LT(front, 8.0f) << "the machine stops at the rock, not through it";
        EXPECT_GT(front, 6.0f) << "up against it";
        EXPECT_TRUE(rock && rock->activeSelf());
        EXPECT_TRUE(tool->triggering) << "the tool touches the rock";
        Input::FeedKey("w", false);
        // The work controls: the machine held where it stopped (the drill's capsule turns into a
        // volume), and the tool on, for longer than a held body takes to fall asleep.
        machine->GetComponent<Rigidbody>()->isKinematic = true;
        if (c.kind == Tool::Drill) toolObject->GetComponent<CapsuleCollider>()->isTrigger = true;
        const float brokeAt = SpinFor(c.kind, true, 6.0f, rock);
        EXPECT_GT(brokeAt, c.kind == Tool::Drill ? 2.9f : 3.9f);
        EXPECT_LT(brokeAt, c.kind == Tool::Drill ? 3.5f : 4.5f);
        Spin(c.kind, false);
        machine->SetActive(false);
    }
}

TEST_F(RockBreaking, TheDrillTurnsByTimeTheBladeByFrames) {
    struct Case {
        Tool tool;
        double fps;
        float degrees;  ///< after one second
    };
    // At 90 degrees per second the drill reaches 90 at either rate, while the blade's 1 degree per
    // frame gives 60 at 60 frames and 30 at 30.
    for (const Case& c : {Case{Tool::Drill, 60, 90}, Case{Tool::Drill, 30, 90}, Case{Tool::Blade, 60, 60},
                          Case{Tool::Blade, 30, 30}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tool)) + " at " + std::to_string(c.fps));
        GameObject* part = Make("Part");
        if (c.tool == Tool::Drill)
            part->AddComponent<RotateDrill>()->speed = 90.0f;
        else
            part->AddComponent<RotateBlader>()->speed = 1.0f;
        Spin(c.tool, true);
        world.Step(1, 1.0 / c.fps);
        // Each level starts with the tools still.
        EXPECT_FALSE(c.tool == Tool::Drill ? gc->CrusherRotate : gc->BladerRotate);
        EXPECT_EQ(part->transform()->localRotation(), Quaternion::identity());
        // The first frame cleared the flag, so it must be set again before the measured second.
        Spin(c.tool, true);
        world.Step(static_cast<int>(c.fps), 1.0 / c.fps);
        Vector3 angles = part->transform()->localEulerAngles();
        EXPECT_NEAR(c.tool == Tool::Drill ? angles.z : angles.y, c.degrees, 0.05f);
        Spin(c.tool, false);
        part->SetActive(false);
    }
}

TEST_F(RockBreaking, OnlyLandingsOnTheTerrainAreCounted) {
    // Ground and slab differ only in place and tag, so a count of 1 shows that the tag decides.
    GameObject* ground = Box("Ground", "Terrain", {0, -1, 0}, false, false, {10, 1, 10});
    Box("Slab", "Untagged", {20, -1, 0}, false, false, {10, 1, 10});
    auto drop = [](const Vector3& at) {
        GameObject* stone = Box("Stone", "Untagged", at, false, false, {0.5f, 0.5f, 0.5f});
        stone->AddComponent<Rigidbody>();
        stone->AddComponent<RockDropCheck>();
    };
    drop({0, 1, 0});
    drop({20, 1, 0});
    world.Simulate(1.5);
    EXPECT_EQ(RockDropCheck::FallCount, 1);
    EXPECT_TRUE(ground->activeSelf());
}

}  // namespace
}  // namespace gw::test
