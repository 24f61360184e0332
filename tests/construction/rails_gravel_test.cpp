#include <string>
#include <vector>

#include "construction/check_level_completion.h"
#include "construction/collect_rail.h"
#include "construction/ground_activator.h"
#include "construction/rail_check.h"
#include "construction/rail_place.h"
#include "construction/remove_patch.h"
#include "construction/track_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "worksite/cameras/drag_mouse_config.h"

namespace gw::test {
namespace {

// A parking place far along x from the volumes the tests build near the origin, so a hook or
// vehicle waiting there touches none of them.
const Vector3 kAway{200, 0, 0};

/// The hook, the dump truck's body and the vehicles of the rail and gravel jobs, and the volumes
/// they drive into.
class RailsAndGravel : public TrackFixture {
protected:
    /// A trigger volume (static) at `position`.
    static GameObject* Zone(const std::string& name, const Vector3& position) {
        // The first flag makes the box a trigger; the second, off here, would give it a kinematic
        // body as the hook and the vehicles have.
        return Box(name, "Untagged", position, true, false, {2, 2, 2});
    }

    /// The hook with its gravel load, pour effect and `stages` fill stages, away from everything.
    CollectRail* MakeHook(int stages = 0) {
        // Replaces the hook member without removing an earlier hook, so tests that call this in a
        // loop deactivate the old one first. The load, the pour and the stages start inactive, so
        // one that is shown later was shown by the code under test.
        GameObject* go = Box("Hook", "Hook", kAway, true, true, {0.5f, 0.5f, 0.5f});
        hook = go->AddComponent<CollectRail>();
        hook->gravelFillObj = Make("BucketGravel", nullptr, false);
        hook->particleForGravel = Make("Pour", nullptr, false);
        for (int i = 0; i < stages; ++i)
            hook->gravelStones.emplace_back(Make("Stage" + std::to_string(i), nullptr, false));
        for (int i = 0; i < 3; ++i) {
            hook->tracks.emplace_back(Make("Track" + std::to_string(i), nullptr, false));
            hook->patches.emplace_back(Make("Patch" + std::to_string(i), nullptr, false));
        }
        return hook;
    }

    /// A loose piece tagged "Rail" (on a kinematic body, which the hook leaves alone) or "RailPatch"
    /// (on a dynamic body without gravity, which the hook makes kinematic to carry it).
    static GameObject* Piece(const std::string& tag, const Vector3& position) {
        GameObject* go = Box(tag, tag, position, false, false, {0.3f, 0.3f, 0.3f});
        auto* body = go->AddComponent<Rigidbody>();
        // Without gravity the piece stays where it was placed until the hook reaches it.
        body->useGravity = false;
        body->isKinematic = tag == "Rail";
        return go;
    }

    /// A vehicle body tagged `tag` (kinematic), with a DragMouseConfig unless `config` is false.
    static GameObject* Vehicle(const std::string& tag, bool config = true) {
        GameObject* go = Box(tag, tag, kAway + Vector3{0, 0, 10}, false, true);
        if (config) go->AddComponent<DragMouseConfig>();
        return go;
    }

    /// Drives `mover` into `place` and back out, a few physics steps each.
    void Visit(GameObject* mover, GameObject* place) {
        // The way out matters as much as the way in: a trigger reports an entry again only after
        // the mover has left, so repeated visits count as separate arrivals. The exit point lies
        // 20 m from the place where hooks are made.
        Place(mover, place->transform()->position());
        FixedSteps(3);
        Place(mover, kAway + Vector3{0, 0, 20});
        FixedSteps(3);
    }
    // Unlike Visit, leaves the mover inside, for checks on what holds before it drives away.
    void Into(GameObject* mover, const Vector3& at) {
        Place(mover, at);
        FixedSteps(3);
    }

    // False for an unset or destroyed reference as well as for an inactive object, so a false
    // result alone does not tell these apart.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

