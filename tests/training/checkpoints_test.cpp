/*
 * Drives the training checkpoints through real physics: tagged markers are put into trigger
 * volumes, fixed steps deliver the enter and exit events, and the tests then read flags, buttons,
 * marker colours, objective text and screens. StartLesson comes before the lesson's objects are
 * used, because gc and excavator are read from then on. Delayed results are checked by simulating
 * time on both sides of, or past, the expected delay. Passes of a loop share one world, so a pass
 * either destroys the root objects at its end or moves the next one along x. Buttons are not
 * pressed; the tests call the methods behind the steps directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "training/arm_col_check.h"
#include "training/attach_hand.h"
#include "training/collision_and_trigger_handler.h"
#include "training/detach_bucket.h"
#include "training/hand_col_check.h"
#include "training/lesson_fixture.h"
#include "training/level_checking.h"
#include "training/level_complete.h"
#include "training/level_failed_on_collission.h"
#include "training/lift_box.h"
#include "training/parking_check.h"

namespace gw::test {
namespace {

using Checkpoints = LessonFixture;

// ---------------------------------------------------------------- two-point checks

/// One of the three two-point checks on a volume at the origin, seen through its flags and button.
struct TwoPointCheck {
    // Points to a string literal, so it stays valid after AddCheck's std::string argument is gone.
    const char* type;
    // Both flags point into the component on the volume, so they may be read only while that
    // component lives.
    bool* one = nullptr;
    bool* two = nullptr;
    GameObject* button = nullptr;
    // Alpha of the colour expected once both markers are in: 255 for the hand and arm checks, 155
    // for DetachBucket.
    int metAlpha = 255;
};

// Adds the check named by type to the volume and wires it to a new button, giving the three
// unrelated component classes one shape to test. MatIndex is 1 in each case, so a check that
// painted material 0 by mistake would show up. A name other than the first two falls through to
// DetachBucket.
TwoPointCheck AddCheck(const std::string& type, GameObject* volume) {
    GameObject* button = GameObject::Create(type + "Btn");
    // Counts how often the button is hidden, which the test needs where a hide and a show fall in
    // the same step.
    button->AddComponent<HideCount>();
    if (type == "HandColCheck") {
        auto* c = volume->AddComponent<HandColCheck>();
        c->MatIndex = 1;
        c->HandColBtn = button;
        return {"HandColCheck", &c->ColissionOne, &c->ColissionTwo, button, 255};
    }
    if (type == "ArmColCheck") {
        auto* c = volume->AddComponent<ArmColCheck>();
        c->MatIndex = 1;
        c->ArmColBtn = button;
        return {"ArmColCheck", &c->ColissionOne, &c->ColissionTwo, button, 255};
    }
    auto* c = volume->AddComponent<DetachBucket>();
    c->MatIndex = 1;
    c->DetachBucketBtn = button;
    return {"DetachBucket", &c->ColissionOne, &c->ColissionTwo, button, 155};
}

// Takes each check through one marker in, both in, a stranger leaving and a marker leaving. The
// three checks share one lesson and are kept apart by x alone.
TEST_F(Checkpoints, TwoPointChecksShowTheirButtonOnlyWhileBothMarkersStayAndAnyExitResetsThem) {
    StartLesson(1);
    float x = 0.0f;
    for (const char* type : {"HandColCheck", "ArmColCheck", "DetachBucket"}) {
        SCOPED_TRACE(type);
        GameObject* volume = Volume(type, {x, 0, 0});
        TwoPointCheck check = AddCheck(type, volume);
        Color before = ColorOf(volume, 1);
        // ColTwo enters alone first: its flag is set, yet the button stays hidden and the colour
        // stays as it was, since one marker is not enough.
        GameObject* two = Carried("ColTwo", {x + 0.5f, 0, 0});
        FixedSteps(2);
        EXPECT_FALSE(*check.one);
        EXPECT_TRUE(*check.two);
        EXPECT_FALSE(check.button->activeSelf());
        EXPECT_EQ(ColorOf(volume, 1), before);

        GameObject* one = Carried("ColOne", {x - 0.5f, 0, 0});
        // The stranger goes in along with the second marker so that it can leave later while both
        // markers stay.
        GameObject* stranger = Carried("Untagged", {x, 0.5f, 0});
        FixedSteps(1);
        EXPECT_TRUE(*check.one && *check.two);
        EXPECT_TRUE(check.button->activeSelf());
        EXPECT_EQ(ColorOf(volume, 1), Met(check.metAlpha));
        EXPECT_EQ(ColorOf(volume, 0), Color::white()) << "only material MatIndex is the marker";

        // An unrelated collider leaving hides the button; the markers still in set it again.
        int hides = check.button->GetComponent<HideCount>()->hides;
        stranger->transform()->SetPosition({x, 10, 0});
        FixedSteps(1);
        // The button is active before and after this step, so activeSelf alone could not tell a
        // hide followed by a show from nothing happening. The count going up by exactly one can.
        EXPECT_EQ(check.button->GetComponent<HideCount>()->hides, hides + 1);
        EXPECT_TRUE(check.button->activeSelf());

        // A marker leaving: both flags clear, the other one alone sets its own again.
        one->transform()->SetPosition({x, -10, 0});
        FixedSteps(2);
        EXPECT_FALSE(*check.one);
        EXPECT_TRUE(*check.two);
        EXPECT_FALSE(check.button->activeSelf());
        EXPECT_EQ(ColorOf(volume, 1), kLeftPink);
        // ColTwo is still inside this volume, so the next type is set up 20 m further along, out
        // of its reach.
        x += 20.0f;
        (void)two;
    }
}

// Walks the lesson through its three steps: attach the bucket, bucket on the point, arm on the
// point. The later steps share the AttachHand component, whose parts each step switches on or off,
// so the order of the calls matters.
TEST_F(Checkpoints, ThePointsLessonRunsFromTheGroundBucketToTheCompletion) {
    StartLesson(1);
    // Switched off first so that finding it active after AttachHandToExcavator shows that the call
    // turned it on.
    gc->ExcavatorHand->SetActive(false);
    GameObject* ground = Volume("AttachHand", {0, 0, 0});
    auto* attach = ground->AddComponent<AttachHand>();
    // Gives each of the nine fields its own inactive part, so a check on one cannot be satisfied
    // by another.
    for (auto* field : {&attach->AttachHandBtn, &attach->Exc_Hand, &attach->Dummy_Exc_Arm,
                        &attach->Dummy_Exc_Hand, &attach->L1_Hand_Col1, &attach->L1_Hand_Col2,
                        &attach->L1_Arm_Col1, &attach->L1_Arm_Col2, &attach->AnimObj}) {
        *field = Part("Step", false);
    }
    // These two parts start active because the steps are expected to switch them off; left
    // inactive, those later checks would pass without anything happening.
    attach->Exc_Hand->SetActive(true);
    attach->L1_Arm_Col1->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(ColorOf(ground, 1), kUnmet155);

    // Here a single HandCol marker is enough to show the button, and its exit brings back the
    // unmet colour.
    GameObject* handCol = Carried("HandCol", {0.5f, 0, 0});
    FixedSteps(1);
    EXPECT_TRUE(attach->AttachHandBtn->activeSelf());
    EXPECT_EQ(ColorOf(ground, 1), Met(155));
    handCol->transform()->SetPosition({0, 20, 0});
    FixedSteps(1);
    EXPECT_FALSE(attach->AttachHandBtn->activeSelf());
    EXPECT_EQ(ColorOf(ground, 1), kUnmet155);

    attach->AttachHandToExcavator();
    EXPECT_TRUE(gc->ExcavatorHand->activeSelf());
    EXPECT_FALSE(attach->Exc_Hand->activeSelf());
    EXPECT_TRUE(gc->BlackOut->activeSelf());
    EXPECT_EQ(Objective(), "Well Done !");
    // 2.9 s and then 0.2 s more bracket a 3 s delay: nothing may have changed at 2.9 s, and
    // everything must have by 3.1 s.
    world.Simulate(2.9);
    EXPECT_FALSE(attach->Dummy_Exc_Hand->activeSelf());
    world.Simulate(0.2);
    EXPECT_EQ(Objective(), "Let's Start Training... Put Excavator Bucket On The Given Point.");
    EXPECT_TRUE(attach->Dummy_Exc_Hand->activeSelf() && attach->L1_Hand_Col1->activeSelf());
    EXPECT_FALSE(attach->L1_Arm_Col1->activeSelf());

    auto* bucketStep = Volume("HandTarget", {30, 0, 0})->AddComponent<HandColCheck>();
    bucketStep->attach_Hand = attach;
    FixedSteps(1);
    // Called with no markers placed in this volume: the call itself moves the lesson on to the arm
    // step.
    bucketStep->TrainingDone();
    EXPECT_EQ(Objective(), "Well Done !!!");
    EXPECT_TRUE(attach->Dummy_Exc_Arm->activeSelf() && attach->L1_Arm_Col2->activeSelf());
    EXPECT_FALSE(attach->Dummy_Exc_Hand->activeSelf() || attach->L1_Hand_Col2->activeSelf());

    // The arm step's check asks for the arm when its object first becomes active.
    GameObject* armTarget = Volume("ArmTarget", {60, 0, 0});
    armTarget->SetActive(false);
    auto* armStep = armTarget->AddComponent<ArmColCheck>();
    // Assigned while the object is still inactive, so the component already has it when it first
    // runs and asks for the arm.
    armStep->attach_Hand = attach;
    armTarget->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(Objective(), "Now Put Excavator Arm On The Given Point.");
    armStep->TrainingDone();
    EXPECT_EQ(Objective(), "Congratulations ! You Have Done Initial Training.");
    EXPECT_FALSE(attach->Dummy_Exc_Arm->activeSelf() || attach->L1_Arm_Col1->activeSelf());
    // The same bracket around 3 s. A further 3 s wait in the controller would put the screen at
    // about 6 s, and the check at 3.1 s would fail.
    world.Simulate(2.9);
    EXPECT_FALSE(Completed());
    world.Simulate(0.2);
    EXPECT_TRUE(Completed()) << "straight to the screens, not through the controller's 3 s";
}

// ---------------------------------------------------------------- four-point checks

TEST_F(Checkpoints, TheAreaCheckCountsEntriesInAnyOrderButCompletesOnlyInLessonZero) {
    // Lesson 0 is expected to complete and lesson 2 only to praise. The areas stand at x = 0 and x
    // = 200.
    for (int lesson : {0, 2}) {
        SCOPED_TRACE(lesson);
        StartLesson(lesson);
        GameObject* area = Volume("Area", {100.0f * lesson, 0, 0}, {4, 2, 4});
        auto* renderer = Part("MarkerMesh", true)->AddComponent<MeshRenderer>();
        auto* check = area->AddComponent<LevelChecking>();
        check->Mat = renderer;
        FixedSteps(1);
        EXPECT_EQ(renderer->material().color, kUnmet155);

        std::vector<GameObject*> markers;
        // Three of the four tags enter, out of order; ColTwo is held back so that the area stays
        // one short. ColOne is markers[1], the one that leaves and returns below.
        for (const char* tag : {"ColThree", "ColOne", "ColFour"}) {
            markers.push_back(Carried(tag, {100.0f * lesson, 0, 0}));
            FixedSteps(2);
        }
        // One that left and comes back still counts; the last one arrives later.
        markers[1]->transform()->SetPosition({0, 30, 0});
        FixedSteps(1);
        EXPECT_TRUE(check->ColissionOne) << "flags are never cleared";
        markers[1]->transform()->SetPosition({100.0f * lesson, 0, 0});
        FixedSteps(1);
        // ColOne has now entered twice, which makes four entries from three tags. The area must
        // still wait, so what counts is the distinct flags and not the number of entries.
        EXPECT_NE(Objective(), "Well Done !!!");
        Carried("ColTwo", {100.0f * lesson + 1, 0, 0});
        FixedSteps(1);
        EXPECT_EQ(renderer->material().color, Met(155));
        EXPECT_EQ(Objective(), "Well Done !!!");

        // The success happens once: a later entry (the machine rocking, the arm swinging over)
        // repeats neither the message nor the step.
        gc->ObjectiveText->text = "";
        Carried("Untagged", {100.0f * lesson - 1, 0, 0});
        Carried("ColOne", {100.0f * lesson + 1, 0.5f, 0});
        FixedSteps(1);
        EXPECT_EQ(Objective(), "");
        // Long enough for lesson 0's delayed completion to arrive, and so also long enough to show
        // that lesson 2 has none.
        world.Simulate(5.2);
        EXPECT_EQ(Completed(), lesson == 0);
        // The time scale is global and the world is shared, so both are put back before the next
        // pass: a changed scale would upset its timing, and leftover markers or controllers could
        // act on its lesson.
        Time::timeScale = 1.0f;
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

TEST_F(Checkpoints, TheParkingCheckHoldsTheExcavatorAndAsksForTheBucketThreeSecondsLater) {
    StartLesson(3);
    // Made movable first so that finding it kinematic later shows that the check did it. Gravity
    // is off so that the body does not fall in the meantime.
    excavator->GetComponent<Rigidbody>()->isKinematic = false;
    excavator->GetComponent<Rigidbody>()->useGravity = false;
    auto* check = Volume("Parking", {0, 0, 0}, {4, 2, 4})->AddComponent<ParkingCheck>();
    check->Mat = Volume("MarkerMesh", {0, -50, 0})->GetComponent<MeshRenderer>();
    check->DummyHand = Part("DummyHand", false);
    check->Parking = Part("ParkingMarker", true);
    check->Arrow = Part("Arrow", true);
    for (const char* tag : {"ColOne", "ColTwo", "ColThree", "ColFour"}) Carried(tag, {0, 0, 0});
    FixedSteps(1);
    EXPECT_TRUE(excavator->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(check->Mat->material().color, Met(255));
    EXPECT_FALSE(check->Parking->activeSelf() || check->Arrow->activeSelf());
    EXPECT_EQ(Objective(), "Well Done !!!");
    // Just past the 3 s delay after which the bucket is asked for.
    world.Simulate(3.1);
    EXPECT_EQ(Objective(), "Now Drop The Bucket On Left Side.");
    EXPECT_TRUE(check->DummyHand->activeSelf());

    // The arm swinging its markers over the bay afterwards repeats nothing: the goal stays the
    // step under way.
    check->DummyHand->SetActive(false);  // the bucket was left
    // The text and the hidden dummy hand stand for a lesson already at its next step. If the new
    // markers set the check off again, the message would be replaced at once or the hand would
    // come back within the 3.1 s.
    gc->ObjectiveText->text = "Now Lift The Trench Box and Place To The Right Place.";
    for (const char* tag : {"ColOne", "ColTwo"}) Carried(tag, {0.5f, 0.5f, 0});
    FixedSteps(1);
    world.Simulate(3.1);
    EXPECT_EQ(Objective(), "Now Lift The Trench Box and Place To The Right Place.");
    EXPECT_FALSE(check->DummyHand->activeSelf());

    // A reset brings the held machine back to the bay, not to the start of the drive.
    const Vector3 parked = excavator->transform()->position();
    excavator->transform()->SetPosition(parked + Vector3{25, 0, 0});
    // The machine is 25 m away when this is called, and the position is then compared exactly: the
    // reset must return to the spot where the machine was held.
    gc->ResetVehicle();
    EXPECT_EQ(excavator->transform()->position(), parked);
}

// Both parts are created active because the component is expected to hide them in its first frame;
// DetachBucketNow then shows them again. The call also switches off the volume it belongs to, so
// this step cannot be entered again by driving in.
TEST_F(Checkpoints, DetachingTheBucketStartsTheLiftingStep) {
    StartLesson(3);
    GameObject* place = Volume("SetDown", {0, 0, 0});
    auto* detach = place->AddComponent<DetachBucket>();
    detach->DummyBucket = Part("DummyBucket", true);
    detach->BoxTriggerObj = Part("BoxTrigger", true);
    world.Step();
    EXPECT_FALSE(detach->DummyBucket->activeSelf() || detach->BoxTriggerObj->activeSelf());
    detach->DetachBucketNow();
    EXPECT_TRUE(detach->DummyBucket->activeSelf() && detach->BoxTriggerObj->activeSelf());
    EXPECT_FALSE(gc->ExcavatorHand->activeSelf());
    EXPECT_TRUE(gc->Exc_TrenchBoxTrigger->activeSelf());
    EXPECT_FALSE(place->activeSelf());
    EXPECT_EQ(Objective(), "Now Lift The Trench Box and Place To The Right Place.");
}

// ---------------------------------------------------------------- lifting

TEST_F(Checkpoints, TheLiftingVolumeTakesTheBoxOnlyWhenEmptyButTheCylinderAlways) {
    // cylinderFirst sets the order of the visits; boxTaken is what is expected of the box. The
    // cylinder is expected to be taken in both cases, so it needs no field.
    struct Case {
        const char* name;
        bool cylinderFirst;
        bool boxTaken;
    };
    for (Case c : {Case{"box, then cylinder", false, true}, Case{"cylinder, then box", true, false}}) {
        SCOPED_TRACE(c.name);
        StartLesson(3);
        GameObject* lifter = GameObject::Create("Lifter", excavator->transform());
        // With the excavator at the origin this puts the lifter 20 m above it. Moving the
        // excavator to {10, -20, 0} then brings the lifter to {10, 0, 0}, right at the box.
        lifter->transform()->SetPosition({0, 20, 0});
        auto* volume = lifter->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        auto* lift = lifter->AddComponent<LiftBox>();
        lift->TrenchBox = Static("Box", {10, 0, 0});
        lift->CylinderObj = Static("Cylinder", {20, 0, 0});
        lift->BoxTriggerObj = Part("BoxTriggerObj", true);
        lift->DummyTrenchBox = Part("DummyTrenchBox", true);
        lift->DummyTrenchBoxTrigger = Part("DummyTrenchBoxTrigger", true);
        lift->DropTrenchBoxBtn = Part("DropBtn", true);
        lift->AttachCylinderBtn = Part("AttachBtn", true);
        FixedSteps(1);
        // The dummy box and both buttons were created active, so this shows that the component
        // hides them when it starts.
        EXPECT_FALSE(lift->DummyTrenchBox->activeSelf() || lift->DropTrenchBoxBtn->activeSelf() ||
                     lift->AttachCylinderBtn->activeSelf());

        // With the cylinder first the stops are x = 20 and then 10: by the time the lifter reaches
        // the box it already carries the cylinder, so the box stays where it is. The other way
        // round both end up on the lifter.
        for (float x : c.cylinderFirst ? std::vector<float>{20, 10} : std::vector<float>{10, 20}) {
            excavator->transform()->SetPosition({x, -20, 0});
            FixedSteps(2);
        }
        EXPECT_EQ(lift->CylinderObj->transform()->parent(), lifter->transform());
        // Parent, dummy and trigger object must agree: a box that was taken hangs from the lifter,
        // shows the dummy and hides its trigger object, and one that was not taken does none of
        // this.
        EXPECT_EQ(lift->TrenchBox->transform()->parent() == lifter->transform(), c.boxTaken);
        EXPECT_EQ(lift->DummyTrenchBox->activeSelf(), c.boxTaken);
        EXPECT_EQ(lift->BoxTriggerObj->activeSelf(), !c.boxTaken);

        GameObject* target = Volume("DummyBox", {40, 0, 0});
        target->tag = "DummyBox";
        // A static trigger needs a body on the other side: the excavator's own solid part.
        GameObject* hull = GameObject::Create("Hull", excavator->transform());
        hull->AddComponent<BoxCollider>();
        excavator->transform()->SetPosition({40, 0, 0});
        hull->transform()->SetLocalPosition({0, 0, 0});
        // Drops the 20 m offset, so that the lifter and the hull are both inside the target at
        // {40, 0, 0}.
        lifter->transform()->SetLocalPosition({0, 0, 0});
        FixedSteps(2);
        EXPECT_TRUE(lift->DropTrenchBoxBtn->activeSelf());
        excavator->transform()->SetPosition({80, 0, 0});
        FixedSteps(2);
        EXPECT_FALSE(lift->DropTrenchBoxBtn->activeSelf());

        // Called in both cases, so dropping must leave both boxes hidden even where the box was
        // never lifted.
        lift->DropTrenchBox();
        EXPECT_FALSE(lift->TrenchBox->activeSelf() || lift->DummyTrenchBox->activeSelf());
        EXPECT_EQ(Objective(), "Level Completed ...!!!");
        lift->AttachCylinder();
        EXPECT_EQ(Objective(), "Move This Object To The Point. Don't Touch Obstacles.");
        // Both passes use the same places, so the first pass's box, cylinder and target have to be
        // gone before the second begins.
        for (GameObject* top : world.engine.SearchRoots()) Object::DestroyImmediate(top);
        world.Step();
    }
}

// ---------------------------------------------------------------- completion and failure volumes

TEST_F(Checkpoints, TheCylinderCompletesAndAnObstacleRumblesAndFailsAtOnce) {
    StartLesson(3);
    Volume("Goal", {0, 0, 0})->AddComponent<LevelComplete>();
    Volume("FailVolume", {20, 0, 0})->AddComponent<LevelFailedOnCollission>();
    // Each volume first gets a tag it must ignore: an untagged object in the goal, and the
    // cylinder, which would win at the goal, in the fail volume.
    Carried("Untagged", {0, 0, 0});
    Carried("Cylinder", {20, 0, 0});
    FixedSteps(2);
    EXPECT_NE(Objective(), "Level Completed ...!!!");
    EXPECT_FALSE(gc->GameFailedScreen->activeSelf());

    // The request counter keeps running, so the test compares it with its value just before the
    // hit.
    int rumbles = Input::vibrationRequests();
    GameObject* obstacle = Carried("EnvCol", {20, 0.3f, 0});
    FixedSteps(1);
    EXPECT_TRUE(gc->GameFailedScreen->activeSelf());
    EXPECT_EQ(Input::vibrationRequests(), rumbles + 1);
    EXPECT_GT(Input::TakeVibration(), 0.0f);

    // The lesson is lost: the cylinder reaching the goal afterwards completes nothing.
    Carried("Cylinder", {0, 0.3f, 0});
    FixedSteps(1);
    EXPECT_NE(Objective(), "Level Completed ...!!!");
    // Past the 3 s after which a won lesson shows its completion, so a win that was wrongly
    // accepted would be visible by now.
    world.Simulate(3.5);
    EXPECT_FALSE(Completed());
    EXPECT_TRUE(gc->GameFailedScreen->activeSelf());
    (void)obstacle;
}

// The reverse order of the test above: the win comes first and the obstacle enters while the
// completion is still pending.
TEST_F(Checkpoints, AWonLessonCannotFailAfterwardsAndAFailedOneCannotComplete) {
    // Won first: the completion follows 3 s later, and an obstacle hit meanwhile fails nothing.
    StartLesson(3);
    Volume("Goal", {0, 0, 0})->AddComponent<LevelComplete>();
    Volume("FailVolume", {20, 0, 0})->AddComponent<LevelFailedOnCollission>();
    Carried("Cylinder", {0, 0.3f, 0});
    FixedSteps(1);
    EXPECT_EQ(Objective(), "Level Completed ...!!!");
    Carried("EnvCol", {20, 0.3f, 0});
    FixedSteps(1);
    world.Simulate(3.5);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(gc->GameFailedScreen->activeSelf());
    // A failure reported to the screens behind the complete panel shows nothing either.
    GameplayScreensHandler::LevelDidFailed();
    EXPECT_FALSE(gc->GameFailedScreen->activeSelf());
}

TEST_F(Checkpoints, TheDrivingLessonIsWonInTheAreaAndRollingIntoTheEndConesAfterwardsFailsNothing) {
    StartLesson(0);
    GameObject* area = Volume("Area", {0, 0, 0}, {4, 2, 4});
    // No marker mesh is assigned here, unlike in the area test; the win must come all the same.
    area->AddComponent<LevelChecking>();
    Volume("FailVolume", {20, 0, 0})->AddComponent<LevelFailedOnCollission>();
    for (const char* tag : {"ColOne", "ColTwo", "ColThree", "ColFour"}) Carried(tag, {0, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(Objective(), "Well Done !!!");
    // Enters one step after the win, in the gap before the completed screen, which is when a late
    // failure could still replace it.
    Carried("EnvCol", {20, 0.3f, 0});
    FixedSteps(1);
    EXPECT_FALSE(gc->GameFailedScreen->activeSelf());
    world.Simulate(5.2);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(gc->GameFailedScreen->activeSelf());
}

// ---------------------------------------------------------------- trigger events

TEST_F(Checkpoints, TheTriggerEventFiresOncePerThreeSecondsAndOnlyOnceWhenItDestroysItself) {
    struct Case {
        const char* name;
        bool armed;
        bool destroyAfter;
        // Running totals, not fires per visit. Armed gives 1, 1, 2: the visit at 1 s falls within
        // 3 s of the first fire and adds nothing, while the one at 4 s fires again. With
        // self-destruction the total stays at 1.
        std::vector<int> firesAfterEachVisit;  ///< visits at 0 s, 1 s and 4 s
    };
    const Case cases[] = {
        {"defaults", false, false, {0, 0, 0}},
        {"armed", true, false, {1, 1, 2}},
        {"armed, destroys itself", true, true, {1, 1, 1}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLesson(2);
        GameObject* volume = Volume("EventVolume", {x, 0, 0});
        auto* handler = volume->AddComponent<CollisionAndTriggerHandler>();
        handler->isTriggerToBeCalled = c.armed;
        handler->isDestroyAfterTrigger = c.destroyAfter;
        int fires = 0;
        // The listener refers to this pass's own counter, so it must not be fired once the pass is
        // over.
        handler->triggerCallBack.AddListener([&fires] { ++fires; });
        GameObject* stranger = Carried("Untagged", {x, 20, 0});
        GameObject* car = Carried("PlayerCar", {x, 40, 0});
        FixedSteps(1);
        double start = Time::timeAsDouble;
        for (std::size_t visit = 0; visit < 3; ++visit) {
            // Waits for what is left until the visit's time, not for a fixed span, so the fixed
            // steps spent on earlier visits do not add up. The first wait is 0 s, which Simulate
            // rounds to no frames.
            world.Simulate(std::vector<double>{0, 1, 4}[visit] - (Time::timeAsDouble - start));
            stranger->transform()->SetPosition({x, 0, 0});
            FixedSteps(1);
            car->transform()->SetPosition({x, 0, 0});
            FixedSteps(1);
            EXPECT_EQ(fires, c.firesAfterEachVisit[visit]) << "visit " << visit;
            // Both go back out, so that the next visit is a new entry and not a continued stay.
            car->transform()->SetPosition({x, 40, 0});
            stranger->transform()->SetPosition({x, 20, 0});
            FixedSteps(1);
        }
        world.Step();
        EXPECT_EQ(volume->GetComponent<CollisionAndTriggerHandler>() == nullptr, c.destroyAfter);
        // Self-destruction removes the handler alone; the object that carried it lives on.
        EXPECT_TRUE(volume->IsAlive());
        // The volume and its car stay in the world, so the next pass works 50 m away, where its
        // car cannot set off this pass's listener.
        x += 50.0f;
    }
}

TEST_F(Checkpoints, TheCollisionEventFiresForTheComparedTagOnly) {
    StartLesson(2);
    GameObject* wall = Static("Wall", {0, 0, 0}, {1, 4, 4});
    auto* handler = wall->AddComponent<CollisionAndTriggerHandler>();
    handler->isCollisionToBeCalled = true;
    handler->isDestroyAfterCollision = true;
    int fires = 0;
    handler->collisionCallBack.AddListener([&fires] { ++fires; });
    for (const char* tag : {"Untagged", "PlayerCar"}) {
        GameObject* ball = GameObject::Create(tag);
        ball->tag = tag;
        // The untagged ball flies at z = -1 and PlayerCar at z = 1, so the 0.5 m boxes pass 1.5 m
        // apart and meet the wall but not each other.
        ball->transform()->SetPosition({-3, 0, tag[0] == 'U' ? -1.0f : 1.0f});
        auto* rb = ball->AddComponent<Rigidbody>();
        // Without gravity the balls keep a straight line; at 10 m/s they need less than 0.3 s for
        // the 3 m to the wall.
        rb->useGravity = false;
        rb->SetVelocity({10, 0, 0});
        ball->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    }
    FixedSteps(30);
    EXPECT_EQ(fires, 1);
    // The matching hit also removed the handler, as isDestroyAfterCollision asks.
    EXPECT_EQ(wall->GetComponent<CollisionAndTriggerHandler>(), nullptr);
}

}  // namespace
}  // namespace gw::test
