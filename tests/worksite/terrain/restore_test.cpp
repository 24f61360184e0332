#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "terrain_tools_fixture.h"
#include "construction/road_stages.h"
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

/// A machine with a tool's downward ray 1.5 m up and the tool's working part (the blade's edge or
/// the drum's centre) as its child, `toolAbove` metres over the ground at `groundY`.
GameObject* Machine(const Vector3& at, float groundY, float toolAbove, const char* toolName) {
    GameObject* machine = GameObject::Create("Machine");
    machine->transform()->SetPosition(at);
    GameObject* ray = GameObject::Create("Ray", machine->transform());
    ray->transform()->SetLocalPosition({0, 1.5f, 0});
    GameObject* tool = GameObject::Create(toolName, machine->transform());
    tool->transform()->SetPosition({at.x, groundY + toolAbove, at.z});
    return machine;
}

TEST_F(Restore, TheLevelersBladeDownFillsOnlyTheBandUnderItAndAPitElsewhereSurvives) {
    // Two pits: one on the blade's way, one 12 m to the side.
    increaseterrain* onTheWay = Tool({ColumnX(300), GroundY(), RowZ(305)}, 4);
    increaseterrain* aside = Tool({ColumnX(324), GroundY(), RowZ(305)}, 4);
    world.Step();
    onTheWay->SetEnabled(false);
    aside->SetEnabled(false);
    ASSERT_EQ(CountChanged(), 32);
    road::ResetPassWork();

    struct Case {
        const char* what;
        float bladeAbove;  // m over the ground
        int changedAfter;  // samples still changed after driving over the first pit
        bool worked;
    };
    for (const Case c : {Case{"blade up", 0.5f, 32, false}, Case{"blade down", 0.05f, 16, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* machine = Machine({ColumnX(300), GroundY() + 1.0f, RowZ(298)}, GroundY(), c.bladeAbove, "Blade");
        auto* ray = machine->transform()->Find("Ray")->gameObject()->AddComponent<LevelerRay>();
        ray->Blade = machine->transform()->Find("Blade")->gameObject();
        // Over the first pit and 1 m on, a step of 0.25 m a frame.
        for (int i = 0; i <= 40; ++i) {
            machine->transform()->SetPosition({ColumnX(300), GroundY() + 1.0f, RowZ(298) + 0.25f * i});
            world.Step();
        }
        EXPECT_EQ(ray->bladeDown(), c.worked);
        EXPECT_EQ(CountChanged(), c.changedAfter) << "the pit 12 m to the side is still there";
        EXPECT_EQ(road::PassWorked(road::Pass::Leveling), c.worked);
        GameObject::DestroyImmediate(machine);
    }
    // The leveling's end fills the rest, and the gravel the blade painted stays.
    data->PaintLayer(300, 300, 4, 4, TerrainLayer::Gravel, 0.7f);
    reset->RestoreAllHeights();
    EXPECT_EQ(CountChanged(), 0);
    EXPECT_NEAR(data->GetLayerWeights(301, 301)[2], 0.7f, 0.01f);
}

TEST_F(Restore, TheRollerPressesTheGroundUnderItsDrumALittleLowerAndLaysTheAsphaltBehindIt) {
    // A furrow across the roller's way.
    increaseterrain* ripper = Tool({ColumnX(200), GroundY(), RowZ(205)}, 2, 0.09f);
    world.Step();
    ripper->SetEnabled(false);
    road::ResetPassWork();
    GameObject* roller = Machine({ColumnX(200), GroundY(), RowZ(198)}, GroundY(), 0.78f, "Drum");
    auto* ray = roller->transform()->Find("Ray")->gameObject()->AddComponent<RollerRay>();
    ray->Drum = roller->transform()->Find("Drum")->gameObject();
    ray->compaction = 0.03f;
    const float pressed = kBase - ray->compaction / kSize.y;
    int laid = -1;
    for (int i = 0; i <= 16; ++i) {
        roller->transform()->SetPosition({ColumnX(200), GroundY(), RowZ(198) + 1.0f * i});
        world.Step();
        // The asphalt reaches from where the roller came on to the drum, and no further.
        int rows = 0;
        for (int z = 190; z < 230; ++z) rows += data->GetLayerWeights(200, z)[4] > 0.9f;
        EXPECT_GT(rows, laid) << "the road grows behind the roller, step " << i;
        laid = rows;
        const int drumRow = static_cast<int>((RowZ(198) + 1.0f * i - kCorner.z) * (kSamples - 1) / kSize.z);
        EXPECT_LT(data->GetLayerWeights(200, drumRow + 3)[4], 0.1f) << "nothing laid ahead of the drum";
    }
    EXPECT_TRUE(ray->onGround());
    // The furrow pressed out and the bed a few centimetres lower, all alike.
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(200, 205), pressed);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(200, 200), pressed);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(200, 240), kBase) << "ahead of the roller: untouched";
    EXPECT_TRUE(road::PassWorked(road::Pass::Rolling));
    // The next level finds the ground and its grass as they were.
    reset->ResetCallTerrain();
    EXPECT_EQ(CountChanged(), 0);
    EXPECT_LT(data->GetLayerWeights(200, 205)[4], 0.01f);
}