    CollectRail* hook = nullptr;
};

// --- the hook ------------------------------------------------------------------------------------

TEST_F(RailsAndGravel, TheHookTakesARailOnlyWhenEmptyAndAPatchAtAnyTime) {
    struct Case {
        const char* name;
        const char* carried;  ///< what the hook holds first ("" for nothing)
        const char* touched;
        bool taken;
    };
    // The rule is uneven: a rail is refused while a patch is carried, but a patch is taken even
    // while a rail is carried. Tests that need both must pick up the rail first.
    const std::vector<Case> cases = {
        {"rail, empty hook", "", "Rail", true},
        {"patch, empty hook", "", "RailPatch", true},
        {"rail while a patch is carried", "RailPatch", "Rail", false},
        {"patch while a rail is carried", "Rail", "RailPatch", true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works 10 m further along x, clear of the pieces the earlier ones left behind.
        x += 10;
        CollectRail* h = MakeHook();
        if (*c.carried) Into(h->gameObject(), Piece(c.carried, {x, 0, 0})->transform()->position());
        // Placed 3 m from the carried piece, so the first pickup does not touch it too.
        GameObject* touched = Piece(c.touched, {x, 0, 3});
        Into(h->gameObject(), {x, 0, 3});
        EXPECT_EQ(touched->transform()->parent() == h->transform(), c.taken);
        if (std::string(c.touched) == "Rail") {
            EXPECT_EQ(h->rail.Get() == touched, c.taken);
        }
        if (std::string(c.touched) == "RailPatch") {
            EXPECT_EQ(h->patch.Get() == touched, c.taken);
            EXPECT_TRUE(touched->GetComponent<Rigidbody>()->isKinematic);
        }
        h->gameObject()->SetActive(false);
    }
}

TEST_F(RailsAndGravel, ACarriedPieceNeverPushesTheMachineThatCarriesIt) {
    // A machine at rest (no gravity, so only the carried piece could move it) takes a piece with
    // the hook at its front and then swings the hook in over itself, as an excavator carrying a
    // rail does when it drives or swings.
    for (const char* tag : {"Rail", "RailPatch"}) {
        SCOPED_TRACE(tag);
        GameObject* machine = Box("Machine", "Untagged", kAway, false, false, {2, 2, 2});
        auto* body = machine->AddComponent<Rigidbody>();
        body->useGravity = false;
        CollectRail* h = MakeHook();
        h->transform()->SetParent(machine->transform(), false);
        h->transform()->SetLocalPosition({0, 0, 2});
        GameObject* piece = Piece(tag, kAway + Vector3{0, 0, 2});
        FixedSteps(5);
        ASSERT_EQ(piece->transform()->parent(), h->transform());
        const Vector3 before = machine->transform()->position();
        // Brings the carried piece right inside the machine's box. If the two still collided, the
        // physics would push them apart and the machine, at rest until now, would gain speed or
        // shift within the next 30 steps.
        h->transform()->SetLocalPosition({0, 0, 0});
        FixedSteps(30);
        EXPECT_LT(body->velocity().Magnitude(), 0.01f);
        EXPECT_LT((machine->transform()->position() - before).Magnitude(), 0.01f);
        Object::DestroyImmediate(machine);
        Object::DestroyImmediate(piece);
    }
}

TEST_F(RailsAndGravel, GravelLoadsCountOncePerPourAndTheFourthReportsOnce) {
    MakeHook(6);
    GameObject* heap = Box("Heap", "GravelStones", {0, 0, 0}, false, false);
    GameObject* body = Box("DumpBody", "DumperBack", {10, 0, 0}, false, false);
    GameObject* h = hook->gameObject();
    // Tipping an empty bucket neither counts nor pours.
    Visit(h, body);
    world.Simulate(0.5);
    EXPECT_EQ(hook->gravelFillCount, 0);
    EXPECT_FALSE(Shown(hook->particleForGravel));

    // One full round: fill at the heap, pour at the dump body, touch it again, wait for the end.
    // The load and the pour must both be hidden by then and once must be true again, ready for the
    // next round. The callers check the count, which must rise by a single load despite the second
    // touch.
    auto load = [&] {
        Visit(h, heap);
        EXPECT_TRUE(Shown(hook->gravelFillObj));
        Visit(h, body);
        EXPECT_TRUE(Shown(hook->particleForGravel));
        Visit(h, body);  // a second touch during the pour
        world.Simulate(3.6);
        EXPECT_FALSE(Shown(hook->gravelFillObj));
        EXPECT_FALSE(Shown(hook->particleForGravel));
        EXPECT_TRUE(hook->once);
    };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        load();
        EXPECT_EQ(hook->gravelFillCount, n);
        // Stage n - 1 belongs to count n, so the first load shows index 0 and the third index 2.
        EXPECT_TRUE(Shown(hook->gravelStones[n - 1]));
    }
    EXPECT_EQ(Reports(), 0);
    load();
    // The fourth load reports at once and jumps the count, so its pour shows the fifth stage.
    EXPECT_EQ(Reports(), 1);
    // The fourth load moves the count from 3 to 5, not 4. The stage shown is the one at count - 1
    // = 4, so index 3 is passed over and stays hidden. The next load brings the count to 6 and
    // index 5, with no second report.
    EXPECT_EQ(hook->gravelFillCount, 5);
    EXPECT_FALSE(Shown(hook->gravelStones[3]));
    EXPECT_TRUE(Shown(hook->gravelStones[4]));
    load();
    EXPECT_EQ(hook->gravelFillCount, 6);
    EXPECT_TRUE(Shown(hook->gravelStones[5]));
    EXPECT_EQ(Reports(), 1);
}

// --- ground spots -----------------------------------------------------------------------------

/// A ground spot with its own renderer, rail, patch, wooden patch, rolled ground and heap lists.
struct Spot {
    GroundActivator* spot;
    std::vector<GameObject*> heaps;
    std::vector<GameObject*> leveled;
};

class GroundSpots : public RailsAndGravel {
protected:
    // Gives each spot objects of its own, so spots in one test do not disturb each other. The
    // index selects the entry in the spot's heaps and rolled grounds and in the hook's tracks and
    // patches; those but the heaps hold three entries, so it must be 0 to 2. Without gravel the
    // heap list stays empty.
    Spot MakeSpot(const Vector3& position, int index, bool gravel) {
        GameObject* go = Zone("Spot" + std::to_string(index), position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetEnabled(false);
        Spot s{go->AddComponent<GroundActivator>(), {}, {}};
        s.spot->trackIndex = index;
        s.spot->railTrack = Make("SpotRail", nullptr, false);
        s.spot->railPatch = Make("SpotPatch", nullptr, false);
        s.spot->woodPatch = Make("WoodPatch", nullptr, false);
        s.spot->particleForGravel = Make("TruckPour", nullptr, false);
        // The two rotation objects are targets to copy: Tipped is turned 40 degrees about x,
        // Lowered is not turned.
        GameObject* tipped = Make("Tipped");
        tipped->transform()->SetEulerAngles({40, 0, 0});
        s.spot->dumperBackRotation = tipped;
        s.spot->dumperBackLowerRotation = Make("Lowered");
        for (int i = 0; i < 3; ++i) {
            s.leveled.push_back(Make("Rolled" + std::to_string(i), nullptr, false));
            s.spot->LeveledGroundPatches.emplace_back(s.leveled.back());
        }
        if (gravel) {
            for (int i = 0; i < 6; ++i) {
                s.heaps.push_back(Make("Heap" + std::to_string(i)));
                s.spot->dumperGravelPatches.emplace_back(s.heaps.back());
            }
        }
        return s;
    }
    static bool RendererOn(const Spot& s) { return s.spot->GetComponent<MeshRenderer>()->enabled(); }
};

// Two visits to the same spot count twice. groundCount lives on the vehicle's config and rises for
// the truck, the dumper and the roller, while counting lives on the spot and rises for the truck
// alone, even one without a config. The excavator row shows that a config by itself is not enough.
TEST_F(GroundSpots, EachVehicleKindCountsTheSpotsItVisits) {
    struct Case {
        const char* tag;
        bool config;
        int groundCount;  ///< after two visits (-1: no config)
        int counting;
        bool rendererAfter;  ///< the spot's own ground shown after 2 s
        bool rolled;         ///< the rolled ground of the spot's index shown
    };
    const std::vector<Case> cases = {
        {"Truck", true, 2, 2, true, false},      {"Dumper", true, 2, 0, false, false},
        {"RoadRoller", true, 2, 0, false, true}, {"Truck", false, -1, 2, true, false},
        {"Excavator", true, 0, 0, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.config ? "" : " without config"));
        x += 10;
        Spot s = MakeSpot({x, 0, 0}, 1, true);
        GameObject* vehicle = Vehicle(c.tag, c.config);
        Visit(vehicle, s.spot->gameObject());
        Visit(vehicle, s.spot->gameObject());
        if (c.config) {
            EXPECT_EQ(vehicle->GetComponent<DragMouseConfig>()->groundCount, c.groundCount);
        }
        EXPECT_EQ(s.spot->counting, c.counting);
        EXPECT_EQ(s.spot->activated, c.counting > 0);
        // The spot has index 1, so the roller must show entry 1 of the rolled grounds and leave
        // entry 0 hidden.
        EXPECT_EQ(s.leveled[1]->activeSelf(), c.rolled);
        EXPECT_FALSE(s.leveled[0]->activeSelf());
        world.Simulate(1.6);
        EXPECT_EQ(RendererOn(s), c.rendererAfter);
        // The truck's arrival takes this spot's heap off the dump truck.
        EXPECT_EQ(s.heaps[1]->activeSelf(), !c.rendererAfter);
        vehicle->SetActive(false);
    }
}

TEST_F(GroundSpots, TheDumpBodyTipsOnceAtASpotAndIsLoweredWhenTheLastHeapIsGone) {
    Spot s = MakeSpot({0, 0, 0}, 2, true);
    // A body whose wall is the tagged collider that arrives: the whole body tips.
    GameObject* body = Make("DumpBody");
    body->tag = "DumperBack";
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* wall = Make("Wall", body->transform());
    wall->tag = "DumperBack";
    wall->AddComponent<BoxCollider>();
    Visit(body, s.spot->gameObject());
    // The wall is what arrives, but the spot stores and tips its parent. The reference goes into
    // woodPatch and replaces the object MakeSpot put there.
    EXPECT_EQ(s.spot->woodPatch.Get(), body);
    EXPECT_NEAR(body->transform()->eulerAngles().x, 40.0f, 0.01f);
    EXPECT_TRUE(Shown(s.spot->particleForGravel));
    EXPECT_FALSE(s.spot->onceRotate);
    world.Simulate(1.1);
    EXPECT_TRUE(RendererOn(s));
    EXPECT_FALSE(s.heaps[2]->activeSelf());
    // A later arrival does not tip it again.
    body->transform()->SetEulerAngles({10, 0, 0});
    Visit(body, s.spot->gameObject());
    EXPECT_NEAR(body->transform()->eulerAngles().x, 10.0f, 0.01f);
    // Other heaps going changes nothing; the heap with index 5 lowers the body and ends the pour.
    for (int i = 0; i < 5; ++i) s.heaps[static_cast<std::size_t>(i)]->SetActive(false);
    // The angle of 10 set by hand is neither the tipped 40 nor the lowered 0, so it shows that
    // neither rotation was applied while heap 5 was still there.
    world.Step(2);
    EXPECT_NEAR(body->transform()->eulerAngles().x, 10.0f, 0.01f);
    EXPECT_TRUE(Shown(s.spot->particleForGravel));
    s.heaps[5]->SetActive(false);
    world.Step(2);
    EXPECT_NEAR(body->transform()->eulerAngles().x, 0.0f, 0.01f);
    EXPECT_FALSE(Shown(s.spot->particleForGravel));
}

TEST_F(GroundSpots, AHookSetsItsRailOrPatchOnlyWhereTheSpotStillLacksOne) {
    MakeHook();
    Spot open = MakeSpot({0, 0, 0}, 1, false);
    Spot railed = MakeSpot({10, 0, 0}, 2, false);
    railed.spot->railTrack->SetActive(true);
    railed.spot->railPatch->SetActive(true);
    GameObject* h = hook->gameObject();
    Into(h, Piece("Rail", {20, 0, 0})->transform()->position());
    GameObject* loosePatch = Piece("RailPatch", {30, 0, 0});
    loosePatch->GetComponent<Rigidbody>()->isKinematic = true;  // not shoved off by the carried rail
    Into(h, loosePatch->transform()->position());
    Ref<GameObject> rail = hook->rail;
    Ref<GameObject> patch = hook->patch;
    ASSERT_TRUE(rail);
    ASSERT_TRUE(patch);

    Visit(h, railed.spot->gameObject());
    EXPECT_EQ(hook->railCount, 0);
    EXPECT_EQ(hook->railPatchCount, 0);
    EXPECT_TRUE(railed.spot->railTrackActvated);
    EXPECT_EQ(railed.spot->excavatorHook.Get(), hook);

    Into(h, open.spot->transform()->position());
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_EQ(hook->railPatchCount, 1);
    EXPECT_TRUE(Shown(hook->tracks[1]));
    EXPECT_TRUE(Shown(hook->patches[1]));
    EXPECT_FALSE(Shown(hook->tracks[2]));
    EXPECT_TRUE(Shown(open.spot->woodPatch));
    ASSERT_TRUE(rail);
    EXPECT_FALSE(rail->activeSelf());
    // Hidden but not gone yet, a set piece is not set again on a neighbouring spot.
    Spot neighbour = MakeSpot({5, 0, 0}, 0, false);
    Visit(h, neighbour.spot->gameObject());
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_EQ(hook->railPatchCount, 1);
    EXPECT_FALSE(Shown(hook->tracks[0]));
    EXPECT_FALSE(Shown(hook->patches[0]));
    Into(h, kAway);
    world.Simulate(0.1);
    EXPECT_FALSE(rail);
    EXPECT_FALSE(patch);
    // Gone, they cannot be set a second time.
    Spot another = MakeSpot({40, 0, 0}, 0, false);
    Visit(h, another.spot->gameObject());
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_FALSE(Shown(hook->tracks[0]));
}

// --- reports --------------------------------------------------------------------------------------

TEST_F(RailsAndGravel, TheCompletionZoneReportsExactlySixSpotsOrPiecesOncePerEntry) {
    GameObject* zone = Zone("Completion", {0, 0, 0});
    zone->AddComponent<CheckLevelCompletion>();
    struct Case {
        const char* tag;
        int count;
        int reports;  ///< for one entry
    };
    int before = 0;
    // The count must equal six: five, seven and zero report nothing, whatever the vehicle. It is
    // written straight into the config, so no ground spots are needed. The double visit then
    // expects 2 * reports, which is 2 for a count of six and 0 otherwise.
    for (const Case& c : {Case{"Truck", 5, 0}, Case{"Dumper", 6, 1}, Case{"RoadRoller", 7, 0},
                          Case{"Truck", 6, 1}, Case{"Dumper", 0, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.count));
        GameObject* vehicle = Vehicle(c.tag);
        vehicle->GetComponent<DragMouseConfig>()->groundCount = c.count;
        Visit(vehicle, zone);
        EXPECT_EQ(Reports() - before, c.reports);
        EXPECT_FALSE(vehicle->GetComponent<DragMouseConfig>()->checkGrounds);
        // Entering again with the count still at six reports again.
        Visit(vehicle, zone);
        EXPECT_EQ(Reports() - before, 2 * c.reports);
        before = Reports();
        vehicle->SetActive(false);
    }
    struct HookCase {
        int rails;
        int patches;
        int reports;
    };
    // Rails and patches are judged separately, so 6 and 6 give two reports from one entry, while 5
    // and 7 give none.
    for (const HookCase& c : {HookCase{6, 0, 1}, HookCase{0, 6, 1}, HookCase{6, 6, 2}, HookCase{5, 7, 0}}) {
        SCOPED_TRACE("hook " + std::to_string(c.rails) + "/" + std::to_string(c.patches));
        MakeHook();
        hook->railCount = c.rails;
        hook->railPatchCount = c.patches;
        Visit(hook->gameObject(), zone);
        EXPECT_EQ(Reports() - before, c.reports);
        EXPECT_FALSE(hook->railsHasSet || hook->railsPatchHasSet);
        before = Reports();
        hook->gameObject()->SetActive(false);
    }
}

TEST_F(RailsAndGravel, RailZonesReportFromTheSixthRailOnTheTargetAtOnceTheDropZoneTwoSecondsLater) {
    // Nothing here hands this object to RailPlace, yet the placed rails must end up under it, so
    // it is found by its name, which has to stay as it is.
    GameObject* parent2 = Make("RailParent2");
    GameObject* target = Zone("Target", {0, 0, 0});
    auto* place = target->AddComponent<RailPlace>();
    for (int i = 0; i < 6; ++i)
        place->railTracks.emplace_back(Make("Placed" + std::to_string(i), nullptr, false));
    GameObject* drop = Zone("Drop", {20, 0, 0});
    auto* check = drop->AddComponent<RailCheck>();
    MakeHook();

    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // The rail is created at the hook and attached by hand, so this test does not depend on
        // the hook's own pickup.
        Ref<GameObject> rail = Piece("Rail", hook->transform()->position());
        rail->transform()->SetParent(hook->transform(), true);
        Into(hook->gameObject(), target->transform()->position());
        EXPECT_EQ(place->railCount, n);
        // Reports start with the sixth rail and go on with each one after it: none up to n = 5,
        // one at 6, two at 7. The seventh rail counts although there are just six tracks to show.
        EXPECT_EQ(Reports(), n >= 6 ? n - 5 : 0);
        if (n <= 6) {
            EXPECT_TRUE(Shown(place->railTracks[static_cast<std::size_t>(n - 1)]));
        }
        EXPECT_FALSE(rail->activeSelf());
        EXPECT_EQ(rail->transform()->parent(), parent2->transform());
        Into(hook->gameObject(), kAway);
        world.Simulate(0.1);
        EXPECT_FALSE(rail);
    }
    GameObject* loose = Piece("Rail", hook->transform()->position());
    loose->transform()->SetParent(hook->transform(), true);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const int before = Reports();
        // The same rail leaving and entering again counts each time.
        Visit(loose, drop);
        EXPECT_EQ(check->railCount, n);
        EXPECT_EQ(loose->transform()->parent(), nullptr);
        // Brackets the delay of two seconds: no report after 1.8 s, one after 2.1 s from the sixth
        // entry on. The wait also finishes one entry's report before the next entry, so before
        // stays a valid base.
        world.Simulate(1.8);
        EXPECT_EQ(Reports(), before);
        world.Simulate(0.3);
        EXPECT_EQ(Reports(), before + (n >= 6 ? 1 : 0));
    }
}

