#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/road_fixture.h"
#include "construction/road_stages.h"
#include "construction/train_track_fixture.h"
#include "worksite/deformationactivator.h"

namespace gw::test {
namespace {

/// A road-building level of the construction scene: the train-track controller with six marker
/// points, an excavation area and a "MarkerObjPos" for each of levels 6 to 10, the markers, and
/// the work area's ray zone and gates. The machines are moved by hand.
class RoadLevel : public TrainTrackFixture {
protected:
    void Start(int level, int planted = 0) {
        Build();
        area.Build();
        gc->Markers = Part("Markers", false);
        GameObject::Create("Marker1", gc->Markers->transform())->transform()->SetLocalPosition({3, 0, -4});
        character->transform()->SetPosition({0, 0, 40});  // facing +z, away from the markers
        gc->VehicleControlsObj->SetActive(true);          // the train-track levels' driving panel
        for (int n = 6; n <= 10; ++n) {
            GameObject* parent = Part("MarkerPoints" + std::to_string(n), true);
            points.push_back(MarkerPoints(parent, 6, 20.0f * static_cast<float>(n)));
            gc->MarkerPointsObj.emplace_back(parent);
            gc->ExcavationArea.emplace_back(Part("ExcavationArea" + std::to_string(n), false));
            GameObject* spot =
                GameObject::Create("MarkerObjPos", levels[static_cast<std::size_t>(n)]->transform());
            spot->transform()->SetLocalPosition({static_cast<float>(n), 0, 5});
        }
        for (int i = 0; i < planted; ++i) Plant(Points(level)[static_cast<std::size_t>(i)]);
        for (int slot : {1, 2, 6}) RoadWorkArea::Hold(MachineOf(slot));
        Begin(level);
    }
    const std::vector<GameObject*>& Points(int level) const {
        return points[static_cast<std::size_t>(level - 6)];
    }
    void Press(int times) {
        for (int i = 0; i < times; ++i) gc->DropBomb();
    }
    void Drive(int slot, float z) {
        RoadWorkArea::DriveTo(MachineOf(slot), z);
        world.Step(3);
    }

