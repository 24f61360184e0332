#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "terrain_tools_fixture.h"
#include "worksite/deformationactivator.h"
#include "worksite/digg_terrain_de_active.h"
#include "worksite/disable_collider.h"

namespace gw::test {
namespace {

/// The site with its work area (a trigger volume on the terrain object round world (100, 100)),
/// the five excavation-area markers (10 m planes over the middle of the work area), the train-track
/// controller, and the excavator's bucket on a kinematic body under its joint (the hand): its solid
/// box, the digging object and the tip.
class Digs : public TerrainSite {
protected:
    void Build(int level) {
        Prefs::SetInt("SelectedLevel", level);
        GameObject* gcObject = GameObject::Create("GameController");
        gc = gcObject->AddComponent<GameControllerOfTrainTrack>();

        auto* area = site->AddComponent<BoxCollider>();
        area->isTrigger = true;
        area->center = Vector3{100, GroundY(), 100} - kCorner;
        area->size = {20, 8, 20};
        activator = site->AddComponent<deformationactivator>();
        activator->TerrainData = terrain;
        for (int i = 0; i < 5; ++i) {
            markers.push_back(GameObject::Create("ExcavationArea" + std::to_string(6 + i)));
            markers.back()->transform()->SetPosition({100, GroundY() + 0.05f, 100});
            markers.back()->AddComponent<MeshRenderer>();
            activator->ExcavationArea.push_back(markers.back());
        }

        hand = GameObject::Create("Hand");
        bucket = GameObject::Create("Bucket", hand->transform());
        bucket->transform()->SetPosition(kOutside);
        bucket->AddComponent<Rigidbody>()->isKinematic = true;
        bucketBox = bucket->AddComponent<BoxCollider>();
        bucketBox->size = {1.5f, 1, 1};
        digging = GameObject::Create("Digging", bucket->transform());
        digging->tag = "Digging";
        digging->transform()->SetLocalPosition({0, -0.6f, 0});
        diggingBox = digging->AddComponent<BoxCollider>();
        diggingBox->size = {1.2f, 0.4f, 0.8f};
        stamp = digging->AddComponent<increaseterrain>();
        stamp->size = 4;
        stamp->desireHeight = 0.08f;
        stamp->SetEnabled(false);
        digging->AddComponent<DiggTerrainDeActive>();
        GameObject* tip = GameObject::Create("Tip", bucket->transform());
        tip->transform()->SetLocalPosition({0, -1.0f, 0.4f});
        auto* tipBox = tip->AddComponent<BoxCollider>();
        tipBox->isTrigger = true;
        tipBox->size = {0.3f, 0.3f, 0.3f};
        tip->AddComponent<DisableCollider>();
        world.Step();
    }
    /// The bucket at world (x, z), its digging object `below` metres under the ground (negative:
    /// above it).
    void BucketAt(float x, float z, float below) {
        bucket->transform()->SetPosition({x, GroundY() - below + 0.6f, z});
    }
    /// Puts the bucket into the marked ground in the middle of the work area, or takes it out.
    void Dig(bool in) {
        if (in) {
            BucketAt(100, 100, 0.4f);
        } else {
            bucket->transform()->SetPosition(kOutside);
        }
    }