TEST_F(RailsAndGravel, RollingEveryRoughAreaMarkerReportsOnceHalfASecondAfterTheLast) {
    GameObject* area = Make("RoughArea");
    gc->RoughAreaObj = area;
    std::vector<GameObject*> markers;
    for (float x : {0.0f, 10.0f}) {
        GameObject* marker = Zone("Marker", {x, 0, 0});
        marker->transform()->SetParent(area->transform(), true);
        marker->AddComponent<RemovePatch>();
        markers.push_back(marker);
    }
    // Only the roller counts, and only its first touch.
    Visit(Vehicle("Truck"), markers[0]);
    EXPECT_TRUE(markers[0]->activeSelf());
    EXPECT_EQ(gc->countMarkers, 0);
    GameObject* roller = Vehicle("RoadRoller");
    Visit(roller, markers[0]);
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_EQ(gc->countMarkers, 1);
    // The marker is already hidden, so rolling over its place again must not raise the count.
    Visit(roller, markers[0]);
    EXPECT_EQ(gc->countMarkers, 1);
    world.Simulate(1.0);
    EXPECT_EQ(Reports(), 0);

    // Stays inside and runs just two steps, because the delay starts at this touch and a full
    // visit would use up more of it. The report must be missing after 0.4 s more and present after
    // 0.6 s.
    Place(roller, markers[1]->transform()->position());
    FixedSteps(2);
    EXPECT_FALSE(markers[1]->activeSelf());
    world.Simulate(0.4);
    EXPECT_EQ(Reports(), 0);
    world.Simulate(0.2);
    EXPECT_EQ(Reports(), 1);
    // A long wait after the report shows that it is not repeated while both markers stay rolled.
    world.Simulate(2.0);
    EXPECT_EQ(Reports(), 1);
}

}  // namespace
}  // namespace gw::test