TEST_F(Restore, TheRaysLookAlongTheToolsOwnDownAndOnlyAtTheTaggedTerrain) {
    increaseterrain* bucket = Tool({ColumnX(300), GroundY(), RowZ(300)}, 4);
    world.Step();
    bucket->SetEnabled(false);
    GameObject* machine = Machine({ColumnX(300), GroundY(), RowZ(300)}, GroundY(), 0.0f, "Blade");
    Transform* rayObject = machine->transform()->Find("Ray");
    auto* ray = rayObject->gameObject()->AddComponent<LevelerRay>();
    ray->Blade = machine->transform()->Find("Blade")->gameObject();
    // Tilted on its side the ray looks along the ground, and reaches nothing.
    rayObject->SetRotation(Quaternion::Euler(0, 0, 90));
    world.Step();
    EXPECT_EQ(CountChanged(), 16);
    // Upright over a solid crate that stands on the ground: the crate is what it sees.
    rayObject->SetRotation(Quaternion::identity());
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({ColumnX(300), GroundY() + 0.75f, RowZ(300)});
    crate->AddComponent<BoxCollider>()->size = {2, 0.3f, 2};
    world.Step();
    EXPECT_EQ(CountChanged(), 16);
    GameObject::DestroyImmediate(crate);
    world.Step();
    EXPECT_EQ(CountChanged(), 0);
}

TEST_F(Restore, TheRippersToothFurrowsOnlyWhileItIsInTheGround) {
    GameObject* tooth = GameObject::Create("RipperTooth");
    auto* ray = tooth->AddComponent<RippingRay>();
    ray->TerrainData = terrain;
    auto* stamp = tooth->AddComponent<increaseterrain>();
    stamp->size = 2;
    stamp->desireHeight = 0.05f;
    stamp->SetEnabled(false);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({ColumnX(200), GroundY() + 0.1f, RowZ(200)});
    crate->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
    Log::ClearCaptured();

    struct Step {
        const char* what;
        Vector3 at;
        bool stamping;
    };
    const float ground = GroundY();
    const Step steps[] = {
        {"raised high, nothing below: off", {ColumnX(100), ground + 10, RowZ(100)}, false},
        {"lowered but above the ground: off", {ColumnX(100), ground + 0.6f, RowZ(100)}, false},
        {"in the ground: on", {ColumnX(100), ground + 0.2f, RowZ(100)}, true},
        {"along its own furrow: stays in", {ColumnX(110), ground + 0.2f, RowZ(100)}, true},
        {"over the crate: off", {ColumnX(200), ground + 0.25f, RowZ(200)}, false},
        {"raised again: off", {ColumnX(120), ground + 1.5f, RowZ(120)}, false},
        {"back in the ground: on", {ColumnX(130), ground + 0.1f, RowZ(130)}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        tooth->transform()->SetPosition(s.at);
        world.Step(2);
        EXPECT_EQ(stamp->enabled(), s.stamping);
        EXPECT_EQ(ray->inGround(), s.stamping);
    }
    EXPECT_EQ(stamp->myterrain.Get(), terrain);
    EXPECT_TRUE(Log::Contains("Terrain"));
    // It furrowed where it went into the ground, never where it was raised or over the crate.
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(110, 100), 0.05f);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(130, 130), 0.05f);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(120, 120), kBase);
    EXPECT_FLOAT_EQ(data->GetNormalizedHeight(200, 200), kBase);
    EXPECT_NEAR(data->GetLayerWeights(110, 100)[1], 0.85f, 0.01f);
}

}  // namespace
}  // namespace gw::test
