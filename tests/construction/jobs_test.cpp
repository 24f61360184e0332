/*
 * Checks the construction components on a headless world with real physics. Most tests build
 * objects in code, set the components' fields, step the world and read back active flags and
 * texts. The jobs panel, the arrows and the watcher act by themselves once the world runs, so
 * their fields are filled before the step that matters, while the to-do list is driven by calls.
 * The last tests load scenes from JSON in a temporary folder, which needs the types registered and
 * the scene source set first. Cases of one table share a world, so objects are destroyed or reused
 * between them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "construction/arrow_controller.h"
#include "construction/enable_when_all_enable.h"
#include "construction/jobs_handler.h"
#include "construction/register_types.h"
#include "construction/to_do_list.h"
#include "platform/core/log.h"
#include "platform/io/file_scene_source.h"
#include "platform/physics/physics_support.h"
#include "platform/ui/text.h"

namespace gw::test {
namespace {

/// The construction types on a headless world with real physics.
class Construction : public PhysicsFixture {
protected:
    void SetUp() override { RegisterConstructionTypes(); }

    // Sets the object's own flag, which does not depend on the parent's: an active child of an
    // inactive parent still reports activeSelf as true.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->SetActive(active);
        return go;
    }
};

// --- jobs panel -------------------------------------------------------------------------------

/// A panel with its texts and `dotCount` dots, which start alternately shown and hidden so that
/// a dot the panel must leave alone can be told from one it set.
struct Panel {
    // Builds everything under one root, so destroying the root removes the texts and dots too.
    // With four dots the starting pattern is 0101. Jobs may still be added after construction,
    // because the handler reads them no earlier than the next step.
    explicit Panel(int dotCount) {
        GameObject* root = GameObject::Create("JobsPanel");
        heading = GameObject::Create("Heading", root->transform())->AddComponent<Text>();
        heading->text = "Jobs";
        list = GameObject::Create("List", root->transform())->AddComponent<Text>();
        list->text = "scene text";
        for (int i = 0; i < dotCount; ++i) {
            GameObject* dot = GameObject::Create("Dot" + std::to_string(i), root->transform());
            dot->SetActive(i % 2 == 1);
            dots.push_back(dot);
        }
        handler = root->AddComponent<JobsHandler>();
        handler->jobsTextBox = list;
        handler->jobsHeadingTextBox = heading;
        for (GameObject* dot : dots) handler->dots.emplace_back(dot);
    }
    std::string Shown() const {
        std::string out;
        for (GameObject* dot : dots) out += dot->activeSelf() ? '1' : '0';
        return out;
    }

    Text* heading = nullptr;
    Text* list = nullptr;
    std::vector<GameObject*> dots;
    JobsHandler* handler = nullptr;
};

TEST_F(Construction, JobsPanelShowsTheJobsAndOneDotPerJobForEachLayout) {
    struct Case {
        int jobs;
        int dotCount;
        std::string text;
        std::string dots;  ///< '1' shown, '0' hidden, in dot order; before Start: 0101...
    };
    // Four, six and nine jobs give the same layout as one job: the first job's text, dot 0 shown,
    // dots 1 and 2 hidden. Dot 3 then ends as it started, so 0101 becomes 1001. Five jobs also set
    // dot 4, which starts hidden and ends shown. Zero jobs leave the list text and the dots as
    // they were.
    const std::vector<Case> cases = {
        {0, 4, "scene text", "0101"}, {1, 4, "J0", "1001"}, {2, 4, "J0\nJ1", "1101"},
        {3, 4, "J0\nJ1\nJ2", "1111"}, {4, 4, "J0", "1001"}, {5, 6, "J0\nJ1\nJ2\nJ3\nJ4", "111111"},
        {6, 6, "J0", "100101"},       {9, 3, "J0", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jobs) + " jobs");
        Panel panel(c.dotCount);
        for (int i = 0; i < c.jobs; ++i) panel.handler->jobs.push_back("J" + std::to_string(i));
        world.Step();
        EXPECT_EQ(panel.heading->text, "Complete The Following Tasks");
        EXPECT_EQ(panel.list->text, c.text);
        EXPECT_EQ(panel.Shown(), c.dots);
        // Filled once: later changes by the controllers stay.
        panel.heading->text = "Task 1 Done";
        panel.dots[0]->SetActive(false);
        world.Step(3);
        EXPECT_EQ(panel.heading->text, "Task 1 Done");
        EXPECT_FALSE(panel.dots[0]->activeSelf());
        // The handler sits on the root, so this removes the whole panel. The step after it lets
        // the destruction take effect before the next case builds its own.
        Object::Destroy(panel.handler->gameObject());
        world.Step();
    }
}

TEST_F(Construction, JobsPanelWithTooFewDotsOrNoTextsShowsWhatItHas) {
    Panel panel(2);
    panel.handler->jobs = {"Drill the rocks", "Roll the ground", "Lay the rails"};
    panel.handler->dots.emplace_back();  // an empty slot
    // Clears the handler's reference, not the Text itself, so the list can still be read below and
    // must keep its old text while the heading is written as usual.
    panel.handler->jobsTextBox.Reset();
    world.Step();
    EXPECT_EQ(panel.Shown(), "11");
    EXPECT_EQ(panel.list->text, "scene text");
    EXPECT_EQ(panel.heading->text, "Complete The Following Tasks");
}

// --- guidance arrows --------------------------------------------------------------------------

/// A chain of arrows (trigger boxes 10 m apart on x) and a kinematic mover that visits them.
struct ArrowChain {
    // Arrow i stands at x = 10 * i, so three arrows lie at 0, 10 and 20. Links are set in a second
    // pass because the next arrow must exist before it can be pointed to. The last arrow keeps
    // NextArrow unset, which ends the chain.
    ArrowChain(PhysicsFixture& fixture, int count, const std::string& moverTag) {
        for (int i = 0; i < count; ++i) {
            GameObject* arrow =
                fixture.Box("Arrow" + std::to_string(i), {10.0f * i, 0, 0}, {2, 2, 2}, Body::None, true);
            arrow->SetActive(i == 0);
            arrows.push_back(arrow->AddComponent<ArrowController>());
        }
        for (int i = 0; i + 1 < count; ++i) arrows[i]->NextArrow = arrows[i + 1]->gameObject();
        // Starts 50 m above the arrows, so nothing is triggered until a test moves it. Being
        // kinematic, it stays where it is put.
        mover = fixture.Box("Mover", {0, 50, 0}, {1, 1, 1}, Body::Kinematic);
        mover->tag = moverTag;
    }
    std::string Shown() const {
        std::string out;
        for (ArrowController* arrow : arrows) out += arrow->gameObject()->activeSelf() ? '1' : '0';
        return out;
    }

    std::vector<ArrowController*> arrows;
    GameObject* mover = nullptr;
};

TEST_F(Construction, ArrowsAdvanceOnlyForWhatTheyGuide) {
    struct Case {
        std::string tag;
        std::string afterFirst;
        std::string afterSecond;
    };
    // Tags are matched exactly, so "chain" in lower case does nothing. In 010 the reached arrow
    // has hidden itself and shown its successor; 100 means that nothing changed.
    const std::vector<Case> cases = {
        {"Chain", "010", "001"}, {"Cylinder", "010", "001"}, {"Untagged", "100", "100"},
        {"chain", "100", "100"}, {"Box", "100", "100"},      {"PlayerCar", "100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ArrowChain chain(*this, 3, c.tag);
        FixedSteps(2);
        ASSERT_EQ(chain.Shown(), "100");
        chain.mover->transform()->SetPosition({0, 0, 0});
        FixedSteps(3);
        EXPECT_EQ(chain.Shown(), c.afterFirst);
        chain.mover->transform()->SetPosition({10, 0, 0});
        FixedSteps(3);
        EXPECT_EQ(chain.Shown(), c.afterSecond);
        // Going back to a passed arrow does not bring it back.
        chain.mover->transform()->SetPosition({0, 0, 0});
        FixedSteps(3);
        EXPECT_EQ(chain.Shown(), c.afterSecond);
        for (ArrowController* arrow : chain.arrows) Object::Destroy(arrow->gameObject());
        Object::Destroy(chain.mover);
        world.Step();
    }
}

TEST_F(Construction, TheLastArrowHidesItselfAndShowsNothingElse) {
    ArrowChain chain(*this, 2, "Chain");
    GameObject* bystander = Make("Bystander", nullptr, false);
    // Swaps the flags by hand so that the mover directly meets the arrow without a NextArrow. That
    // arrow hides, nothing takes its place, and 01 becomes 00.
    chain.arrows[0]->gameObject()->SetActive(false);
    chain.arrows[1]->gameObject()->SetActive(true);
    chain.mover->transform()->SetPosition({10, 0, 0});
    FixedSteps(3);
    EXPECT_EQ(chain.Shown(), "00");
    EXPECT_FALSE(bystander->activeSelf());
}

// --- all-enabled watcher ----------------------------------------------------------------------

/// Activates an object in its Update, as a controller would during the frame.
class ActivateInUpdate : public Behaviour {
public:
    Ref<GameObject> target;
    // Activates the target in each frame, not once, so a test that wants it to stay inactive must
    // destroy this component first. An unset or destroyed target is skipped.
    void Update() override {
        if (target) target->SetActive(true);
    }
};

// An empty ToCheck list counts as a condition that already holds, so one step is enough.
TEST_F(Construction, WatcherWithNothingToCheckEnablesInTheFirstFrame) {
    GameObject* target = Make("Target", nullptr, false);
    auto* watcher = Make("Watcher")->AddComponent<EnableWhenAllEnable>();
    watcher->ToEnable = {target};
    watcher->SelfDestructAfter = true;
    Ref<GameObject> watcherObject(watcher->gameObject());
    world.Step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(watcherObject) << "destroyed after activating";
    target->SetActive(false);
    world.Step(2);
    EXPECT_FALSE(target->activeSelf()) << "a destroyed watcher does nothing more";
}

TEST_F(Construction, WatcherWaitsForEveryCheckedObjectByItsOwnFlag) {
    GameObject* hiddenParent = Make("HiddenParent", nullptr, false);
    GameObject* underHidden = Make("UnderHidden", hiddenParent);  // active itself, not in the hierarchy
    GameObject* pending = Make("Pending", nullptr, false);
    GameObject* gone = Make("Gone", nullptr, false);
    GameObject* target = Make("Target", nullptr, false);
    GameObject* secondTarget = Make("SecondTarget", nullptr, false);
    auto* watcher = Make("Watcher")->AddComponent<EnableWhenAllEnable>();
    // The entry under a hidden parent counts as active and the empty one as absent, so Pending and
    // Gone are what the watcher waits for.
    watcher->ToCheck = {underHidden, pending, gone, Ref<GameObject>()};
    watcher->ToEnable = {target, Ref<GameObject>(), secondTarget};
    world.Step(3);
    EXPECT_FALSE(target->activeSelf());

    Object::Destroy(gone);  // a destroyed object counts as none
    world.Step(2);
    EXPECT_FALSE(target->activeSelf()) << "Pending is still inactive";

    // Activated by another component's update: the watcher sees it after the updates, the same frame.
    auto* controller = Make("Controller")->AddComponent<ActivateInUpdate>();
    controller->target = pending;
    // A single step: the controller activates Pending during it, and both targets must be on by
    // its end. A watcher that looked before the updates would need another.
    world.Step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(secondTarget->activeSelf());

    // Without SelfDestructAfter it keeps re-activating while the condition holds.
    target->SetActive(false);
    world.Step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(watcher->gameObject()->activeSelf());

    // Once the condition fails, what was activated stays as it is and nothing more is activated.
    Object::Destroy(controller);
    // Lets the controller's destruction take effect; while alive it would switch Pending back on
    // in the next frame.
    world.Step();
    pending->SetActive(false);
    target->SetActive(false);
    world.Step(2);
    EXPECT_FALSE(target->activeSelf());
}

// --- to-do list -------------------------------------------------------------------------------

using State = ToDoList::State;

// Writes each item as its text and state number, so an empty list gives an empty string. The
// expected strings rely on Default being 0, Bug 1, Active 2 and Finished 3. The show and
// deleteQuestion flags are left out and need checks of their own.
std::string Items(const ToDoList& list) {
    std::string out;
    for (const ToDoList::TextObject& item : list.textList) {
        if (!out.empty()) out += ' ';
        out += item.s + ":" + std::to_string(static_cast<int>(item.state));
    }
    return out;
}

ToDoList::TextObject Item(const std::string& s, State state) {
    ToDoList::TextObject item;
    item.s = s;
    item.state = state;
    return item;
}

TEST_F(Construction, AFreshToDoListHoldsOneDefaultItem) {
    auto* list = Make("Notes")->AddComponent<ToDoList>();
    EXPECT_EQ(list->title, "LIST TITLE");
    ASSERT_EQ(list->textList.size(), 1u);
    const ToDoList::TextObject& item = list->textList[0];
    EXPECT_EQ(item.s, "empty content item");
    EXPECT_EQ(item.state, State::Default);
    EXPECT_TRUE(item.show);
    EXPECT_FALSE(item.deleteQuestion);
}

// Sorting goes by state number, lowest first, and must be stable: a:3 b:0 c:1 d:0 becomes b:0 d:0
// c:1 a:3, with b still ahead of d.
TEST_F(Construction, ToDoListSortsByStateKeepingTheOrderOfEqualStates) {
    struct Case {
        std::vector<ToDoList::TextObject> items;
        std::string sorted;
    };
    const std::vector<Case> cases = {
        {{Item("a", State::Finished), Item("b", State::Default), Item("c", State::Bug),
          Item("d", State::Default)},
         "b:0 d:0 c:1 a:3"},
        {{Item("a", State::Finished), Item("b", State::Active), Item("c", State::Bug),
          Item("d", State::Default)},
         "d:0 c:1 b:2 a:3"},
        {{Item("a", State::Active), Item("b", State::Active), Item("c", State::Default),
          Item("d", State::Active), Item("e", State::Default)},
         "c:0 e:0 a:2 b:2 d:2"},
        {{Item("a", State::Bug)}, "a:1"},
        {{}, ""},
    };
    auto* list = Make("Notes")->AddComponent<ToDoList>();
    for (const Case& c : cases) {
        list->textList = c.items;
        list->SortText();
        EXPECT_EQ(Items(*list), c.sorted);
    }
}

// MoveUp swaps an item with the one before it and MoveDown with the one after. MoveUp at 0 and
// MoveDown at 2 therefore have no partner and leave the list as it is, with a log message, just
// like ids outside 0 to 2. CreateNewText is called with id 0 and still appends at the end.
TEST_F(Construction, ToDoListEditsItemsByPositionAndIgnoresPositionsOutsideIt) {
    struct Case {
        const char* method;
        int id;
        std::string after;
        bool logged;
    };
    // Each case starts from a:0 b:1 c:2.
    const std::vector<Case> cases = {
        {"MoveUp", 1, "b:1 a:0 c:2", false},
        {"MoveUp", 2, "a:0 c:2 b:1", false},
        {"MoveDown", 0, "b:1 a:0 c:2", false},
        {"MoveDown", 1, "a:0 c:2 b:1", false},
        {"DeleteText", 0, "b:1 c:2", false},
        {"DeleteText", 2, "a:0 b:1", false},
        {"MoveUp", 0, "a:0 b:1 c:2", true},
        {"MoveDown", 2, "a:0 b:1 c:2", true},
        {"MoveUp", 3, "a:0 b:1 c:2", true},
        {"DeleteText", 3, "a:0 b:1 c:2", true},
        {"DeleteText", -1, "a:0 b:1 c:2", true},
        {"RequestDelete", 5, "a:0 b:1 c:2", true},
        {"CreateNewText", 0, "a:0 b:1 c:2 empty content item:0", false},
    };
    auto* list = Make("Notes")->AddComponent<ToDoList>();
    const TypeInfo* type = TypeRegistry::Get().Find("ToDoList");
    ASSERT_NE(type, nullptr);
    // Echo is a setting shared beyond this test, so it is turned on again after the loop. Messages
    // can still be searched while it is off.
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.id));
        list->textList = {Item("a", State::Default), Item("b", State::Bug), Item("c", State::Active)};
        // Without this, a message from an earlier case would still be found and a quiet case would
        // seem to have logged.
        Log::ClearCaptured();
        const MethodInfo* method = type->FindMethod(c.method);
        ASSERT_NE(method, nullptr);
        // True means that the call went through, not that the id was valid: out-of-range ids
        // return true as well and show up in the log.
        EXPECT_TRUE(method->invoke(list, c.id));  // as a button or the editing tool calls it
        EXPECT_EQ(Items(*list), c.after);
        EXPECT_EQ(Log::Contains("ToDoList."), c.logged);
    }
    Log::SetEcho(true);

    list->textList = {Item("a", State::Default), Item("b", State::Bug)};
    list->RequestDelete(1);
    EXPECT_FALSE(list->textList[0].deleteQuestion);
    EXPECT_TRUE(list->textList[1].deleteQuestion);
    EXPECT_EQ(Items(*list), "a:0 b:1") << "asking is not deleting";
}

// --- scene files ------------------------------------------------------------------------------

/// A scene folder of its own, removed afterwards.
struct SceneFolder {
    // The process id keeps test processes running at the same time apart. Two folders alive in one
    // process would share a path, so a test makes just one. root is the inner folder; the
    // destructor removes its parent.
    SceneFolder() {
        root = std::filesystem::temp_directory_path() / ("gw_jobs_" + std::to_string(::getpid())) / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
    }
    ~SceneFolder() { std::filesystem::remove_all(root.parent_path()); }
    void Write(const std::string& scene, const std::string& json) const {
        std::ofstream(root / "scenes" / (scene + ".json")) << json;
    }
    std::filesystem::path root;
};

// One step has to run the whole chain: the handler shows dots 0 and 1 for its two jobs, then the
// watcher finds both active, activates Done and destroys Level0. Dot2 has no active key, so it
// starts shown and the handler must hide it. One text box is given as a plain path, the other as a
// path with a component name, and both must resolve to a Text.
TEST_F(Construction, ALevelFromASceneFileFillsItsPanelAndKeepsItsAuthoredList) {
    SceneFolder folder;
    folder.Write("Level", R"({"objects": [
        {"name": "Panel", "children": [
            {"name": "Heading", "components": [{"type": "Text", "text": "?"}]},
            {"name": "List", "components": [{"type": "Text"}]},
            {"name": "Dot0", "active": false}, {"name": "Dot1", "active": false}, {"name": "Dot2"}]},
        {"name": "Level0", "components": [
            {"type": "JobsHandler", "jobs": ["Break the rocks", "Clear the track"],
             "dots": ["/Panel/Dot0", "/Panel/Dot1", "/Panel/Dot2"],
             "jobsTextBox": "/Panel/List", "jobsHeadingTextBox": {"ref": "/Panel/Heading", "component": "Text"}},
            {"type": "EnableWhenAllEnable", "ToCheck": ["/Panel/Dot0", "/Panel/Dot1"], "ToEnable": ["/Done"],
             "SelfDestructAfter": true}]},
        {"name": "Done", "active": false},
        {"name": "Arrow", "components": [{"type": "BoxCollider", "isTrigger": true},
                                         {"type": "ArrowController", "NextArrow": "/Done"}]}
    ]})");
    world.engine.SetSceneSource(std::make_shared<FileSceneSource>(folder.root));
    ASSERT_TRUE(world.engine.LoadSceneNow("Level"));
    world.Step();

    EXPECT_EQ(world.engine.FindByPath("/Panel/Heading")->GetComponent<Text>()->text,
              "Complete The Following Tasks");
    EXPECT_EQ(world.engine.FindByPath("/Panel/List")->GetComponent<Text>()->text,
              "Break the rocks\nClear the track");
    EXPECT_FALSE(world.engine.FindByPath("/Panel/Dot2")->activeSelf());
    // The two shown dots complete the watcher's condition in the same frame.
    EXPECT_TRUE(world.engine.FindByPath("/Done")->activeSelf());
    EXPECT_EQ(world.engine.FindByPath("/Level0"), nullptr) << "the watcher destroyed its object";

    EXPECT_EQ(world.engine.FindByPath("/Arrow")->GetComponent<ArrowController>()->NextArrow.Get(),
              world.engine.FindByPath("/Done"));
}

// No step is run: the list is read straight after loading, when a placeholder item would already
// be there. States are given by name in the file, and an item without a show key keeps the default
// of true.
TEST_F(Construction, AnAuthoredToDoListIsNotPaddedWhenItsObjectIsCreated) {
    SceneFolder folder;
    folder.Write("Notes", R"({"objects": [{"name": "Notes", "components": [
        {"type": "ToDoList", "title": "Level 0", "textList": [
            {"s": "rock colliders", "state": "Finished"}, {"s": "arrow chain", "state": "Bug", "show": false}]}]}]})");
    world.engine.SetSceneSource(std::make_shared<FileSceneSource>(folder.root));
    ASSERT_TRUE(world.engine.LoadSceneNow("Notes"));
    auto* list = world.engine.FindByPath("/Notes")->GetComponent<ToDoList>();
    EXPECT_EQ(list->title, "Level 0");
    EXPECT_EQ(Items(*list), "rock colliders:3 arrow chain:1");
    EXPECT_FALSE(list->textList[1].show);
    EXPECT_TRUE(list->textList[0].show);
}

}  // namespace
}  // namespace gw::test