    inline static const Vector3 kOutside{200, 30, 200};
    GameControllerOfTrainTrack* gc = nullptr;
    deformationactivator* activator = nullptr;
    std::vector<GameObject*> markers;
    GameObject* hand = nullptr;
    GameObject* bucket = nullptr;
    BoxCollider* bucketBox = nullptr;
    GameObject* digging = nullptr;
    BoxCollider* diggingBox = nullptr;
    increaseterrain* stamp = nullptr;
};

TEST_F(Digs, OnlyStrokesThatCutTheMarkedGroundOpenCountAndAtMostFour) {
    Build(7);
    Prefs::SetInt("ExcavationTask", 1);  // the markers are planted: the digging stage is on
    struct Stroke {
        const char* what;
        float x, z;     // where the bucket goes
        float below;    // m its digging object reaches under the ground
        float curl;     // degrees the bucket is curled toward its carrying end
        int digs;       // counted after it came out again
    };
    const Stroke strokes[] = {
        {"carried through the area just above the ground", 100, 100, -0.3f, 0, 0},
        {"scraping along the surface", 100, 100, 0.1f, 0, 0},
        {"curled shut", 96, 96, 0.5f, 80, 0},
        {"in the work area beside the marked ground", 108, 100, 0.5f, 0, 0},
        {"outside the work area", 130, 100, 0.5f, 0, 0},
        {"open, into fresh marked ground", 104, 96, 0.5f, 0, 1},
        {"opened wide", 96, 104, 1.5f, -40, 2},
        {"a third", 104, 104, 0.5f, 20, 3},
        {"a fourth", 100, 96, 0.5f, 0, 4},
        {"a fifth is not counted", 100, 104, 0.5f, 0, 4},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        const int before = gc->DigCount;
        hand->transform()->SetLocalRotation(Quaternion::Euler(s.curl, 0, 0));
        BucketAt(s.x, s.z, s.below);
        Run(0.3);
        EXPECT_EQ(gc->DigCount, before) << "a stroke counts when the bucket comes out, not as it goes in";
        Dig(false);
        Run(0.3);
        EXPECT_EQ(gc->DigCount, s.digs);
        // The controller's own threshold ends the digging at the third stroke.
        EXPECT_EQ(gc->ExcavationConfirm, s.digs >= 3);
    }
    EXPECT_EQ(activator->strokes(), 4);
    // Level 7's marker went with the first stroke; the others are untouched.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(markers[i]->activeSelf(), i != 1) << i;
}

TEST_F(Digs, ABucketHeldInItsOwnPitCountsOneStrokeWhenItComesOutOfTheGround) {
    Build(6);
    Dig(true);
    Run(5.0);  // its stamp has dug the pit below it meanwhile
    EXPECT_EQ(gc->DigCount, 0);
    BucketAt(100, 100, 0.05f);  // raised inside the pit, still under the ground as it was
    Run(0.3);
    EXPECT_EQ(gc->DigCount, 0);
    BucketAt(100, 100, -0.2f);
    Run(0.3);
    EXPECT_EQ(gc->DigCount, 1);
    // Back down into the pit it dug, without reaching new ground: nothing is cut, nothing counts.
    stamp->SetEnabled(false);
    BucketAt(100, 100, 0.6f);
    Run(0.3);
    BucketAt(100, 100, -0.2f);
    Run(0.3);
    EXPECT_EQ(gc->DigCount, 1);
}

TEST_F(Digs, OneDigStampsForHalfASecondWithTheBucketSunkThenCoolsForThree) {
    Build(8);
    Dig(true);
    Run(0.1);
    // In the ground: the stamp dug the pit in dark earth, the digging collider is off, and the tip
    // in the ground took the bucket's solid box away.
    EXPECT_TRUE(stamp->enabled());
    EXPECT_EQ(stamp->myterrain.Get(), terrain);
    EXPECT_FALSE(diggingBox->enabled());
    EXPECT_FALSE(bucketBox->enabled());
    EXPECT_EQ(Changed(), (HeightRect{stamp->posXInTerrain - 2, stamp->posYInTerrain - 2, 4, 4}));
    EXPECT_NEAR(data->GetLayerWeights(stamp->posXInTerrain, stamp->posYInTerrain)[1], 0.85f, 0.01f);
    // After half a second the stamp stops and the box is back (the tip is still in the ground,
    // but it entered only once); the digging collider waits 3 s more.
    Run(0.5);
    EXPECT_FALSE(stamp->enabled());
    EXPECT_TRUE(bucketBox->enabled());
    EXPECT_FALSE(diggingBox->enabled());
    Run(2.8);
    EXPECT_FALSE(diggingBox->enabled());
    Run(0.2);
    // Ready again: held where it is (in its own pit) it digs no more; into fresh ground, it does.
    EXPECT_FALSE(stamp->enabled());
    Dig(false);
    Run(4.0);  // leaving the area starts the cooling again
    BucketAt(105, 100, 0.4f);
    Run(0.1);
    EXPECT_TRUE(stamp->enabled());
}

TEST_F(Digs, LeavingAndComingBackWithinTheCoolingStampsNothingNew) {
    Build(6);
    Dig(true);
    Run(1.0);
    Dig(false);
    Run(1.0);
    Dig(true);
    Run(1.0);
    EXPECT_FALSE(stamp->enabled());
    Dig(false);
    Run(2.0);  // 5 s after the first entry: ready, but outside
    EXPECT_TRUE(diggingBox->enabled());
    BucketAt(105, 100, 0.4f);  // into fresh ground beside the first pit
    Run(0.1);
    EXPECT_TRUE(stamp->enabled());
}

TEST_F(Digs, EachRoadLevelHidesItsOwnMarkerAndOtherLevelsCountInTheWholeWorkArea) {
    struct Case {
        int level;
        int hidden;  // index into ExcavationArea, -1 none
    };
    for (const Case c : {Case{6, 0}, Case{10, 4}, Case{3, -1}, Case{11, -1}}) {
        SCOPED_TRACE(c.level);
        Build(c.level);
        gc->countMarker = 9;
        BucketAt(108, 100, 0.5f);  // beside the marked ground
        Run(0.1);
        Dig(false);
        Run(4.0);  // its stamp done and cooled
        EXPECT_EQ(gc->DigCount, c.hidden < 0 ? 1 : 0);
        Dig(true);
        Run(0.1);
        Dig(false);
        Run(0.1);
        EXPECT_EQ(gc->DigCount, c.hidden < 0 ? 2 : 1);
        EXPECT_EQ(gc->countMarker, 0);  // reported, whatever the level
        for (int i = 0; i < 5; ++i) EXPECT_EQ(markers[i]->activeSelf(), i != c.hidden) << i;
        GameObject::DestroyImmediate(gc->gameObject());
        GameObject::DestroyImmediate(hand);
        GameObject::DestroyImmediate(activator);
        for (GameObject* m : markers) GameObject::DestroyImmediate(m);
        markers.clear();
        for (auto* box : site->GetComponents<BoxCollider>()) GameObject::DestroyImmediate(box);
        GameControllerOfTrainTrack::instance.Reset();
        reset->ResetCallTerrain();  // the next level starts on untouched ground
        world.Step();
    }
}

TEST_F(Digs, TheLevelersBladeIsArmedOnEntryAndStaysArmed) {
    Build(9);
    GameObject* blade = GameObject::Create("Blade");
    blade->tag = "Leveler";
    blade->transform()->SetPosition(kOutside);
    blade->AddComponent<Rigidbody>()->isKinematic = true;
    blade->AddComponent<BoxCollider>()->size = {3, 0.5f, 0.5f};
    auto* bladeStamp = blade->AddComponent<increaseterrain>();
    bladeStamp->SetEnabled(false);
    blade->transform()->SetPosition({100, GroundY() + 1, 100});
    Run(0.1);
    EXPECT_TRUE(bladeStamp->enabled());
    EXPECT_EQ(bladeStamp->myterrain.Get(), terrain);
    blade->transform()->SetPosition(kOutside);
    Run(0.5);
    EXPECT_TRUE(bladeStamp->enabled());
    EXPECT_EQ(gc->DigCount, 0);
}

TEST_F(Digs, ARoadLevelsWorkAreaStartsFromTheSavedHeights) {
    // The heights were changed after they were saved (the ground kept from an earlier level).
    Tool({ColumnX(50), GroundY(), RowZ(50)}, 5);
    world.Step();
    ASSERT_EQ(CountChanged(), 25);
    struct Case {
        int level;
        int changedAfter;
    };
    for (const Case c : {Case{5, 25}, Case{6, 0}}) {
        SCOPED_TRACE(c.level);
        Prefs::SetInt("SelectedLevel", c.level);
        GameObject::DestroyImmediate(GameObject::Find("Tool"));
        site->AddComponent<deformationactivator>();
        world.Step();
        EXPECT_EQ(CountChanged(), c.changedAfter);
    }
    // On a terrain whose work area starts before its saved heights, they are saved first.
    GameObject* fresh = GameObject::Create("Fresh");
    fresh->SetActive(false);
    auto* freshTerrain = fresh->AddComponent<Terrain>();
    freshTerrain->heightmapResolution = 65;
    freshTerrain->baseHeight = 3;
    fresh->AddComponent<deformationactivator>();
    auto* freshReset = fresh->AddComponent<ResetTerrainHeight>();
    fresh->SetActive(true);
    world.Step();
    EXPECT_TRUE(freshReset->saved());
    EXPECT_FLOAT_EQ(freshTerrain->terrainData->GetHeight(30, 30), 3.0f);
    EXPECT_EQ(freshReset->originalHeights.size(), 65u);
}

}  // namespace
}  // namespace gw::test
