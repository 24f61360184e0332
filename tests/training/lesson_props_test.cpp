/*
 * Runs lesson components frame by frame in a headless world and checks what they show, shrink or
 * report. Each test starts a lesson, builds a few bare objects, wires the component's fields by
 * hand, then changes one condition at a time and steps the world before looking at the result.
 * Objects made by a test stay in the world, so the two tests that start several lessons in a row
 * destroy all root objects between passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/sphere_collider.h"
#include "training/all_coins_collected.h"
#include "training/collect_objects.h"
#include "training/digging.h"
#include "training/dug_heap.h"
#include "training/excavator_controlls_digging.h"
#include "training/goal_arrow.h"
#include "training/lesson_fixture.h"
#include "training/lesson_steps.h"
#include "training/load_guide.h"
#include "training/timer.h"

namespace gw::test {
namespace {

/// The bucket's Digging volume on the excavator (its angle set by hand), a heap of x scale 12 at
/// x = 10 whose pile carries DugHeap, and the bucket starting clear of it.
class HeapLesson : public LessonFixture {
protected:
    // Makes exactly one side responsible for shrinking: the bucket is handed the gravel heap
    // through gravelObjFor_L5, while the sand pile gets shrinkOnScoop instead. If both were set, a
    // pass could take two scoops.
    void Build(bool shrinkOnScoop) {
        StartLesson(shrinkOnScoop ? 6 : 4);
        GameObject* bucket = GameObject::Create("Bucket", excavator->transform());
        bucket->AddComponent<BoxCollider>()->isTrigger = true;
        dig = bucket->AddComponent<Digging>();
        control = GameObject::Create("Joystick")->AddComponent<ExcavatorControllsDigging>();
        // Kept disabled so that handX holds the angle Scoop writes into it.
        control->SetEnabled(false);
        dig->ExCD = control;
        // This object being active is what marks the bucket as loaded, so the bucket starts empty.
        dig->gravelFillObj = Part("Load", false);
        for (int i = 0; i < 8; ++i) dig->arrowsFor_L5.push_back(Part("Arrow", false));
        heap = GameObject::Create("Heap");
        heap->tag = shrinkOnScoop ? "Sand" : "GravelStones";
        heap->transform()->SetPosition({10, 0, 0});
        // The x scale doubles as the amount of material left: a scoop takes 2, so 12 goes to 10,
        // 8, 6, 4 and stops at 2.
        heap->transform()->SetLocalScale({12, 1, 1});
        if (!shrinkOnScoop) dig->gravelObjFor_L5 = heap;
        pile = GameObject::Create("Pile", heap->transform());
        pile->tag = heap->tag;
        pile->AddComponent<BoxCollider>();
        shape = pile->AddComponent<DugHeap>();
        shape->pileScale = {0.8f, 1.2f, 0.8f};
        shape->shrinkOnScoop = shrinkOnScoop;
        Away();
    }
    // Puts the bucket 20 m from the heap. The two fixed steps let physics see the overlap end, so
    // that the next approach is a new pass and not a continuation of the last one.
    void Away() {
        excavator->transform()->SetPosition({-10, 0, 0});
        FixedSteps(2);
    }
    // One complete pass: into the heap and out again. The angle is written before the move so that
    // it is already in place when the overlap is noticed.
    void Scoop(float angle) {
        control->handX = angle;
        excavator->transform()->SetPosition({10, 0, 0});
        FixedSteps(2);
        Away();
    }
    float HeapX() const { return heap->transform()->localScale().x; }

    // Build assigns all of these anew. Once the root objects are destroyed they must not be used
    // until Build has run again.
    Digging* dig = nullptr;
    ExcavatorControllsDigging* control = nullptr;
    GameObject* heap = nullptr;
    GameObject* pile = nullptr;
    DugHeap* shape = nullptr;
};

TEST_F(HeapLesson, EachPassTakesOneScoopOfTheSameVolumeAndTheHeapNeverGoesUntilTheResetRestoresIt) {
    // The gravel heap is shrunk by the bucket, the sand heap by its own pile; either way once a pass.
    for (bool sand : {false, true}) {
        SCOPED_TRACE(sand ? "sand" : "gravel");
        Build(sand);
        Scoop(270.0f);
        EXPECT_FLOAT_EQ(HeapX(), 12.0f) << "a bucket at 270 takes nothing";
        EXPECT_FALSE(dig->Loaded());
        // The heap above the pile is stretched 12 times along x, yet the pile's world scale must
        // equal pileScale, so its local scale has to cancel the parent's.
        EXPECT_FLOAT_EQ(pile->transform()->lossyScale().x, 0.8f);
        Vector3 full = pile->transform()->lossyScale();
        // 0.8 × 1.2 × 0.8 = 0.768. The volume must follow the heap's x scale: 0.64 after one scoop
        // (10/12 of it) and 0.128 after the fifth (2/12).
        float fullVolume = full.x * full.y * full.z;
        for (int scoop = 1; scoop <= 5; ++scoop) {
            Scoop(300.0f);
            EXPECT_TRUE(dig->Loaded());
            EXPECT_FLOAT_EQ(HeapX(), 12.0f - 2.0f * static_cast<float>(scoop));
            Vector3 now = pile->transform()->lossyScale();
            EXPECT_NEAR(now.x * now.y * now.z, fullVolume * (6.0f - static_cast<float>(scoop)) / 6.0f, 1e-3f);
            EXPECT_NEAR(now.x / now.z, 1.0f, 1e-4f) << "the pile keeps its shape";
            EXPECT_TRUE(pile->activeSelf());
            // The full bucket going in and out again and again (a key held past the fill) takes
            // nothing more.
            for (int again = 0; again < 4; ++again) Scoop(300.0f);
            EXPECT_FLOAT_EQ(HeapX(), 12.0f - 2.0f * static_cast<float>(scoop));
            // Without this the bucket would still count as full and the next pass would take
            // nothing.
            dig->gravelFillObj->SetActive(false);  // poured
        }
        // The last scoop's worth stays: the bucket still fills from it, and it is still drawn.
        for (int more = 0; more < 3; ++more) {
            Scoop(300.0f);
            EXPECT_TRUE(dig->Loaded());
            dig->gravelFillObj->SetActive(false);
        }
        EXPECT_FLOAT_EQ(HeapX(), 2.0f);
        EXPECT_TRUE(pile->activeSelf());

        // The lesson's reset makes the heap whole again, its pile at its full size.
        heap->BroadcastMessage("ResetLesson", {}, true);
        EXPECT_FLOAT_EQ(HeapX(), 12.0f);
        // The heap's own scale is back as soon as the message returns; the pile's is read only
        // after a frame has run.
        world.Step();
        EXPECT_NEAR(pile->transform()->lossyScale().x, 0.8f, 1e-4f);
        // The second pass builds its lesson from nothing, so no gravel heap, bucket or controller
        // may be left beside the sand ones.
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(LessonFixture, TheStepLineNamesTheFirstStepWhoseMarkIsShownAndNothingOnceTheLessonIsOver) {
    StartLesson(2);
    GameObject* backing = Part("StepHint", false);
    GameObject* line = GameObject::Create("Text", backing->transform());
    auto* steps = GameObject::Create("Lesson")->AddComponent<LessonSteps>();
    steps->hint = line->AddComponent<Text>();
    GameObject* button = Part("DoneButton", false);
    GameObject* target = Part("Target", false);
    GameObject* hiddenParent = Part("Hidden", false);
    // The arrow itself stays active throughout and only its parent is switched, so the test tells
    // being shown in the scene from merely being active.
    GameObject* arrow = GameObject::Create("Arrow", hiddenParent->transform());
    // Matched by index with the step texts, and the order is the priority: with all three shown,
    // the button's text wins.
    steps->whenShown = {button, target, arrow};
    steps->steps = {"Press Done.", "Raise the boom.", "Drive into the bay."};
    struct Case {
        bool button, target, arrowParent;
        const char* step;
    };
    const Case cases[] = {
        {false, false, false, ""},  // an arrow under a hidden parent is not shown
        {false, false, true, "Drive into the bay."},
        {false, true, true, "Raise the boom."},
        {true, true, true, "Press Done."},
        {false, true, false, "Raise the boom."},
    };
    for (const Case& c : cases) {
        button->SetActive(c.button);
        target->SetActive(c.target);
        hiddenParent->SetActive(c.arrowParent);
        world.Step();
        EXPECT_EQ(steps->hint->text, c.step);
        // The backing is never handed to LessonSteps; it is reached only as the parent of the hint
        // text.
        EXPECT_EQ(backing->activeSelf(), std::string(c.step) != "") << "the backing shows only with a step";
    }
    // The last case left the target shown, so the line going empty here comes from the win and not
    // from a missing mark.
    gc->GameComplete();
    world.Step();
    EXPECT_EQ(steps->hint->text, "") << "a won lesson has no step under way";
    EXPECT_FALSE(backing->activeSelf());
}

TEST_F(LessonFixture, LoadingArrowsPointAtTheHeapWhileEmptyAndAtTheTruckWhileLoaded) {
    StartLesson(6);
    GameObject* bucket = GameObject::Create("Bucket", excavator->transform());
    bucket->SetActive(false);  // found even when the bucket is off (a hook lesson fits the hook)
    auto* dig = bucket->AddComponent<Digging>();
    dig->gravelFillObj = Part("Load", false);
    // The guide is given no bucket; the selected vehicle is its only way to the Digging component.
    gc->selectedVehicle = excavator;
    auto* guide = GameObject::Create("Lesson")->AddComponent<LoadGuide>();
    guide->heapArrow = Part("HeapArrow", false);
    // Starts shown, so the first case also proves that the guide switches it off.
    guide->truckArrows = {Part("TruckArrow", true)};
    guide->showTruckArrows = true;
    struct Case {
        bool loaded;
        int count;
        bool heapArrow;
        bool truckArrow;
    };
    // A count of 4 ends the work only once the bucket is empty: loaded at 4 still points to the
    // truck, empty at 4 points nowhere.
    const Case cases[] = {
        {false, 0, true, false}, {true, 0, false, true},   {false, 2, true, false},
        {true, 4, false, true},  {false, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << ", count " << c.count);
        dig->gravelFillObj->SetActive(c.loaded);
        dig->gravelFillCount = c.count;
        world.Step();
        EXPECT_EQ(guide->digging.Get(), dig);
        EXPECT_EQ(guide->heapArrow->activeSelf(), c.heapArrow);
        EXPECT_EQ(guide->truckArrows[0]->activeSelf(), c.truckArrow);
    }
    // In the gravel lesson the bucket shows the truck's arrows itself; the guide only clears them.
    guide->showTruckArrows = false;
    // The last case left the truck's arrow off, and a loaded bucket must no longer turn it on.
    dig->gravelFillObj->SetActive(true);
    world.Step();
    EXPECT_FALSE(guide->truckArrows[0]->activeSelf());
    // Stands in for the bucket showing the arrow: the guide must leave it alone while loaded and
    // clear it when the load goes.
    guide->truckArrows[0]->SetActive(true);
    world.Step();
    EXPECT_TRUE(guide->truckArrows[0]->activeSelf());
    dig->gravelFillObj->SetActive(false);
    world.Step();
    EXPECT_FALSE(guide->truckArrows[0]->activeSelf());
}

TEST_F(LessonFixture, TheLastCoinCompletesTheCoinLessonOnceUnlessTimeIsUp) {
    struct Case {
        const char* name;
        int coinsLeft;
        float timeLeft;
        bool completes;
    };
    const Case cases[] = {
        {"all taken", 0, 3000, true},
        {"one left", 1, 3000, false},
        {"the last taken after time up", 0, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLesson(5);
        gc->TimeController = GameObject::Create("Timer")->AddComponent<Timer>();
        gc->TimeController->gController = gc;
        GameObject* coins = GameObject::Create("Coins");
        // A taken coin is an inactive child, so the parent always has three children and only the
        // active ones count as left.
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Coin", coins->transform())->SetActive(i < c.coinsLeft);
        auto* end = GameObject::Create("Lesson")->AddComponent<AllCoinsCollected>();
        end->coins = coins->transform();
        gc->TimeController->StartTimer(7200);
        // Written after StartTimer so that the case's time, not the 7200 just started, is what the
        // next frame sees.
        gc->TimeController->CurrentTime = c.timeLeft;
        world.Step();
        EXPECT_EQ(end->reported, c.completes);
        EXPECT_EQ(Objective() == "Level Completed ...!!!", c.completes);
        EXPECT_EQ(gc->TimeController->isRunning, !c.completes) << "the clock stops at the end";
        world.Simulate(3.1);
        EXPECT_EQ(Completed(), c.completes);
        // Reported once: the complete panel does not come a second time.
        Time::timeScale = 1.0f;
        // Hiding the panel by hand makes Completed() report a second showing. The wait of 3.5 s is
        // longer than the 3.1 s within which the first one came up.
        screens->GCScreen->SetActive(false);
        world.Simulate(3.5);
        EXPECT_FALSE(Completed());
        Time::timeScale = 1.0f;
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(LessonFixture, TheGoalArrowStandsOverTheNextGoalAndWaitsWhileTheHookCarries) {
    StartLesson(7);
    GameObject* hook = GameObject::Create("Hook", excavator->transform());
    hook->AddComponent<CollectObjects>();
    gc->selectedVehicle = excavator;
    GameObject* goals = GameObject::Create("Items");
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(GameObject::Create("Item", goals->transform()));
        // Items stand at x = 0, 10 and 20, so the arrow's x alone tells which goal it chose.
        items.back()->transform()->SetPosition({static_cast<float>(10 * i), 0, 0});
    }
    auto* guide = GameObject::Create("Lesson")->AddComponent<GoalArrow>();
    guide->arrow = Part("ItemArrow", false);
    // Starts shown while the hook is empty, so the first step proves that the guide hides it.
    guide->dropArrow = Part("DropArrow", true);
    guide->goals = goals->transform();
    guide->whileHookEmpty = true;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool arrow;
        float arrowX;
        bool dropArrow;
    };
    // The steps build on one another. Taking the first item moves it out of the goals' children,
    // yet the arrow must not jump to the second until the hook is empty again. Where no arrow is
    // expected, the 0 for its x is not checked.
    const Step steps[] = {
        {"at the start", [] {}, true, 0, false},
        {"the first on the hook", [&] { items[0]->transform()->SetParent(hook->transform(), true); }, false,
         0, true},
        {"the first dropped", [&] { Object::DestroyImmediate(items[0]); }, true, 10, false},
        {"the second hidden", [&] { items[1]->SetActive(false); }, true, 20, false},
        {"none left", [&] { items[2]->SetActive(false); }, false, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        world.Step();
        EXPECT_EQ(guide->arrow->activeSelf(), step.arrow);
        if (step.arrow) {
            EXPECT_FLOAT_EQ(guide->arrow->transform()->position().x, step.arrowX);
            // The goals lie at y = 0, so the arrow's world height is the guide's height itself.
            EXPECT_FLOAT_EQ(guide->arrow->transform()->position().y, guide->height);
        }
        EXPECT_EQ(guide->dropArrow->activeSelf(), step.dropArrow);
    }
}

}  // namespace
}  // namespace gw::test