    RoadWorkArea area;
    std::vector<std::vector<GameObject*>> points;
};

TEST_F(RoadLevel, StartsOnFootAtTheMarkerStageWithItsArrowsFourSecondsLater) {
    Prefs::SetInt("RollerTask", 1);  // left by an earlier visit
    Prefs::SetInt("ExcavationTask", 1);
    Start(7);
    EXPECT_EQ(StageKeys(), "10000");
    EXPECT_TRUE(gc->MarkersBegin);
    ASSERT_TRUE(gc->Markers->activeSelf());
    const Vector3 spot = levels[7]->transform()->Find("MarkerObjPos")->position();
    EXPECT_NEAR((gc->Markers->transform()->position() - spot).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(Driven(), "");
    EXPECT_EQ(Instruction(), "Set Markers");
    EXPECT_EQ(GreenDots(7), "a0000");
    EXPECT_TRUE(character->activeSelf());
    EXPECT_TRUE(gc->JoystickCharacter->activeSelf());
    EXPECT_FALSE(gc->DrivingCanvas->activeSelf());
    EXPECT_FALSE(gc->VehicleControlsObj->activeSelf()) << "no pedals on foot";
    EXPECT_TRUE(smooth->enabled());
    // The worker turns on the spot to the first marker, behind it.
    const Vector3 toMarker =
        gc->Markers->transform()->GetChild(0)->position() - character->transform()->position();
    EXPECT_NEAR(
        Vector3::Dot(character->transform()->forward(), Vector3(toMarker.x, 0, toMarker.z).Normalized()),
        1.0f, 1e-4f);
    EXPECT_NEAR(character->transform()->forward().y, 0.0f, 1e-5f);

    world.Simulate(3.9);
    EXPECT_FALSE(ArrowShown(Points(7)[0]));
    world.Simulate(0.2);
    for (GameObject* point : Points(7)) EXPECT_TRUE(ArrowShown(point));
    EXPECT_FALSE(ArrowShown(Points(8)[0])) << "only the level in play";
    EXPECT_FALSE(IndicatorShown(MachineOf(1)));
    EXPECT_FALSE(gc->ExcavationArea[1]->activeSelf());
}

struct MarkerCase {
    int level;
    int planted;  ///< marker points holding a marker, from the first
    int presses;  ///< of the drop button
    bool ends;
    bool confirmed;  ///< ConfirmMarkers after the check
};

class MarkerStage : public RoadLevel, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerStage, EndsAtTheCheckAfterTheSixthDropWhenAPointCountsAsMarked) {
    const MarkerCase& c = GetParam();
    Start(c.level, c.planted);
    world.Simulate(4.1);  // the arrows are out
    Press(c.presses);
    world.Simulate(1.4);
    EXPECT_EQ(StageKeys(), "10000");
    world.Simulate(0.2);
    EXPECT_EQ(StageKeys(), c.ends ? "01000" : "10000");
    EXPECT_EQ(gc->countMarker, c.presses == 6 ? 0 : c.presses);
    EXPECT_EQ(gc->ConfirmMarkers, c.confirmed);
    EXPECT_EQ(gc->MarkersBegin, !c.ends);
    if (c.ends) {
        EXPECT_EQ(Instruction(), "Go To Excavator and drive to clean the Marked Area");
        EXPECT_EQ(Heading(c.level), "WellDone!! Go Ahead For Next Job.");
        EXPECT_EQ(GreenDots(c.level), "1a000");
        world.Simulate(4.1);
        EXPECT_TRUE(IndicatorShown(MachineOf(1)));
        EXPECT_TRUE(gc->ExcavationArea[static_cast<std::size_t>(c.level - 6)]->activeSelf());
    } else {
        EXPECT_EQ(Instruction(), "Set Markers");
    }
    // The check hides the arrow of every point it counts as marked.
    const int threshold = c.level == 6 ? 2 : 3;
    if (c.presses == 6) {
        for (GameObject* point : Points(c.level))
            EXPECT_EQ(ArrowShown(point), point->transform()->childCount() < threshold) << point->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MarkerStage,
                         ::testing::Values(MarkerCase{6, 0, 6, true, true},    // level 6 counts empty points
                                           MarkerCase{7, 6, 6, true, true},    // every point holds its marker
                                           MarkerCase{7, 5, 6, true, false},   // one marked point is enough
                                           MarkerCase{7, 6, 5, false, false},  // five drops schedule no check
                                           MarkerCase{8, 0, 6, false, false},  // no point marked
                                           MarkerCase{10, 6, 6, true, true}));

TEST_F(RoadLevel, EveryStageCheckRestartsTheDropCount) {
    Start(8, 6);
    Press(5);
    gc->DropMarker();  // its own check comes before a sixth press
    world.Simulate(1.6);
    EXPECT_EQ(gc->countMarker, 0);
    EXPECT_EQ(StageKeys(), "10000");
    Press(1);
    world.Simulate(2.0);
    EXPECT_EQ(gc->countMarker, 1) << "the seventh press counts from one";
    EXPECT_EQ(StageKeys(), "10000");
    Press(5);
    world.Simulate(1.6);
    EXPECT_EQ(StageKeys(), "01000");
    EXPECT_TRUE(gc->Drop) << "no worker's ray took the drop request";
}

TEST_F(RoadLevel, TheStagesFollowThroughTheDigsTheRayZoneAndTheGatesToTheLevelsEnd) {
    auto* workArea = Part("Terrain", true)->AddComponent<deformationactivator>();
    for (int n = 6; n <= 10; ++n)
        workArea->ExcavationArea.emplace_back(Part("DigHere" + std::to_string(n), true));
    Start(9, 6);
    Press(6);
    world.Simulate(1.6);
    ASSERT_EQ(StageKeys(), "01000");
    world.Simulate(4.1);
    EXPECT_TRUE(IndicatorShown(MachineOf(1)));
    EXPECT_TRUE(gc->ExcavationArea[3]->activeSelf());

    // The leveler in the ray zone before its stage switches nothing on.
    Drive(6, 0);
    EXPECT_FALSE(area.levelerRay->activeSelf());
    EXPECT_FALSE(area.exit->activeSelf());
    Drive(6, 50);

    // Digging: the third counted dig ends the stage; at most four are counted.
    EXPECT_TRUE(road::ReportDig(4, gc->ExcavationArea));
    EXPECT_FALSE(gc->ExcavationArea[3]->activeSelf());
    EXPECT_TRUE(road::ReportDig(4, gc->ExcavationArea));
    EXPECT_EQ(StageKeys(), "01000");
    EXPECT_TRUE(workArea->ExcavationArea[3]->activeSelf());
    EXPECT_TRUE(road::ReportDig(4, gc->ExcavationArea));
    EXPECT_EQ(StageKeys(), "00100");
    EXPECT_FALSE(workArea->ExcavationArea[3]->activeSelf()) << "the work area's own marker of the level";
    EXPECT_TRUE(workArea->ExcavationArea[2]->activeSelf());
    EXPECT_EQ(Instruction(), "Go To Leveling Machine and Level area");
    EXPECT_EQ(Heading(9), "Excellent!! Good Work Keep It Up.");
    EXPECT_EQ(GreenDots(9), "11a00") << "the jobs done green, the leveling under way amber";
    EXPECT_TRUE(road::ReportDig(4, gc->ExcavationArea));
    EXPECT_FALSE(road::ReportDig(4, gc->ExcavationArea));
    EXPECT_EQ(gc->DigCount, 4);
    world.Simulate(4.1);
    EXPECT_FALSE(IndicatorShown(MachineOf(1)));
    EXPECT_TRUE(IndicatorShown(MachineOf(6)));
    EXPECT_FALSE(gc->ExcavationArea[3]->activeSelf());

    // Leveling: the ray on while the machine is in the zone; the gate reached without the blade's
    // work ends nothing and says what is missing, with it the pass ends.
    Drive(6, 0);
    EXPECT_TRUE(area.levelerRay->activeSelf());
    EXPECT_TRUE(area.exit->activeSelf());
    EXPECT_TRUE(area.ArrowShown());
    world.Simulate(2.0);
    EXPECT_TRUE(area.levelerRay->activeSelf());
    Drive(6, 20);
    EXPECT_FALSE(gc->LevelingEnd) << "driven through with the blade up";
    EXPECT_TRUE(area.exit->activeSelf());
    EXPECT_EQ(Instruction(), "Lower the blade onto the ground and drive through the area again.");
    Drive(6, 0);
    road::AddPassWork(road::Pass::Leveling, road::kPassWorkMetres);
    Drive(6, 20);
    EXPECT_TRUE(gc->LevelingEnd);
    EXPECT_FALSE(area.exit->activeSelf()) << "the gate closes behind the machine";
    world.Simulate(2.8);
    EXPECT_EQ(StageKeys(), "00100");
    world.Simulate(0.3);
    EXPECT_EQ(StageKeys(), "00010");
    EXPECT_EQ(Instruction(), "Turn back ,drive through area to rip the area.");
    EXPECT_EQ(GreenDots(9), "111a0");

    // Ripping: the ripper's rays stay on while the machine is in the zone.
    EXPECT_FALSE(area.rippRays[2]->activeSelf());
    Drive(6, 0);
    EXPECT_TRUE(area.rippRays[0]->activeSelf());
    EXPECT_TRUE(area.rippRays[1]->activeSelf());
    EXPECT_FALSE(area.rippRays[2]->activeSelf());
    EXPECT_FALSE(area.levelerRay->activeSelf());
    EXPECT_TRUE(area.secondExit->activeSelf());
    world.Simulate(3.0);
    EXPECT_TRUE(area.rippRays[0]->activeSelf());
    Drive(6, -20);
    EXPECT_FALSE(gc->RippingEnd) << "driven back with the ripper up";
    EXPECT_EQ(Instruction(), "Lower the ripper into the ground and drive back through the area.");
    Drive(6, 0);
    road::AddPassWork(road::Pass::Ripping, road::kPassWorkMetres);
    Drive(6, -20);
    EXPECT_FALSE(area.rippRays[0]->activeSelf());
    EXPECT_FALSE(area.rippRays[1]->activeSelf());
    EXPECT_TRUE(gc->RippingEnd);
    EXPECT_FALSE(area.secondExit->activeSelf());
    world.Simulate(3.1);
    EXPECT_EQ(StageKeys(), "00001");
    EXPECT_EQ(Instruction(), "Go To RoadRolling Machine and level the ripped area");
    EXPECT_EQ(Heading(9), "WellDone!! Perfectly Done.");
    EXPECT_EQ(GreenDots(9), "1111a");
    world.Simulate(4.1);
    EXPECT_FALSE(IndicatorShown(MachineOf(6)));
    EXPECT_TRUE(IndicatorShown(MachineOf(2)));

    // Rolling: the roller's ray while in the zone, the exit gate open again; the finished road is
    // shown for a moment with the site's controls closed, then the level completes.
    gc->DrivingCanvas->SetActive(true);  // the player drives the roller
    Drive(2, 0);
    EXPECT_TRUE(area.rollerRay->activeSelf());
    EXPECT_TRUE(area.exit->activeSelf());
    road::AddPassWork(road::Pass::Rolling, road::kPassWorkMetres);
    Drive(2, 20);
    EXPECT_TRUE(gc->RollingEnd);
    world.Simulate(2.8);
    EXPECT_FALSE(Completed());
    world.Simulate(0.3);
    EXPECT_FALSE(Completed()) << "the finished road is seen first";
    EXPECT_FALSE(gc->LevelInfoTextObj->activeInHierarchy()) << "the site's panels closed";
    world.Simulate(road::kRoadShotSeconds);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(StageKeys(), "00000");
    EXPECT_TRUE(gc->RoadRollerConfirm);
    EXPECT_FALSE(gc->LevelInfoTextObj->activeSelf()) << "no instruction over the complete screen";
    EXPECT_FALSE(gc->DrivingCanvas->activeSelf());
    EXPECT_EQ(GreenDots(9), "11111");
}

struct PassCase {
    const char* stage;  ///< the stored stage key set to 1
    int slot;           ///< the machine driven into the zone, then to the gate
    const char* rays;   ///< on in the zone, and passes ended: 'L' leveling, 'R' ripping, 'O' rolling
    const char* gate;   ///< the gate the zone opens ("" none)
};

class Pass : public RoadLevel, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Pass, OnlyTheStagesMachineSwitchesItsRayOnAndEndsThePassAtItsGate) {
    const PassCase& c = GetParam();
    Start(7);
    Prefs::SetInt("MarkerSet", 0);
    Prefs::SetInt(c.stage, 1);
    Drive(c.slot, 0);
    std::string rays;
    if (area.levelerRay->activeSelf()) rays += 'L';
    if (area.rippRays[0]->activeSelf() && area.rippRays[1]->activeSelf()) rays += 'R';
    if (area.rollerRay->activeSelf()) rays += 'O';
    EXPECT_EQ(rays, c.rays);
    const std::string gate = c.gate;
    EXPECT_EQ(area.exit->activeSelf(), gate == "Exit");
    EXPECT_EQ(area.secondExit->activeSelf(), gate == "SecondExit");

    // With both gates open and every pass's work done, either gate ends the pass of the stage's
    // machine, and closes.
    for (road::Pass pass : {road::Pass::Leveling, road::Pass::Ripping, road::Pass::Rolling})
        road::AddPassWork(pass, road::kPassWorkMetres);
    area.exit->SetActive(true);
    area.secondExit->SetActive(true);
    Drive(c.slot, 20);
    Drive(c.slot, -20);
    std::string ended;
    if (gc->LevelingEnd) ended += 'L';
    if (gc->RippingEnd) ended += 'R';
    if (gc->RollingEnd) ended += 'O';
    EXPECT_EQ(ended, c.rays);
    EXPECT_EQ(area.exit->activeSelf(), gate.empty());
    EXPECT_EQ(area.secondExit->activeSelf(), gate.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Pass,
    ::testing::Values(PassCase{"LevelingTask", 6, "L", "Exit"}, PassCase{"RippingTask", 6, "R", "SecondExit"},
                      PassCase{"RollerTask", 2, "O", "Exit"}, PassCase{"RollerTask", 6, "", ""},
                      PassCase{"LevelingTask", 2, "", ""}, PassCase{"ExcavationTask", 1, "", ""}));

}  // namespace
}  // namespace gw::test
