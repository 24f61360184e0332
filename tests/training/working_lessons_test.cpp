/*
 * Drives the training lessons' trigger components (digging, coins, hook and drop place) in a
 * simulated world and checks counts, objective texts, shown objects and completion. The tests move
 * the excavator or place a carried item, run physics steps so that triggers fire, then run frames
 * or simulated seconds to let delayed effects finish. The digging tests share one fixture whose
 * arm angle is set by hand. Tests that loop over cases destroy the whole scene after each one, so
 * a case must build its objects afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "training/coins_collection.h"
#include "training/collect_objects.h"
#include "training/digging.h"
#include "training/excavator_controlls_digging.h"
#include "training/lesson_fixture.h"
#include "training/tyre_placing.h"

namespace gw::test {
namespace {

/// The bucket's volume on the excavator, with a heap at x = 10, a sand heap at x = 20 and the
/// truck's body at x = 30; the bucket starts clear of all of them.
class DiggingLesson : public LessonFixture {
protected:
    // Makes a complete scene for one lesson and ends with the excavator at x = 0, clear of the
    // heaps and the truck. Lesson numbers start at zero while the fields' suffixes start at one:
    // lesson 4 uses the `_L5` lists and lesson 6 the `_L7` list.
    void Build(int lesson) {
        StartLesson(lesson);
        GameObject* bucket = GameObject::Create("Bucket", excavator->transform());
        bucket->AddComponent<BoxCollider>()->isTrigger = true;
        dig = bucket->AddComponent<Digging>();
        GameObject* joystick = GameObject::Create("DiggingJoystick");
        control = joystick->AddComponent<ExcavatorControllsDigging>();
        control->SetEnabled(false);  // the bucket angle is set by hand
        dig->ExCD = control;
        dig->gravelFillObj = Part("Load", false);
        dig->particleForGravel = Part("Particles", false);
        dig->gravelObjFor_L5 = Static("Heap", {10, 0, 0});
        dig->gravelObjFor_L5->tag = "GravelStones";
        // The x scale is what the tests read as the heap's size: each of the first two scoops
        // takes 2 off it, 5 to 3 to 1.
        dig->gravelObjFor_L5->transform()->SetLocalScale({5, 1, 1});
        Static("Sand", {20, 0, 0});
        Static("DumperBack", {30, 0, 0});
        for (int i = 0; i < 4; ++i) {
            dig->arrowsFor_L5.push_back(Part("Arrow" + std::to_string(i), false));
            dig->gravelStonesFor_L5.push_back(Part("Stage" + std::to_string(i), false));
            dig->gravelStonesFor_L7.push_back(Part("SandStage" + std::to_string(i), false));
        }
        MoveTo(0);
    }
    // The excavator jumps rather than travels, so nothing between the old and the new place is
    // touched. Trigger events come from the physics steps, so a position set without them would
    // have no effect on the lesson.
    void MoveTo(float x) {
        excavator->transform()->SetPosition({x, 0, 0});
        FixedSteps(2);
    }
    /// Scoops at `heapX` with the bucket at `angle`, then holds it over the truck at `unload`.
    void Load(float heapX, float angle, float unload) {
        // The angle must be set before the bucket arrives, because a scoop is judged against the
        // angle it has at the heap.
        control->handX = angle;
        // Going to empty ground first makes the arrival at the heap a new entry, even if the
        // bucket was already standing there.
        MoveTo(-10);
        MoveTo(heapX);
        control->handX = unload;
        MoveTo(-10);
        MoveTo(30);
    }
    static bool Shown(const Ref<GameObject>& go) { return go->activeSelf(); }

    // Both pointers belong to the scene and dangle once a test destroys its roots, until the next
    // `Build` sets them again.
    Digging* dig = nullptr;
    ExcavatorControllsDigging* control = nullptr;
};

TEST_F(DiggingLesson, AScoopTakesOnlyPastTwoHundredSeventyDegrees) {
    struct Case {
        float heapX;
        float angle;
        bool takes;
        const char* text;
    };
    const Case cases[] = {
        {10, 270.0f, false, ""},
        {10, 270.01f, true, "Now Drop This Towards The Arrow Shown."},
        {20, 270.0f, false, ""},
        {20, 270.01f, true, "Now Drop This In The Dump Truck."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heapX << " at " << c.angle);
        Build(4);
        gc->ObjectiveText->text = "";
        // The limit is strict: exactly 270 takes nothing, 270.01 takes a load.
        control->handX = c.angle;
        MoveTo(c.heapX);
        EXPECT_EQ(Shown(dig->gravelFillObj), c.takes);
        EXPECT_EQ(Objective(), c.text);
        // Only the gravel heap has an effect, a scale and arrows to check; a sand scoop must leave
        // all three as they were.
        bool gravel = c.heapX == 10;
        EXPECT_EQ(Shown(dig->particleForGravel), gravel) << "the gravel effect shows at any angle";
        EXPECT_FLOAT_EQ(dig->gravelObjFor_L5->transform()->localScale().x, gravel && c.takes ? 3.0f : 5.0f);
        EXPECT_EQ(Shown(dig->arrowsFor_L5[0]), gravel && c.takes);
        // Leaving the heap must switch the effect off, whether or not a load was taken.
        MoveTo(0);
        EXPECT_FALSE(Shown(dig->particleForGravel));
        // The next case creates objects with the same names, so the old ones have to be gone
        // before it starts.
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(DiggingLesson, TheLoadCountsOnlyWithTheBucketOpenOnItsStopAtTwoHundredEighty) {
    // Held open on its stop, give or take the two degrees the arm's contacts with the truck nudge
    // it by: a bucket a person holds on the stop pours, one half open does not.
    for (float angle : {277.9f, 278.0f, 280.0f, 280.8f, 282.0f, 282.1f, 300.0f}) {
        SCOPED_TRACE(angle);
        Build(4);
        // The scoop at 300 is well past 270, so the bucket is loaded in each case and only the
        // unloading angle decides the result.
        Load(10, 300.0f, angle);
        // Both ends belong to the band: 278 and 282 count, 277.9 and 282.1 do not.
        bool counts = angle >= 278.0f && angle <= 282.0f;
        EXPECT_EQ(dig->gravelFillCount, counts ? 1 : 0);
        // `once` is true while a delivery may still count. A rejected load leaves it true, and a
        // counted one clears it until its pour is over.
        EXPECT_EQ(dig->once, !counts);
        EXPECT_EQ(Shown(dig->particleForGravel), counts) << "the pour has begun";
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(DiggingLesson, StayingAtTheTruckDuringAPourCountsNothingAndStartsNoSecondPour) {
    Build(4);
    Load(10, 300.0f, 280.0f);
    // Taken just after the load counts, so that the time spent in the moves below can be allowed
    // for.
    double pourStart = Time::timeAsDouble;
    world.Simulate(1.0);
    // Off the truck and back again in the middle of the pour.
    MoveTo(-10);
    MoveTo(30);
    EXPECT_EQ(dig->gravelFillCount, 1);
    EXPECT_TRUE(dig->loadGravel);
    // Runs to 0.1 s past the end of the 3.5 s pour. If 1.1 s have gone by, this simulates 3.5 -
    // 1.1 + 0.1 = 2.5 s.
    world.Simulate(3.5 - (Time::timeAsDouble - pourStart) + 0.1);
    EXPECT_FALSE(Shown(dig->gravelFillObj));
    EXPECT_FALSE(Shown(dig->particleForGravel));
    EXPECT_TRUE(dig->once);
    EXPECT_FALSE(dig->loadGravel);
    EXPECT_TRUE(Shown(dig->gravelStonesFor_L5[0]));
    EXPECT_EQ(Objective(), "Now Swing Back To The Heap And Dig Again.");
    // The next load goes its own way: a second pour begun during the first would end in the
    // middle of it, empty the bucket early and let the same load count again.
    Load(10, 300.0f, 280.0f);
    // A stray second pour begun about 1 s into the first would end near 4.5 s; this runs beyond 5
    // s, so its early emptying would show. The proper second pour is still under way at 1.5 s.
    world.Simulate(1.5);
    EXPECT_EQ(dig->gravelFillCount, 2);
    EXPECT_TRUE(Shown(dig->gravelFillObj));
    EXPECT_FALSE(dig->once);
}

TEST_F(DiggingLesson, TheThirdLoadCompletesAtOnceAndItsPourShowsTheFourthStage) {
    for (int lesson : {4, 6}) {
        SCOPED_TRACE(lesson);
        Build(lesson);
        float heap = lesson == 4 ? 10.0f : 20.0f;
        for (int load = 1; load <= 2; ++load) {
            Load(heap, 300.0f, 280.0f);
            // Slightly longer than the 3.5 s pour, so the bucket is ready for the next load.
            world.Simulate(3.6);
            EXPECT_EQ(dig->gravelFillCount, load);
        }
        if (lesson == 4) {
            EXPECT_TRUE(Shown(dig->arrowsFor_L5[1]));
            EXPECT_FLOAT_EQ(dig->gravelObjFor_L5->transform()->localScale().x, 1.0f);
        }
        Load(heap, 300.0f, 280.0f);
        world.Step();
        // The third load takes the counter from 2 to 4, not to 3.
        EXPECT_EQ(dig->gravelFillCount, 4);
        EXPECT_EQ(Objective(), "Level Completed ...!!!");
        EXPECT_FALSE(Completed());
        world.Simulate(3.1);
        EXPECT_TRUE(Completed());
        // The complete panel all but stops the game; back at full speed the pour ends.
        Time::timeScale = 1.0f;
        // About 3 s of the pour have already run, so 0.6 s more carries it past its end at 3.5 s.
        world.Simulate(0.6);
        const auto& stages = lesson == 4 ? dig->gravelStonesFor_L5 : dig->gravelStonesFor_L7;
        std::vector<bool> shown;
        for (const auto& s : stages) shown.push_back(Shown(s));
        // The stage shown fits the count less one: counts 1, 2 and 4 give indexes 0, 1 and 3, and
        // index 2 stays hidden.
        EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
        if (lesson == 4) {
            EXPECT_FLOAT_EQ(dig->gravelObjFor_L5->transform()->localScale().x, 1.0f)
                << "the heap keeps its last scoop";
        }
        Time::timeScale = 1.0f;
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

// ---------------------------------------------------------------- coins

TEST_F(LessonFixture, TwoCoinsInOneStepAddTwenty) {
    StartLesson(5);
    gc->TotalScore = 100;
    GameObject* trigger = GameObject::Create("CoinsTrigger", excavator->transform());
    trigger->AddComponent<BoxCollider>()->isTrigger = true;
    auto* coins = trigger->AddComponent<CoinsCollection>();
    coins->CoinCollect = trigger->AddComponent<AudioSource>();
    coins->CoinCollect->clip = "coin";
    // Parked high above the coins for one step, so that the next move makes the trigger enter both
    // of them in the same step.
    excavator->transform()->SetPosition({0, 50, 0});
    GameObject* a = Static("CoinsCollect", {0.3f, 0, 0});
    GameObject* b = Static("CoinsCollect", {-0.3f, 0, 0});
    GameObject* stone = Static("GravelStones", {0, 0.3f, 0});
    FixedSteps(1);
    excavator->transform()->SetPosition({0, 0, 0});
    FixedSteps(1);
    // Ten for each coin on top of the 100 set above; the stone touched in the same step adds
    // nothing and stays.
    EXPECT_EQ(gc->TotalScore, 120);
    EXPECT_FALSE(a->activeSelf() || b->activeSelf());
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_TRUE(coins->CoinCollect->isPlaying());
    // The stored total is checked after a frame has run, not straight after the physics step.
    world.Step();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 120);
}

// ---------------------------------------------------------------- hook and drop place

TEST_F(LessonFixture, TheHookCarriesOneItemAtATime) {
    // The second item is tried as the same kind and as other kinds, since a full hook must refuse
    // them all.
    for (const char* second : {"Tyres", "Pipes", "Pillars"}) {
        SCOPED_TRACE(second);
        StartLesson(4);
        GameObject* hook = GameObject::Create("Hook", excavator->transform());
        hook->AddComponent<BoxCollider>()->isTrigger = true;
        auto* collect = hook->AddComponent<CollectObjects>();
        excavator->transform()->SetPosition({0, 50, 0});
        GameObject* tyre = Static("Tyres", {10, 0, 0});
        GameObject* other = Static(second, {20, 0, 0});
        FixedSteps(1);
        excavator->transform()->SetPosition({10, 0, 0});
        FixedSteps(2);
        EXPECT_EQ(tyre->transform()->parent(), hook->transform());
        EXPECT_EQ(collect->Tyre.Get(), tyre);
        EXPECT_EQ(Objective(), "Drop This Tyre To The Position Shown By Arrow.");
        excavator->transform()->SetPosition({20, 0, 0});
        FixedSteps(2);
        // The refused item keeps no parent, and the objective must still speak of the first one.
        EXPECT_EQ(other->transform()->parent(), nullptr);
        EXPECT_EQ(hook->transform()->childCount(), 1);
        EXPECT_EQ(Objective(), "Drop This Tyre To The Position Shown By Arrow.");
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(LessonFixture, EveryKindOfDropCountsOnOneCounter) {
    // `textAfterEach` runs parallel to `items`, and its last entry also tells whether the lesson
    // is expected to complete. In these cases the kind dropped last sets the goal for the shared
    // count: 5 for a tyre, 3 for a pipe, 2 for a pillar.
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::vector<std::string> textAfterEach;
    };
    const Case cases[] = {
        {"five tyres",
         {"Tyres", "Tyres", "Tyres", "Tyres", "Tyres"},
         {"Pick The Tyre Again.", "Pick The Tyre Again.", "Pick The Tyre Again.", "Pick The Tyre Again.",
          "Well Done !!!"}},
        {"a pipe as the third item",
         {"Tyres", "Tyres", "Pipes"},
         {"Pick The Tyre Again.", "Pick The Tyre Again.", "Well Done !!!"}},
        {"a pillar as the second item", {"Pipes", "Pillars"}, {"Pick The Pipe Again.", "Well Done !!!"}},
        {"two pipes", {"Pipes", "Pipes"}, {"Pick The Pipe Again.", "Pick The Pipe Again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLesson(4);
        GameObject* place = Volume("DropPlace", {0, 0, 0}, {3, 3, 3});
        auto* drop = place->AddComponent<TyrePlacing>();
        // The buttons start shown so that the check after the first step proves that they get
        // hidden.
        drop->DropTyreBtn = Part("DropTyreBtn", true);
        drop->DropPipeBtn = Part("DropPipeBtn", true);
        drop->DropPillarBtn = Part("DropPillarBtn", true);
        for (int i = 0; i < 5; ++i) {
            drop->Tyres.push_back(Part("PlacedTyre", false));
            drop->Pipes.push_back(Part("PlacedPipe", false));
        }
        FixedSteps(1);
        EXPECT_FALSE(drop->DropTyreBtn->activeSelf() || drop->DropPipeBtn->activeSelf() ||
                     drop->DropPillarBtn->activeSelf());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const std::string& tag = c.items[i];
            // Held as a `Ref` so that the check further down can tell an item put away from one
            // destroyed.
            Ref<GameObject> item = Carried(tag, {0, 0, 0});
            FixedSteps(1);
            auto& button = tag == "Tyres"   ? drop->DropTyreBtn
                           : tag == "Pipes" ? drop->DropPipeBtn
                                            : drop->DropPillarBtn;
            ASSERT_TRUE(button->activeSelf());
            // The place has one colour while an item is there to drop and goes back to the other
            // once it is dropped.
            EXPECT_EQ(ColorOf(place, 0), Color::FromBytes(101, 165, 39, 155));
            if (tag == "Tyres") drop->DropTyreNow();
            if (tag == "Pipes") drop->DropPipeNow();
            if (tag == "Pillars") drop->DropPillarNow();
            EXPECT_FALSE(item->activeSelf() || button->activeSelf());
            EXPECT_EQ(ColorOf(place, 0), Color::FromBytes(158, 41, 41, 66));
            EXPECT_EQ(Objective(), c.textAfterEach[i]);
            world.Step();
            if (tag != "Pillars") {
                // The index is the drop's place among all items, not among its own kind: after two
                // tyres, the first pipe shows `Pipes[2]`.
                EXPECT_TRUE((tag == "Tyres" ? drop->Tyres : drop->Pipes)[i]->activeSelf())
                    << "placed model i";
            }
            world.Simulate(0.2);
            ASSERT_TRUE(item) << "the dropped item is put away, not destroyed: a reset brings it back";
            EXPECT_FALSE(item->activeSelf());
        }
        EXPECT_EQ(drop->tyreCount, static_cast<int>(c.items.size()));
        bool completes = c.textAfterEach.back() == "Well Done !!!";
        // With the 0.2 s above this makes 3 s since the last drop, time enough for a delayed
        // completion to arrive.
        world.Simulate(2.8);
        EXPECT_EQ(Completed(), completes);
        // A second press with nothing at the drop place counts nothing.
        int count = drop->tyreCount;
        drop->DropPipeNow();
        EXPECT_EQ(drop->tyreCount, count);
        // Completion slows the game through this static value, which all cases share, so it is put
        // back before the next one.
        Time::timeScale = 1.0f;
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

}  // namespace
}  // namespace gw::test
