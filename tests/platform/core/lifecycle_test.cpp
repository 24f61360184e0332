/*
 * Checks when component callbacks run and how objects and scenes come and go: waking, activation,
 * destruction, scene loads, routines, scheduled calls, messages by name, copying, lookup and a
 * component that throws. Many tests build objects whose Recorder components write "label:Callback"
 * entries to one shared log, drive frames with world.Step or world.Simulate, and then compare the
 * log. The log keeps growing, so a test clears it just before the action it examines; entries left
 * from the setup would break the exact comparisons. Start, deferred destruction and requested
 * scene changes show only after a step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/recorder.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own TestWorld, while the
// event log outlives the fixture and has to be emptied in SetUp.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Register();
        Events().clear();
    }
    TestWorld world;
};

TEST_F(Lifecycle, SceneLoadAwakesEverythingBeforeAnyStartAndStartsBeforeFirstUpdate) {
    world.scenes->builders["Yard"] = [] {
        GameObject* a = MakeRecorder("a");
        MakeRecorder("b", a->transform());
        GameObject* hidden = MakeRecorder("hidden");
        hidden->SetActive(false);
        // Objects are dormant while the scene is built: nothing runs yet.
        EXPECT_TRUE(Events().empty());
    };
    ASSERT_TRUE(world.engine.LoadSceneNow("Yard"));
    // Each object gets Awake and OnEnable as a pair before the next object's turn, parent before
    // child. The inactive object is absent from the list.
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    Events().clear();
    world.Step();
    // The later of the two Starts is compared with both Updates, so neither object may update
    // before the other has started.
    int lastStart = std::max(IndexOf("a:Start"), IndexOf("b:Start"));
    ASSERT_GE(lastStart, 0);
    EXPECT_LT(lastStart, IndexOf("a:Update"));
    EXPECT_LT(lastStart, IndexOf("b:Update"));
    EXPECT_LT(IndexOf("a:Update"), IndexOf("a:LateUpdate"));
    EXPECT_EQ(Count("hidden:Awake"), 0);
    // A later activation wakes the object then.
    world.engine.FindByPath("/hidden")->SetActive(true);
    EXPECT_EQ(Count("hidden:Awake"), 1);
    EXPECT_EQ(Count("hidden:OnEnable"), 1);
    // Activation brings Awake and OnEnable at once, but Start waits for the next frame.
    EXPECT_EQ(Count("hidden:Start"), 0);
    world.Step();
    EXPECT_EQ(Count("hidden:Start"), 1);
}

TEST_F(Lifecycle, ActivationChangesInAHierarchy) {
    GameObject* root = MakeRecorder("root");
    GameObject* child = MakeRecorder("child", root->transform());
    GameObject* grandchild = MakeRecorder("grand", child->transform());
    // One frame gets Awake, OnEnable, Start and the first Update out of the way, so that after the
    // clear the log holds only what the toggles cause.
    world.Step();
    Events().clear();

    child->SetActive(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"child:OnDisable", "grand:OnDisable"}));
    Events().clear();
    // Deactivating the root while the child is off touches only the root.
    root->SetActive(false);
    // The child and grandchild had their OnDisable when the child went off; a second one here
    // would unbalance the enable and disable pairs.
    EXPECT_EQ(Events(), (std::vector<std::string>{"root:OnDisable"}));
    Events().clear();
    child->SetActive(true);  // still under an inactive root
    EXPECT_TRUE(Events().empty());
    // The grandchild's own flag was never cleared. It counts as inactive because an ancestor is
    // off.
    EXPECT_FALSE(grandchild->activeInHierarchy());
    root->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"root:OnEnable", "child:OnEnable", "grand:OnEnable"}));
    Events().clear();
    // A disabled behaviour gets no OnEnable from activation, and its Update stops.
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"child:OnDisable"}));
    world.Step();
    EXPECT_EQ(Count("child:Update"), 0);
    // Disabling a behaviour stops that component alone: the object stays active, so the grandchild
    // goes on updating.
    EXPECT_EQ(Count("grand:Update"), 1);
    // Re-parenting under an inactive object deactivates in the hierarchy.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // Drops the Update entries of the step above, leaving only what the re-parenting causes.
    Events().clear();
    grandchild->transform()->SetParent(off->transform());
    EXPECT_EQ(Events(), (std::vector<std::string>{"grand:OnDisable"}));
}

TEST_F(Lifecycle, AddComponentOnInactiveObjectWaitsForActivation) {
    GameObject* go = GameObject::Create("late");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // The label can still be set before Awake runs, which is why the entries below read "late". On
    // an active object Awake would come inside AddComponent, before this line.
    r->label = "late";
    EXPECT_TRUE(Events().empty());
    go->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
}

TEST_F(Lifecycle, DestroyTimingAndRefs) {
    GameObject* parent = MakeRecorder("p");
    GameObject* child = MakeRecorder("c", parent->transform());
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = child->GetComponent<Recorder>();
    world.Step();
    Events().clear();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    // The end of this frame carries out the destruction. The child goes with its parent, so both
    // refs turn empty although only the parent was named.
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    // The child has been disabled by the time the parent gets OnDestroy.
    EXPECT_LT(IndexOf("c:OnDisable"), IndexOf("p:OnDestroy"));
    EXPECT_EQ(Count("c:OnDestroy"), 1);

    GameObject* now = MakeRecorder("now");
    Ref<GameObject> nowRef = now;
    // Takes effect inside the call: the ref is empty and the path finds nothing without a step.
    Object::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(world.engine.FindByPath("/now"), nullptr);

    GameObject* later = MakeRecorder("later");
    Ref<GameObject> laterRef = later;
    Object::Destroy(later, 0.5f);
    // The two runs straddle the 0.5 s delay: 0.45 s falls short of it, and 0.45 + 0.1 = 0.55 s is
    // past it.
    world.Simulate(0.45);
    EXPECT_TRUE(laterRef);
    world.Simulate(0.1);
    EXPECT_FALSE(laterRef);

    // Destroying a component leaves the object.
    GameObject* holder = MakeRecorder("holder");
    Object::Destroy(holder->GetComponent<Recorder>());
    // Destroying a component is deferred like destroying an object, so the lookup comes after a
    // step.
    world.Step();
    EXPECT_EQ(holder->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(world.engine.FindByPath("/holder"), nullptr);
}

TEST_F(Lifecycle, SceneChangeDestroysTheOldSceneButKeepsSurvivors) {
    world.scenes->builders["One"] = [] {
        MakeRecorder("first");
        GameObject* keeper = MakeRecorder("keeper");
        keeper->AddComponent<Counter>();
    };
    world.scenes->builders["Two"] = [] { MakeRecorder("second"); };
    ASSERT_TRUE(world.engine.LoadSceneNow("One"));
    // The object has to exist before it can be marked, so this comes after the first load and
    // before the change to the second scene.
    Object::DontDestroyOnLoad(world.engine.FindByPath("/keeper"));
    world.Step();
    Events().clear();

    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");  // at the end of the frame
    world.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(Count("first:OnDestroy"), 1);
    EXPECT_EQ(Count("keeper:OnDestroy"), 0);
    EXPECT_NE(world.engine.FindByPath("/keeper"), nullptr);
    EXPECT_NE(world.engine.FindByPath("/second"), nullptr);
    // Being found is not enough: the survivor must still be updated, and exactly once a frame. A
    // second registration on the scene change would add 2 here.
    int updates = world.engine.FindByPath("/keeper")->GetComponent<Counter>()->updates;
    world.Step();
    EXPECT_EQ(world.engine.FindByPath("/keeper")->GetComponent<Counter>()->updates, updates + 1);

    // An unknown scene is logged and the current scene stays.
    Log::SetEcho(false);
    SceneManager::LoadScene("Nowhere");
    world.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_TRUE(Log::Contains("no scene named \"Nowhere\""));
}

TEST_F(Lifecycle, BackgroundLoadReportsProgressThenActivates) {
    world.scenes->builders["Big"] = [] { MakeRecorder("big"); };
    auto op = SceneManager::LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    // The limit of 600 frames makes a load that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 600 && !op->isDone; ++i) {
        // The loop condition has just seen isDone false, so the bound in force is 0.9. Progress
        // reaches 1 only together with isDone.
        EXPECT_LE(op->progress, op->isDone ? 1.0f : 0.9f);
        world.Step();
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
    // An unknown name gives a null operation straight away, so a caller has to test the result
    // before reading its progress.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(Lifecycle, ThreadedBackgroundLoadActivatesWhenTheWorkerIsDone) {
    world.engine.SetThreadedLoads(true);
    world.scenes->builders["Far"] = [] { MakeRecorder("far"); };
    auto op = SceneManager::LoadSceneAsync("Far");
    ASSERT_TRUE(op);
    for (int i = 0; i < 2000 && !op->isDone; ++i) {
        // No scene was loaded before, so the name stays empty until the new scene activates. A
        // worker thread may finish at any moment, but the change must show only after a step.
        EXPECT_EQ(SceneManager::ActiveSceneName(), "");
        // The worker needs real time, which simulated frames do not give it. With 1 ms a round,
        // 2000 rounds allow at least 2 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Far");
    EXPECT_EQ(Count("far:Awake"), 1);
}

TEST_F(Lifecycle, RoutineStopsWhenItsObjectIsDeactivated) {
    GameObject* go = MakeRecorder("r");
    auto* r = go->GetComponent<Recorder>();
    world.Step();
    r->StartRoutine(r->Steps(0.1f));
    EXPECT_EQ(r->routineSteps, 1);  // runs at once up to its first wait
    world.Simulate(0.5);
    int steps = r->routineSteps;
    // One step runs at once and 0.5 s holds five waits of 0.1 s, so about 6 are due. The bound of
    // 5 leaves room for waits that end on a frame boundary.
    EXPECT_GE(steps, 5);
    go->SetActive(false);
    // Switching the object back on must not revive the routine: the step count stays put and the
    // engine's list of routines is empty.
    go->SetActive(true);
    world.Simulate(0.5);
    EXPECT_EQ(r->routineSteps, steps);
    EXPECT_EQ(world.engine.routines().Count(), 0u);
    // A routine cannot start on an inactive object.
    go->SetActive(false);
    Log::SetEcho(false);
    // 0 is the result for a routine that was not started.
    EXPECT_EQ(r->StartRoutine(r->Steps(0.1f)), 0u);
}

TEST_F(Lifecycle, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto* r = MakeRecorder("n")->GetComponent<Recorder>();
    world.Step();
    Events().clear();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(Events(), (std::vector<std::string>{"n:outer-begin"}));
    Events().clear();
    world.Step(4);
    std::vector<std::string> routineEvents;
    for (const auto& e : Events()) {
        // The routine's own entries contain a hyphen, as in "n:inner-done", and frame callbacks
        // such as "n:Update" do not, so this keeps the order of the routine steps alone.
        if (e.find("-") != std::string::npos) routineEvents.push_back(e);
    }
    EXPECT_EQ(routineEvents, (std::vector<std::string>{"n:inner-done", "n:outer-end"}));
}

TEST_F(Lifecycle, ScheduledCallRunsOnInactiveObjectAndDiesWithItsComponent) {
    GameObject* go = MakeRecorder("s");
    auto* r = go->GetComponent<Recorder>();
    world.Step();
    r->Invoke("Tick", 0.5f);
    // Unlike a routine, a scheduled call survives the deactivation of its object.
    go->SetActive(false);
    world.Simulate(0.6);
    EXPECT_EQ(r->ticks, 1);

    r->InvokeRepeating("Tick", 0.1f, 0.1f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    world.Simulate(0.35);
    // The repeats fall at 0.1, 0.2 and 0.3 s within the 0.35 s, which makes 3 on top of the 1 from
    // before.
    EXPECT_EQ(r->ticks, 4);
    r->CancelInvoke("Tick");
    world.Simulate(0.5);
    EXPECT_EQ(r->ticks, 4);

    r->Invoke("Tick", 0.2f);
    // From here on r points at a destroyed component, so the check below asks the scheduler
    // instead.
    Object::DestroyImmediate(r);
    world.Simulate(0.5);  // must not call into the destroyed component
    EXPECT_EQ(world.engine.scheduler().Pending(), 0u);

    // Unregistered names are refused when scheduled.
    auto* other = MakeRecorder("x")->GetComponent<Recorder>();
    Log::SetEcho(false);
    other->Invoke("NoSuchMethod", 0.1f);
    EXPECT_TRUE(Log::Contains("has no method of that name"));
    EXPECT_FALSE(other->IsInvoking());
}

TEST_F(Lifecycle, MessagesByName) {
    GameObject* go = MakeRecorder("m");
    // A second Recorder on the same object: a message reaches each component that answers to the
    // name, and the result counts them.
    go->AddComponent<Recorder>()->label = "m2";
    EXPECT_EQ(go->SendMessage("Tick"), 2);
    EXPECT_EQ(go->SendMessage("Add", 5), 2);
    // Each got 1 from Tick and 5 from Add.
    for (Recorder* r : go->GetComponents<Recorder>()) EXPECT_EQ(r->ticks, 6);
    Log::SetEcho(false);
    EXPECT_EQ(go->SendMessage("Nobody"), 0);
    EXPECT_FALSE(Log::Contains("Nobody"));
    // Here the third argument asks for a log entry when nobody answers; without it the call above
    // stayed silent.
    go->SendMessage("Nobody", {}, true);
    EXPECT_TRUE(Log::Contains("message Nobody has no receiver"));
}

TEST_F(Lifecycle, BroadcastReachesTheSubtreeAndInactiveObjectsOnlyWhenAsked) {
    GameObject* root = MakeRecorder("root");
    GameObject* child = MakeRecorder("child", root->transform());
    GameObject* hidden = MakeRecorder("hidden", child->transform());
    GameObject* below = MakeRecorder("below", hidden->transform());
    GameObject* outside = MakeRecorder("outside");
    hidden->SetActive(false);
    world.Step();
    auto ticks = [](GameObject* go) { return go->GetComponent<Recorder>()->ticks; };

    // Only the child itself answers. The object named below has its own flag on, but it sits under
    // the hidden one and is skipped with it.
    EXPECT_EQ(child->BroadcastMessage("Tick"), 1);
    EXPECT_EQ(root->BroadcastMessage("Tick"), 2);
    EXPECT_EQ(ticks(root), 1);
    // One tick from the broadcast at the child and one from the broadcast at the root.
    EXPECT_EQ(ticks(child), 2);
    EXPECT_EQ(ticks(hidden), 0);
    EXPECT_EQ(ticks(outside), 0);

    // In BroadcastMessage the third argument includes inactive objects, whereas in SendMessage it
    // asks for a log entry. All 4 objects of the tree answer now.
    EXPECT_EQ(root->BroadcastMessage("Add", 3, true), 4);
    EXPECT_EQ(ticks(hidden), 3);
    EXPECT_EQ(ticks(below), 3);
    EXPECT_EQ(ticks(outside), 0);
    // Nobody answers: no call, nothing logged.
    Log::SetEcho(false);
    EXPECT_EQ(root->BroadcastMessage("Nobody", {}, true), 0);
    EXPECT_FALSE(Log::Contains("Nobody"));
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRepointsInternalRefs) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = MakeRecorder("machine");
    GameObject* arm = MakeRecorder("arm", tmpl->transform());
    auto* top = tmpl->GetComponent<Recorder>();
    top->ticks = 7;
    top->other = arm;
    top->peer = arm->GetComponent<Recorder>();
    // One ref to a child in the tree, one to an object outside it and one to the template itself:
    // the three cases a copy has to tell apart.
    top->items = {arm, outside, tmpl};
    arm->GetComponent<Recorder>()->other = outside;
    // Lets the originals start now, so the Start counted later can only be the copy's.
    world.Step();
    Events().clear();

    GameObject* copy = Object::Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
    // Awake and OnEnable at once, Start before the next update.
    EXPECT_EQ(Count("machine:Awake"), 1);
    EXPECT_EQ(Count("arm:OnEnable"), 1);
    EXPECT_EQ(Count("machine:Start"), 0);
    auto* copyTop = copy->GetComponent<Recorder>();
    // Looked up below the copy, so this is the copy's own arm and not the template's.
    GameObject* copyArm = copy->transform()->Find("arm")->gameObject();
    EXPECT_EQ(copyTop->ticks, 7);
    EXPECT_EQ(copyTop->other.Get(), copyArm);
    EXPECT_EQ(copyTop->peer.Get(), copyArm->GetComponent<Recorder>());
    ASSERT_EQ(copyTop->items.size(), 3u);
    EXPECT_EQ(copyTop->items[0].Get(), copyArm);
    EXPECT_EQ(copyTop->items[1].Get(), outside);  // refs outside the copied tree are kept
    EXPECT_EQ(copyTop->items[2].Get(), copy);
    EXPECT_EQ(copyArm->GetComponent<Recorder>()->other.Get(), outside);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.0f);
    world.Step();
    EXPECT_EQ(Count("machine:Start"), 1);

    // An inactive template gives an inactive copy that has not woken.
    tmpl->SetActive(false);
    Events().clear();
    // The copy takes over the template's own active flag, so its Awake waits until someone
    // activates it.
    GameObject* sleeping = Object::Instantiate(tmpl);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(Count("machine:Awake"), 0);
}

TEST_F(Lifecycle, FindByNameTagAndPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* pause = GameObject::Create("PauseScreen", canvas->transform());
    pause->tag = "Panel";
    GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
    hidden->tag = "Panel";
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("PauseScreen"), pause);
    EXPECT_EQ(GameObject::Find("/Canvas/PauseScreen"), pause);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // Find sees active objects only
    EXPECT_EQ(world.engine.FindByPath("/Canvas/Hidden"), hidden);
    // Two objects carry the tag, but the hidden one is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Panel").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Panel"), pause);
    EXPECT_EQ(pause->Path(), "/Canvas/PauseScreen");
    EXPECT_EQ(canvas->transform()->Find("PauseScreen"), pause->transform());
}

TEST_F(Lifecycle, AComponentThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* bad = GameObject::Create("bad");
    bad->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Counter>();
    Log::SetEcho(false);
    // The bad component throws during Update; both frames must still reach the good one, so its
    // count is 2.
    world.Step(2);
    EXPECT_EQ(good->updates, 2);
    // The entry gives the object's path, the callback that failed and the text of the exception.
    EXPECT_TRUE(Log::Contains("/bad: Component.Update failed: boom"));
}

}  // namespace
}  // namespace gw::test
