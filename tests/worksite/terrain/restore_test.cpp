/*
 * Digs holes in the terrain and checks that the saved heights and the paint under them come back,
 * and what brings them back: a direct call, disabling the reset component, a scene change, or a
 * leveler or roller ray that reaches the ground. Most tests place a stamp with Tool, step the
 * world so that it digs, and then count the samples that differ from the original ground. The
 * others check that resting bodies wake when the ground under them changes, and that the ripper's
 * ray switches its stamp on and off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "terrain_tools_fixture.h"
#include "worksite/ground_patch.h"
#include "worksite/leveler_ray.h"
#include "worksite/ripping_ray.h"
#include "worksite/roller_ray.h"

namespace gw::test {
namespace {

using Restore = TerrainSite;

TEST_F(Restore, ARestorePutsBackEveryHeightAndTheToolsPaintWritingOnlyWhatChanged) {
    // Two digs far apart, one on ground a patch painted gravel before the tools came.
    data->PaintLayer(0, 0, 64, 64, TerrainLayer::Gravel, 0.6f);
    // Copied into a vector because layerMap points at the live weights, which the digging is about
    // to change. There are four one-byte weights per sample.
    const std::vector<std::uint8_t> layersBefore(data->layerMap(),
                                                 data->layerMap() + kSamples * kSamples * 4);
    // Empties the list of painted rectangles, so the gravel patch isn't counted as part of what
    // follows. The lists are emptied again after the digging, which leaves only the restore's own
    // writes to be checked.
    data->TakeLayerDirtyRects();
    increaseterrain* bucket = Tool({ColumnX(20), GroundY(), RowZ(30)}, 4);
    increaseterrain* ripper = Tool({ColumnX(400), GroundY(), RowZ(450)}, 2, 0.2f);
    world.Step();
    // Moving the two-sample ripper by one column makes its two stamps overlap, so together they
    // cover 3 by 2 samples.
    ripper->transform()->SetPosition({ColumnX(401), GroundY(), RowZ(450)});
    world.Step();
    ASSERT_GT(CountChanged(), 0);
    data->TakeDirtyRects();
    data->TakeLayerDirtyRects();
    bucket->SetEnabled(false);
    ripper->SetEnabled(false);

    int heard = 0;
    data->AddChangeListener([&](const HeightRect&) { ++heard; });
    reset->ResetCallTerrain();
    EXPECT_EQ(CountChanged(), 0);
    // Only the dug rectangles reach the renderer and the height field, not the whole grid.
    std::vector<HeightRect> rewritten = data->TakeDirtyRects();
    ASSERT_FALSE(rewritten.empty());
    int area = 0;
    // Adds up the samples rewritten. The bucket dug 4 by 4 and the ripper 3 by 2, so more than 22
    // would mean that untouched ground was written as well.
    for (const HeightRect& r : rewritten) area += r.width * r.height;
    EXPECT_LE(area, 4 * 4 + 3 * 2);
    // Listeners hear once for each rewritten rectangle, not once for the whole restore.
    EXPECT_EQ(heard, static_cast<int>(rewritten.size()));
    // The gravel under the first hole and the grass under the second are back; the patch stays.
    EXPECT_TRUE(std::equal(layersBefore.begin(), layersBefore.end(), data->layerMap()));
    EXPECT_FALSE(data->TakeLayerDirtyRects().empty());
    EXPECT_NEAR(data->GetLayerWeights(20, 30)[2], 0.6f, 0.01f);
    // Restoring untouched ground writes nothing at all.
    reset->ResetCallTerrain();
    // The earlier Take calls left both lists empty, so an entry here could only come from the
    // second restore.
    EXPECT_TRUE(data->DirtyRects().empty());
    EXPECT_TRUE(data->LayerDirtyRects().empty());
}

TEST_F(Restore, DisablingOrUnloadingTheTerrainPutsItsHeightsBackBeforeTheNextLevel) {
    Tool({ColumnX(256), GroundY(), RowZ(256)}, 6);
    world.Step();
    ASSERT_EQ(CountChanged(), 36);
    reset->SetEnabled(false);
    EXPECT_EQ(CountChanged(), 0);
    // Switched on again so that the scene change below meets an enabled component, with the ground
    // already back to its original heights.
    reset->SetEnabled(true);

    // A scene change: the heights are put back as the old scene goes, whoever still holds them.
    std::shared_ptr<TerrainData> kept = terrain->terrainData;
    Tool({ColumnX(100), GroundY(), RowZ(100)}, 3);
    world.Step();
    ASSERT_EQ(CountChanged(), 9);
    // The next scene has no terrain, so finding none afterwards shows that the old one is really
    // gone.
    world.scenes->builders["Next"] = [] { GameObject::Create("Empty"); };
    SceneManager::LoadScene("Next");
    world.Step(2);
    ASSERT_EQ(GameObject::Find("Terrain"), nullptr);
    // Read through the shared pointer, which keeps the height data alive after the Terrain that
    // used it has gone with the old scene.
    EXPECT_TRUE(std::equal(original.begin(), original.end(), kept->heights()));
}

TEST_F(Restore, TheHeightsComeBackEvenWhenTheTerrainComponentWentFirst) {
    std::shared_ptr<TerrainData> kept = terrain->terrainData;
    Tool({ColumnX(10), GroundY(), RowZ(10)}, 3);
    world.Step();
    ASSERT_EQ(CountChanged(), 9);
    // With the Terrain destroyed first, the reset component can't go through it to reach the
    // heights, yet disabling it must still restore them. The shared pointer taken above keeps the
    // data readable for the comparison.
    Object::DestroyImmediate(terrain);
    reset->SetEnabled(false);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), kept->heights()));
}

TEST_F(Restore, ASleepingCrateWakesWhenABucketDigsUnderItAndWhenTheGroundComesBack) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({ColumnX(100), GroundY() + 0.52f, RowZ(100)});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // A second crate 200 samples away along each axis, about 100 m at half a metre per sample,
    // shows that waking is limited to the ground that changed.
    GameObject* far = GameObject::Create("FarCrate");
    far->transform()->SetPosition({ColumnX(300), GroundY() + 0.52f, RowZ(300)});
    far->AddComponent<Rigidbody>();
    far->AddComponent<BoxCollider>();
    Run(1.5);
    auto* body = crate->GetComponent<Rigidbody>();
    auto* farBody = far->GetComponent<Rigidbody>();
    // Both bodies are put to sleep by hand, so the test doesn't depend on when they would settle
    // on their own.
    body->Sleep();
    farBody->Sleep();
    // An 8-sample pit (4 m) right under the crate, 3.6 m below the ground.
    increaseterrain* bucket = Tool({ColumnX(100), GroundY(), RowZ(100)}, 8, 0.04f);
    world.Step();
    bucket->SetEnabled(false);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_TRUE(farBody->IsSleeping());
    Run(1.5);
    // The pit is 3.6 m deep, so a crate more than 2 m down has fallen into it and isn't merely
    // awake at the edge.
    EXPECT_LT(crate->transform()->position().y, GroundY() - 2.0f);
    body->Sleep();
    reset->ResetCallTerrain();
    // No step runs between the restore and this check, so the call itself has to wake the crate.
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_TRUE(farBody->IsSleeping());
}

TEST_F(Restore, TheLevelerAndRollerRaysRestoreEverythingWhenTheyReachTheGround) {
    struct Case {
        const char* what;
        bool roller;
        float above;  // metres above the ground
        bool restores;
    };
    // Each pair lies 0.2 m to either side of a ray's reach. The roller fails at 4.2 m, a height at
    // which the leveler would still restore, so the two limits are told apart.
    const Case cases[] = {
        {"leveler within 6 m", false, 5.8f, true},
        {"leveler beyond 6 m", false, 6.2f, false},
        {"roller within 4 m", true, 3.8f, true},
        {"roller beyond 4 m", true, 4.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hole far from the machine.
        increaseterrain* bucket = Tool({ColumnX(30), GroundY(), RowZ(30)}, 4);
        world.Step();
        bucket->SetEnabled(false);
        ASSERT_EQ(CountChanged(), 16);
        // The machine stands 270 samples from the hole along each axis, so a count of 0 means the
        // whole terrain was restored and not just the ground below the machine.
        GameObject* machine = GameObject::Create("Machine");
        machine->transform()->SetPosition({ColumnX(300), GroundY() + c.above, RowZ(300)});
        if (c.roller) {
            machine->AddComponent<RollerRay>();
        } else {
            machine->AddComponent<LevelerRay>();
        }
        world.Step();
        EXPECT_EQ(CountChanged(), c.restores ? 0 : 16);
        // The machine and the stamp go before the next case, and the ground is levelled because
        // two of the cases leave their hole in place.
        GameObject::DestroyImmediate(machine);
        GameObject::DestroyImmediate(bucket->gameObject());
        Flatten();
    }
}

TEST_F(Restore, TheRaysLookAlongTheToolsOwnDownAndOnlyAtTheTaggedTerrain) {
    increaseterrain* bucket = Tool({ColumnX(30), GroundY(), RowZ(30)}, 4);
    world.Step();
    bucket->SetEnabled(false);
    GameObject* leveler = GameObject::Create("Blade");
    leveler->AddComponent<LevelerRay>();
    // Tilted on its side the blade looks along the ground, and reaches nothing.
    leveler->transform()->SetPosition({ColumnX(300), GroundY() + 1, RowZ(300)});
    // A quarter turn about z swings the blade's own down to point along the x axis. At 1 m up it
    // is well within the 6 m reach, so only the direction can explain why nothing is restored.
    leveler->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    world.Step();
    EXPECT_EQ(CountChanged(), 16);
    // Upright over a solid crate that stands on the ground: the crate is what it sees.
    leveler->transform()->SetRotation(Quaternion::identity());
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({ColumnX(300), GroundY() + 0.25f, RowZ(300)});
    // Half a metre high and centred at 0.25 m, the crate reaches from the ground to 0.5 m, between
    // the blade and the terrain.
    crate->AddComponent<BoxCollider>()->size = {2, 0.5f, 2};
    world.Step();
    EXPECT_EQ(CountChanged(), 16);
    // Nothing else changes between the two checks, which shows that it was the crate that held the
    // restore back.
    GameObject::DestroyImmediate(crate);
    world.Step();
    EXPECT_EQ(CountChanged(), 0);
}

// The ray switches the stamp on when it meets the terrain within reach and off when it meets
// something else. When it meets nothing, the stamp stays as it was.
TEST_F(Restore, TheRippersRaySwitchesItsStampByWhatLiesBelow) {
    GameObject* tooth = GameObject::Create("RipperTooth");
    auto* ray = tooth->AddComponent<RippingRay>();
    ray->TerrainData = terrain;
    auto* stamp = tooth->AddComponent<increaseterrain>();
    stamp->size = 2;
    stamp->desireHeight = 0.05f;
    stamp->SetEnabled(false);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({ColumnX(200), GroundY() + 0.5f, RowZ(200)});
    crate->AddComponent<BoxCollider>()->size = {4, 1, 4};
    // Clears earlier messages, so the one looked for at the end was logged during this test.
    Log::ClearCaptured();

    struct Step {
        const char* what;
        Vector3 at;
        bool stamping;
    };
    const float ground = GroundY();
    // The order matters, because a tooth out of reach keeps the state the row before left behind.
    // It is out of reach once with the stamp on, at column 110, and once with it off, at column
    // 120.
    const Step steps[] = {
        {"raised high, nothing below: stays off", {ColumnX(100), ground + 10, RowZ(100)}, false},
        {"within 3 m of the ground: on", {ColumnX(100), ground + 2.5f, RowZ(100)}, true},
        {"raised out of reach: keeps furrowing", {ColumnX(110), ground + 4, RowZ(100)}, true},
        {"over the crate: off", {ColumnX(200), ground + 2, RowZ(200)}, false},
        {"raised again: stays off", {ColumnX(120), ground + 8, RowZ(120)}, false},
        {"back on the ground: on", {ColumnX(130), ground + 1, RowZ(130)}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        tooth->transform()->SetPosition(s.at);
        world.Step(2);
        EXPECT_EQ(stamp->enabled(), s.stamping);
    }
    // The test gives a terrain to the ray but none to the stamp, so the stamp must have received
    // it while running.
    EXPECT_EQ(stamp->myterrain.Get(), terrain);
    EXPECT_TRUE(Log::Contains("Terrain"));
    // It furrowed while on, wherever it was over the box: at 100, 110 and 130, never at 120 or 200.
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(110, 100), 0.05f);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(130, 130), 0.05f);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(120, 120), kBase);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(200, 200), kBase);
    EXPECT_NEAR(data->GetLayerWeights(110, 100)[1], 0.85f, 0.01f);
}

}  // namespace
}  // namespace gw::test
