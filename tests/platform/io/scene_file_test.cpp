/*
 * These tests load JSON scenes and prefabs through FileSceneSource and check both the objects that
 * come out and the error text when the input is bad. The SceneFiles tests use the fixture assets
 * on disk, mostly through an engine that has been given the source. The error tests write small
 * files into a temporary assets folder, call Prepare directly and search the returned text for a
 * file name and a JSON path. The last test runs CheckScenes over whole asset folders and compares
 * its error count. Component types have to be registered before a file that names them is read, so
 * the fixture and the stand-alone tests call RegisterIoTestTypes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/io/file_scene_source.h"
#include "platform/io/io_test_types.h"
#include "platform/io/scene_check.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Gives each test its own world and its own source over the fixture assets. Nothing is loaded in
// SetUp: a test picks the scene, or works with the source alone.
class SceneFiles : public ::testing::Test {
protected:
    // The source is a member with an initializer, so it already exists when it is handed to the
    // engine here.
    void SetUp() override {
        RegisterIoTestTypes();
        world.engine.SetSceneSource(source);
    }
    // A missing object records a failure but does not end the test, because EXPECT cannot stop the
    // caller. The result can therefore be null, and a test that goes on to dereference it should
    // assert on it first.
    GameObject* Find(std::string_view path) const {
        GameObject* object = world.engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // Null can mean two things: no object at the path, which Find has already reported, or an
    // object without a Gadget, which is reported nowhere. Assert on the result where that
    // difference would matter.
    Gadget* GadgetAt(std::string_view path) const {
        GameObject* object = Find(path);
        return object ? object->GetComponent<Gadget>() : nullptr;
    }

    TestWorld world;
    // The test keeps its own handle, so it can call HasScene, Prepare and InstantiatePrefab on the
    // same source the engine loads from.
    std::shared_ptr<FileSceneSource> source = std::make_shared<FileSceneSource>(FixtureAssets());
};

// The expected values mirror the Yard fixture, so the two have to be changed together. The
// references are compared by pointer with objects looked up separately, which proves they reach
// the live object and not merely one with the same name.
TEST_F(SceneFiles, BuildsEveryFieldKindAndResolvesReferencesOnceAllObjectsExist) {
    // The load is complete when this returns, so the lookups below need no frame step in between.
    ASSERT_TRUE(world.engine.LoadSceneNow("Yard"));
    GameObject* machine = Find("/Machine");
    GameObject* boom = Find("/Machine/Boom");
    GameObject* depot = Find("/Depot");
    // Stops here on a missing object, since all three pointers are dereferenced below.
    ASSERT_TRUE(machine && boom && depot);

    EXPECT_EQ(machine->tag, "Player");
    EXPECT_EQ(machine->layer, 2);
    EXPECT_EQ(machine->transform()->localPosition(), Vector3(1, 2, 3));
    // The angle is compared within 0.001 of a degree, while position and scale are compared with
    // ==.
    EXPECT_NEAR(machine->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(machine->transform()->localScale(), Vector3(2, 2, 2));
    // Boom was still found by path although it is inactive. Its inactive state also decides the
    // awake count checked further down.
    EXPECT_FALSE(boom->activeSelf());
    EXPECT_EQ(boom->layer, 5);

    Gadget* g = machine->GetComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->count, 7);
    EXPECT_FLOAT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->label, "digger");
    EXPECT_TRUE(g->armed);
    EXPECT_EQ(g->offset, Vector3(0.5f, -1, 2));
    EXPECT_EQ(g->size, Vector2(3, 4));
    // Built from bytes because 128 of 255 is about 0.502, not 0.5.
    EXPECT_EQ(g->tint, Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(g->mode, GadgetMode::Digging);
    EXPECT_EQ(g->payload, Value(2.5f));
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
    // Layer masks: a list of names and numbers, or the bit mask itself.
    EXPECT_EQ(g->blockers.value, (1 << 0) | (1 << 8) | (1 << 11));
    // 36 is 32 + 4, so bits 2 and 5 are set: this is a mask of two layers, not layer number 36.
    // The list form above gives 1 + 256 + 2048 = 2305 from layers 0, 8 and 11.
    EXPECT_EQ(g->walls.value, 36);
    // References: forward, down the tree (relative), into arrays and records, to components.
    EXPECT_EQ(g->other.Get(), Find("/Depot/Shelf"));
    EXPECT_EQ(g->target.Get(), depot->GetComponent<Target>());
    EXPECT_EQ(g->pivot.Get(), boom->transform());
    // The size is asserted before indexing. It is 3 although the last entry is null: an empty
    // reference keeps its slot, so the entries around it do not shift.
    ASSERT_EQ(g->items.size(), 3u);
    EXPECT_EQ(g->items[0].Get(), depot);
    EXPECT_EQ(g->items[1].Get(), boom);
    EXPECT_EQ(g->items[2].Get(), nullptr);
    ASSERT_EQ(g->steps.size(), 2u);
    EXPECT_EQ(g->steps[0].title, "dig");
    EXPECT_EQ(g->steps[0].count, 2);
    EXPECT_EQ(g->steps[0].marker.Get(), boom);
    EXPECT_EQ(g->steps[1].title, "dump");
    EXPECT_EQ(g->steps[1].count, 0);
    // A relative ".." from a child reaches its parent.
    EXPECT_EQ(boom->GetComponent<Gadget>()->other.Get(), machine);

    // The second component of the machine is disabled; the engine woke the scene after the build.
    auto* machineTarget = machine->GetComponent<Target>();
    ASSERT_NE(machineTarget, nullptr);
    EXPECT_FALSE(machineTarget->enabled());
    // One awake, not zero or two: the build did not leave the machine asleep, and waking the scene
    // did not run it twice.
    EXPECT_EQ(g->awakes, 1);
    // Boom is inactive, so its Gadget has not been woken, yet its reference was already resolved
    // above. Filling in fields does not depend on Awake.
    EXPECT_EQ(boom->GetComponent<Gadget>()->awakes, 0);

    // Bindings call registered methods with their arguments.
    g->Use();
    EXPECT_EQ(depot->GetComponent<Target>()->hits, 6);
    // Depot carries both a Target and a SpecialTarget, and one Use reaches both, so a binding has
    // to select a component as well as an object.
    EXPECT_EQ(depot->GetComponent<SpecialTarget>()->said, "done");

    // "/Panel/Button": the first Panel has no Button, so the path goes on to the second Panel.
    // {"ref", "component"} picks that component rather than the first Target of the object.
    Gadget* probe = GadgetAt("/Probe");
    ASSERT_NE(probe, nullptr);
    // Both panels answer to the same path, so the second is picked by its place among the roots.
    // The five roots are Machine, Depot, Probe and the two Panels, and index 3 is the second
    // Panel. A root added to the fixture changes the count and may move that index.
    std::vector<GameObject*> roots = world.engine.activeScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_EQ(probe->other.Get(), roots[3]->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(probe->target.Get(), depot->GetComponent<SpecialTarget>());
    // Makes the line above meaningful: a SpecialTarget also fits a Target reference, so if both
    // lookups gave the same component, the match would not show that the named one was chosen.
    EXPECT_NE(probe->target.Get(), depot->GetComponent<Target>());
    EXPECT_EQ(probe->tint, Color(0.25f, 0.5f, 1, 1));
    EXPECT_EQ(probe->mode, GadgetMode::Driving);
}

// Site holds two instances of one prefab, which itself nests another. Most checks come in pairs,
// one for each instance, so that a value or reference leaking from one into the other shows up.
TEST_F(SceneFiles, PrefabInstancesResolveTheirOwnRelativeRefsAndTakeOverrides) {
    ASSERT_TRUE(world.engine.LoadSceneNow("Site"));
    Gadget* first = GadgetAt("/Digger 1");
    Gadget* second = GadgetAt("/Digger 2");
    GameObject* bucket1 = Find("/Digger 1/Arm/Bucket");
    GameObject* bucket2 = Find("/Digger 2/Arm/Bucket");
    ASSERT_TRUE(first && second && bucket1 && bucket2);

    // Each instance's relative refs point into that instance, through the nested prefab.
    EXPECT_EQ(first->target.Get(), bucket1->GetComponent<Target>());
    EXPECT_EQ(second->target.Get(), bucket2->GetComponent<Target>());
    // Cab and Arm are siblings, so this reference goes up to the instance root and down again
    // without leaving Digger 1.
    EXPECT_EQ(GadgetAt("/Digger 1/Cab")->other.Get(), Find("/Digger 1/Arm"));
    // A relative reference in the nested prefab starts from the object that holds it, so the
    // bucket can refer to itself whatever it is nested in.
    EXPECT_EQ(bucket1->GetComponent<Gadget>()->other.Get(), bucket1);
    EXPECT_EQ(bucket2->GetComponent<Gadget>()->other.Get(), bucket2);
    // This is position(), not localPosition(), so the placement of the parents counts as well.
    EXPECT_EQ(bucket1->transform()->position(), Vector3(0, 1, 2));
    // Use is called on the first digger alone. Its bucket takes one hit and the other stays at
    // zero, so the binding target was resolved per instance and not once for the prefab.
    first->Use();
    EXPECT_EQ(bucket1->GetComponent<Target>()->hits, 1);
    EXPECT_EQ(bucket2->GetComponent<Target>()->hits, 0);

    // Overrides: merged fields keep the prefab's other values; only the second instance changes.
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 3);
    EXPECT_EQ(second->label, "digger");
    EXPECT_EQ(Find("/Digger 2")->tag, "Machine");
    EXPECT_EQ(Find("/Digger 2")->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(bucket1->GetComponent<Gadget>()->label, "bucket");
    EXPECT_EQ(bucket2->GetComponent<Gadget>()->label, "big bucket");
    // Still one Gadget after the override changed its label: an entry for a component type the
    // object already has is merged into it, not added beside it. The SpecialTarget two lines down
    // is the other case, a type the prefab lacks, which is added.
    EXPECT_EQ(bucket2->GetComponents<Gadget>().size(), 1u);
    EXPECT_EQ(bucket1->GetComponent<SpecialTarget>(), nullptr);
    ASSERT_NE(bucket2->GetComponent<SpecialTarget>(), nullptr);
    GameObject* cab2 = Find("/Digger 2/Cab");
    EXPECT_FALSE(cab2->activeSelf());
    EXPECT_NEAR(cab2->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_TRUE(Find("/Digger 1/Cab")->activeSelf());
    // A child added by an override, whose absolute ref reaches another instance.
    EXPECT_EQ(GadgetAt("/Digger 2/Arm/Bucket/Tooth")->other.Get(), Find("/Digger 1/Cab"));
    // The Tooth went into the second bucket alone. If overrides were written into shared prefab
    // data, the first bucket would have a child too.
    EXPECT_EQ(bucket1->transform()->childCount(), 0);

    // Scene refs into an instance's insides work by path.
    Gadget* watcher = GadgetAt("/Watcher");
    // This SpecialTarget exists only because of an override, so scene references have to be
    // resolved after overrides are applied.
    EXPECT_EQ(watcher->target.Get(), bucket2->GetComponent<SpecialTarget>());
    EXPECT_EQ(watcher->other.Get(), Find("/Digger 2/Arm/Bucket/Tooth"));
}

// Takes the path without a scene load: the source builds the object straight under a given parent.
TEST_F(SceneFiles, InstantiatesAPrefabVariantAtRunTimeAwake) {
    GameObject* parent = GameObject::Create("Parking");
    GameObject* big = source->InstantiatePrefab("BigDigger", parent->transform());
    ASSERT_NE(big, nullptr);
    // The name is the prefab's own, with no suffix added for a run-time copy.
    EXPECT_EQ(big->name, "BigDigger");
    EXPECT_EQ(big->transform()->parent(), parent->transform());
    EXPECT_EQ(big->transform()->localScale(), Vector3(2, 2, 2));
    Gadget* root = big->GetComponent<Gadget>();
    // The path is relative to the new object, so another digger in the world could not be found by
    // mistake.
    Transform* bucket = big->transform()->Find("Arm/Bucket");
    ASSERT_TRUE(root && bucket);
    EXPECT_EQ(root->target.Get(), bucket->gameObject()->GetComponent<Target>());
    EXPECT_FLOAT_EQ(bucket->gameObject()->GetComponent<Gadget>()->speed, 9.0f);
    // The object is awake when InstantiatePrefab returns. No frame has been stepped in this test,
    // so a wake put off to the next frame would give 0 here.
    EXPECT_EQ(root->awakes, 1);

    Log::SetEcho(false);
    std::string error;
    // Failure is a null result plus text in error. The error pointer is optional, as the call
    // above shows, and the parent may be null.
    EXPECT_EQ(source->InstantiatePrefab("Nothing", nullptr, &error), nullptr);
    EXPECT_NE(error.find("assets/prefabs/Nothing.json"), std::string::npos) << error;
}

TEST_F(SceneFiles, LoadsInTheBackgroundWithProgress) {
    // Set before the load is started, so that the load below is a threaded one.
    world.engine.SetThreadedLoads(true);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Site");
    ASSERT_NE(op, nullptr);
    // Frames take no real time here; the worker reads the files meanwhile.
    for (int i = 0; i < 5000 && !op->isDone; ++i) {
        // Read before the step, so progress is compared across a whole frame. Equal values pass,
        // since many frames go by while the worker is still reading; falling back does not.
        float before = op->progress;
        world.Step();
        EXPECT_GE(op->progress, before);
        // Gives the worker real time to run. With 5000 rounds of at least 1 ms, a stuck load gets
        // about five seconds or more and then fails the assertion below instead of hanging the
        // test run.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Site");
    // The Tooth is added by an override inside a nested prefab, so finding it shows that the
    // threaded path builds the same depth as the direct load.
    EXPECT_NE(world.engine.FindByPath("/Digger 2/Arm/Bucket/Tooth"), nullptr);
}

TEST_F(SceneFiles, SceneNamesMustStayInsideTheScenesFolder) {
    EXPECT_TRUE(source->HasScene("Yard"));
    // Case has to match exactly, even where the file system itself would open Yard.json for this
    // name.
    EXPECT_FALSE(source->HasScene("yard"));
    EXPECT_FALSE(source->HasScene("Nowhere"));
    // "../scenes/Yard" leads back to a file that exists, so a plain existence check would accept
    // it. The backslash form is refused on every platform, including those where a backslash is an
    // ordinary file name character.
    for (const char* name : {"", "../scenes/Yard", "..", "sub/Yard", "sub\\Yard", "/Yard"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(source->HasScene(name));
        // Progress and error are new for each name, so text left by one name cannot satisfy the
        // check for the next.
        std::atomic<float> progress{0};
        std::string error;
        EXPECT_EQ(source->Prepare(name, progress, error), nullptr);
        // The message has to be about the name. A "not found" error would mean that the name had
        // been used to look for a file.
        EXPECT_NE(error.find("invalid scene name"), std::string::npos) << error;
    }
    // The prefab folder is guarded the same way (prefabs/../prefabs/Digger.json exists).
    Log::SetEcho(false);
    std::string error;
    // The target exists, so the refusal must come from the name check and not from a failed open.
    EXPECT_EQ(source->InstantiatePrefab("../prefabs/Digger", nullptr, &error), nullptr);
    EXPECT_NE(error.find("invalid prefab name"), std::string::npos) << error;
}

// ---------------------------------------------------------------- malformed input

struct BadCase {
    // Put into the trace, so a failure says which row it belongs to.
    const char* what;
    std::string scene;                           ///< scenes/Case.json
    std::map<std::string, std::string> prefabs;  ///< prefabs/NAME.json
    std::vector<std::string> expected;           ///< fragments, each in some error line
};

/// A scene with one object carrying `component` (JSON text), plus a Depot with a Target.
std::string WithComponent(const std::string& component) {
    // The component text is pasted in unparsed, so a case can hold wrong JSON values. It lands at
    // /objects/0/components/0, the path kField spells out. Depot is there for references that
    // should resolve, and its child Bare for those that find an object but no component.
    return R"({"objects": [{"name": "A", "components": [)" + component +
           R"(]}, {"name": "Depot", "components": [{"type": "Target"}], "children": [{"name": "Bare"}]}]})";
}

const char* const kScene = "assets/scenes/Case.json: ";
// Ends in a slash, so a row appends just the field name and what follows it. It fits scenes made
// by WithComponent, where the faulty component is the first one of the first object.
const char* const kField = "assets/scenes/Case.json: /objects/0/components/0/";

// One row for each kind of mistake. The expected texts are fragments, so a row may leave out the
// file name or the end of a message. Paths are JSON pointers, in which a slash inside a key is
// written ~1: the override key "Lid/Hinge" appears as Lid~1Hinge. An error inside a prefab is
// reported under the prefab's file, while a wrong override is reported under the scene that wrote
// it.
std::vector<BadCase> BadCases() {
    return {
        {"malformed JSON",
         "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
         {},
         {std::string(kScene) + "line 2, column 16: malformed JSON"}},
        {"truncated JSON",
         "{\"objects\": [",
         {},
         {std::string(kScene) + "line 1, column 14: malformed JSON"}},
        // The reader would take a NUL for the end and keep what came before it.
        {"text after a NUL byte",
         std::string("{\"objects\": []}\n") + '\0' + "garbage{{",
         {},
         {std::string(kScene) + "line 2, column 1: malformed JSON: a NUL byte in the text"}},
        // Nesting too deep for the loader's recursion is refused before anything is built; a
        // bracket inside a string does not count, and 256 levels are still read.
        {"nested too deep",
         "{\"objects\": [{\"name\": \"[[[[\", \"x\":\n" + std::string(300, '[') + std::string(300, ']') + "}]}",
         {},
         {std::string(kScene) + "line 2, column 254: malformed JSON: nested deeper than 256 levels"}},
        {"deep but within the limit",
         "{\"objects\": [{\"name\": \"A\", \"x\": " + std::string(253, '[') + std::string(253, ']') + "}]}",
         {},
         {std::string(kScene) + "/objects/0/x: unknown key \"x\""}},
        {"not an object at the top", "[]", {}, {std::string(kScene) + "expected {\"objects\": [...]}"}},
        {"unknown top-level key",
         R"({"objects": [], "object": []})",
         {},
         {std::string(kScene) + "/object: unknown key"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "colour": 1}]})",
         {},
         {std::string(kScene) + "/objects/0/colour: unknown key \"colour\""}},
        {"object without a name",
         R"({"objects": [{"children": []}]})",
         {},
         {std::string(kScene) + "/objects/0: object without \"name\""}},
        {"layer out of range",
         R"({"objects": [{"name": "A", "layer": 32}]})",
         {},
         {std::string(kScene) + "/objects/0/layer: expected a layer 0..31"}},
        {"unknown layer name",
         R"({"objects": [{"name": "A", "layer": "Sky"}]})",
         {},
         {"/objects/0/layer: unknown layer \"Sky\""}},
        {"layer mask naming an unknown layer, and one past 31",
         WithComponent(R"({"type": "Gadget", "blockers": ["Terrain", "Sky", 32]})"),
         {},
         {std::string(kField) + "blockers/1: unknown layer \"Sky\" (use 0..31 or one of \"Default\"",
          std::string(kField) + "blockers/2: expected a layer 0..31 or a layer name, got 32"}},
        {"layer mask of the wrong kind",
         WithComponent(R"({"type": "Gadget", "walls": "Terrain"})"),
         {},
         {std::string(kField) + "walls: expected a layer mask"}},
        {"wrong-length transform vector",
         R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         {},
         {std::string(kScene) + "/objects/0/transform/position: expected [x, y, z]"}},
        {"unknown component type",
         WithComponent(R"({"type": "Gizmo"})"),
         {},
         {std::string(kField) + "type: unknown component type \"Gizmo\""}},
        {"component without a type",
         WithComponent(R"({"count": 1})"),
         {},
         {"/objects/0/components/0: component without \"type\""}},
        {"the transform listed as a component",
         WithComponent(R"({"type": "Transform"})"),
         {},
         {std::string(kField) + "type: the Transform comes with every object"}},
        {"unknown field",
         WithComponent(R"({"type": "Gadget", "colour": 1})"),
         {},
         {std::string(kField) + "colour: unknown field \"colour\" on Gadget"}},
        {"string for an int",
         WithComponent(R"({"type": "Gadget", "count": "7"})"),
         {},
         {std::string(kField) + "count: expected int, got \"7\""}},
        {"fraction for an int",
         WithComponent(R"({"type": "Gadget", "count": 2.5})"),
         {},
         {std::string(kField) + "count: expected int, got 2.5"}},
        {"int out of range",
         WithComponent(R"({"type": "Gadget", "count": 4000000000})"),
         {},
         {"count: integer 4000000000 is out of range"}},
        {"number for a bool",
         WithComponent(R"({"type": "Gadget", "armed": 1})"),
         {},
         {std::string(kField) + "armed: expected bool"}},
        {"wrong vector length",
         WithComponent(R"({"type": "Gadget", "offset": [1, 2]})"),
         {},
         {std::string(kField) + "offset: expected Vector3 [x, y, z], got an array of 2"}},
        {"vector of strings",
         WithComponent(R"({"type": "Gadget", "size": ["1", "2"]})"),
         {},
         {std::string(kField) + "size: expected Vector2"}},
        {"bad colour text",
         WithComponent(R"({"type": "Gadget", "tint": "#12345"})"),
         {},
         {std::string(kField) + "tint: expected Color"}},
        {"colour channel above 1",
         WithComponent(R"({"type": "Gadget", "tint": [255, 0, 0]})"),
         {},
         {std::string(kField) + "tint: colour channels must lie in 0..1"}},
        {"unknown enum name",
         WithComponent(R"({"type": "Gadget", "mode": "Flying"})"),
         {},
         {std::string(kField) + "mode: unknown value \"Flying\" (one of: Idle, Digging, Driving)"}},
        {"enum number out of range",
         WithComponent(R"({"type": "Gadget", "mode": 3})"),
         {},
         {std::string(kField) + "mode: enum value 3 out of range"}},
        {"array element of the wrong type",
         WithComponent(R"({"type": "Gadget", "numbers": [1, "two"]})"),
         {},
         {std::string(kField) + "numbers/1: expected int"}},
        {"unknown record field",
         WithComponent(R"({"type": "Gadget", "steps": [{"title": "a", "name": "b"}]})"),
         {},
         {std::string(kField) + "steps/0/name: unknown field \"name\" on GadgetStep"}},
        {"object for a free scalar",
         WithComponent(R"({"type": "Gadget", "payload": {"a": 1}})"),
         {},
         {std::string(kField) + "payload: expected a bool, number, string or null"}},
        {"unresolved reference",
         WithComponent(R"({"type": "Gadget", "other": "/Depot/Shelf"})"),
         {},
         {std::string(kField) + "other: no object at \"/Depot/Shelf\""}},
        {"unresolved relative reference",
         WithComponent(R"({"type": "Gadget", "other": "Arm"})"),
         {},
         {std::string(kField) + "other: no object at \"Arm\" (relative to \"/A\")"}},
        {"reference climbing above the scene",
         WithComponent(R"({"type": "Gadget", "other": "../.."})"),
         {},
         {std::string(kField) + "other: path \"../..\" climbs above the top of the scene"}},
        {"reference target lacks the component",
         WithComponent(R"({"type": "Gadget", "target": "/Depot/Bare"})"),
         {},
         {std::string(kField) + "target: object \"/Depot/Bare\" has no Target component"}},
        {"unresolved reference inside a record array",
         WithComponent(R"({"type": "Gadget", "steps": [{"marker": "/Nope"}]})"),
         {},
         {std::string(kField) + "steps/0/marker: no object at \"/Nope\""}},
        {"component of the wrong type in a reference",
         WithComponent(R"({"type": "Gadget", "target": {"ref": "/Depot", "component": "Gadget"}})"),
         {},
         {std::string(kField) + "target/component: Gadget is not a Target"}},
        {"reference of the wrong JSON type",
         WithComponent(R"({"type": "Gadget", "other": 3})"),
         {},
         {std::string(kField) + "other: expected an object path"}},
        {"unknown method",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Target", "method": "Foo"}]})"),
         {},
         {std::string(kField) + "onUse/0/method: unknown method \"Foo\" on Target"}},
        {"binding component not on the target",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot/Bare", "component": "Target", "method": "Hit"}]})"),
         {},
         {std::string(kField) + "onUse/0/target: object \"/Depot/Bare\" has no Target component"}},
        {"binding to an unknown type",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Tarjet", "method": "Hit"}]})"),
         {},
         {std::string(kField) + "onUse/0/component: unknown component type \"Tarjet\""}},
        {"binding arg of the wrong kind",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Target", "method": "Add", "arg": "five"}]})"),
         {},
         {std::string(kField) + "onUse/0/arg: method \"Add\" of Target takes an int argument, got \"five\""}},
        {"binding arg missing",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Target", "method": "Say"}]})"),
         {},
         {std::string(kField) + "onUse/0: method \"Say\" of Target takes a string argument, none given"}},
        {"binding arg for a method without one",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Target", "method": "Hit", "arg": 1}]})"),
         {},
         {std::string(kField) + "onUse/0/arg: method \"Hit\" of Target takes no argument"}},
        {"unknown binding key",
         WithComponent(
             R"({"type": "Gadget", "onUse": [{"target": "/Depot", "component": "Target", "method": "Hit", "args": 1}]})"),
         {},
         {std::string(kField) + "onUse/0/args: unknown key"}},
        {"unknown prefab",
         R"({"objects": [{"prefab": "Ghost"}]})",
         {},
         {std::string(kScene) + "/objects/0/prefab: unknown prefab \"Ghost\""}},
        {"prefab cycle",
         R"({"objects": [{"prefab": "Ping"}]})",
         {{"Ping", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})"},
          {"Pong", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})"}},
         {"assets/prefabs/Pong.json: /children/0/prefab: prefab cycle: Ping -> Pong -> Ping"}},
        {"prefab containing itself",
         R"({"objects": [{"prefab": "Loop"}]})",
         {{"Loop", R"({"prefab": "Loop", "name": "Loop"})"}},
         {"assets/prefabs/Loop.json: /prefab: prefab cycle: Loop -> Loop"}},
        {"override of a missing object",
         R"({"objects": [{"prefab": "Box", "overrides": {"Lid": {"active": false}}}]})",
         {{"Box", R"({"name": "Box"})"}},
         {std::string(kScene) + "/objects/0/overrides/Lid: no object \"Lid\" in prefab \"Box\""}},
        {"override field of the wrong type",
         R"({"objects": [{"prefab": "Box", "overrides": {"Lid/Hinge": {"components": [{"type": "Gadget", "speed": "fast"}]}}}]})",
         {{"Box", R"({"name": "Box", "children": [{"name": "Lid", "children": [{"name": "Hinge"}]}]})"}},
         {std::string(kScene) + "/objects/0/overrides/Lid~1Hinge/components/0/speed: expected float"}},
        {"components on a prefab instance",
         R"({"objects": [{"prefab": "Box", "components": []}]})",
         {{"Box", R"({"name": "Box"})"}},
         {std::string(kScene) + "/objects/0/components: unknown key \"components\" on a prefab instance"}},
        {"absolute reference in a prefab",
         R"({"objects": [{"prefab": "Box"}]})",
         {{"Box", R"({"name": "Box", "components": [{"type": "Gadget", "other": "/Box"}]})"}},
         {"assets/prefabs/Box.json: /components/0/other: absolute path \"/Box\" in a prefab"}},
        {"reference leaving the prefab",
         R"({"objects": [{"name": "Yard", "children": [{"prefab": "Box"}]}]})",
         {{"Box",
           R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Gadget", "other": "../.."}]}]})"}},
         {"assets/prefabs/Box.json: /children/0/components/0/other: path \"../..\" leaves the prefab"}},
        {"broken prefab file",
         R"({"objects": [{"prefab": "Box"}]})",
         {{"Box", "{\"name\": \"Box\"\n\"x\": 1}"}},
         {"assets/prefabs/Box.json: line 2, column 3: malformed JSON"}},
    };
}

// Every row must make Prepare return null and put each expected fragment into the error text. The
// checks are EXPECT, so one failing row does not hide the rest.
TEST(SceneFileErrors, EachMalformedInputIsReportedWithFileAndJsonPath) {
    RegisterIoTestTypes();
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, so a prefab written for one case cannot be found by another,
        // such as the row that needs "Ghost" to be missing.
        TempAssets assets;
        assets.Write("scenes/Case.json", c.scene);
        // The map key is the prefab's file name, which is also how the scene refers to it. The
        // "name" inside the JSON is a separate value.
        for (const auto& [name, text] : c.prefabs) assets.Write("prefabs/" + name + ".json", text);
        FileSceneSource source(assets.root);
        std::atomic<float> progress{0};
        std::string error;
        EXPECT_EQ(source.Prepare("Case", progress, error), nullptr);
        for (const std::string& fragment : c.expected) {
            EXPECT_NE(error.find(fragment), std::string::npos)
                << "expected: " << fragment << "\ngot: " << error;
        }
    }
}

// Loading must go on after an error. Here five mistakes sit in two objects and one child, and they
// include an unresolved reference, so references are still checked when other fields have already
// failed.
TEST(SceneFileErrors, EveryErrorOfAFileIsReportedNotOnlyTheFirst) {
    RegisterIoTestTypes();
    TempAssets assets;
    assets.Write("scenes/Case.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Gadget", "count": "x", "speed": [1], "other": "/Gone"}]},
        {"name": "B", "components": [{"type": "Gizmo"}], "children": [{"name": 5}]}
    ]})");
    FileSceneSource source(assets.root);
    std::atomic<float> progress{0};
    std::string error;
    ASSERT_EQ(source.Prepare("Case", progress, error), nullptr);
    // B's child is in the list although B itself has an unknown component: a bad component does
    // not stop the walk into the children.
    for (const char* path :
         {"/objects/0/components/0/count:", "/objects/0/components/0/speed:",
          "/objects/0/components/0/other:", "/objects/1/components/0/type:", "/objects/1/children/0/name:"}) {
        EXPECT_NE(error.find(path), std::string::npos) << path << "\n" << error;
    }
    // Five errors joined by line breaks give four breaks, with none at the end. The exact count
    // also catches a repeated or additional message, which the searches above would let through.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 4) << error;
}

// CheckScenes reads the whole folder instead of following one scene, and its return value is the
// number of errors. Three are planted: the speed in Crate, the component type in Unused and the
// layer in Two.
TEST(SceneCheck, ChecksEveryFileAndReportsASharedPrefabErrorOnce) {
    RegisterIoTestTypes();
    TempAssets assets;
    assets.Write("prefabs/Crate.json",
                 R"({"name": "Crate", "components": [{"type": "Gadget", "speed": "fast"}]})");
    // No scene uses this prefab, so loading the scenes would not bring its error to light.
    assets.Write("prefabs/Unused.json", R"({"name": "Unused", "components": [{"type": "Gizmo"}]})");
    // Crate is placed twice here and once more in Two, so its single mistake is met three times.
    assets.Write("scenes/One.json",
                 R"({"objects": [{"prefab": "Crate"}, {"prefab": "Crate", "name": "Crate 2"}]})");
    assets.Write("scenes/Two.json", R"({"objects": [{"prefab": "Crate"}, {"name": "X", "layer": -1}]})");
    assets.Write("scenes/Good.json", R"({"objects": [{"name": "Fine"}]})");
    // Not a .json file, so it must be neither parsed nor counted: the summary below still says 3
    // scenes.
    assets.Write("scenes/notes.txt", "not a scene");
    std::ostringstream out;
    EXPECT_EQ(CheckScenes(assets.root, out), 3);
    const std::string text = out.str();
    const std::string crate = "assets/prefabs/Crate.json: /components/0/speed: expected float";
    // Has to come before the comparison below: if the text were missing, find and rfind would both
    // return npos and compare equal.
    ASSERT_NE(text.find(crate), std::string::npos) << text;
    // The first and the last occurrence are at the same place, so the error is printed exactly
    // once.
    EXPECT_EQ(text.find(crate), text.rfind(crate)) << text;
    EXPECT_NE(text.find("assets/prefabs/Unused.json: /components/0/type: unknown component type"),
              std::string::npos);
    EXPECT_NE(text.find("assets/scenes/Two.json: /objects/1/layer:"), std::string::npos);
    EXPECT_NE(text.find("3 scenes, 2 prefabs, 3 errors"), std::string::npos) << text;

    // The fixtures the other tests load are clean, but for the settings files that are bad on
    // purpose (once they are declared; an undeclared one is never read by the game).
    std::ostringstream fixtures;
    // Three errors, one for each settings file nobody has declared yet. Their contents do not
    // matter at this point: Tuning counts here although it is valid.
    EXPECT_EQ(CheckScenes(FixtureAssets(), fixtures), 3) << fixtures.str();
    for (const char* name : {"Broken", "Partly", "Tuning"})
        EXPECT_NE(
            fixtures.str().find("settings/" + std::string(name) + ".json: the game reads no settings asset"),
            std::string::npos)
            << fixtures.str();
    // This has to follow the first check, because the declarations go into the rules reached
    // through Get() and would change its result. Once declared, the files are parsed and compared
    // with the fields of Tuning.
    for (const char* name : {"Tuning", "Partly", "Broken"})
        SceneCheckRules::Get().DeclareSettingsAsset<Tuning>(name);
    std::ostringstream declared;
    // The total is 3 again but made up differently: one error in Broken, two in Partly and none in
    // Tuning. The count alone could not tell the two runs apart, so the messages are checked as
    // well.
    EXPECT_EQ(CheckScenes(FixtureAssets(), declared), 3) << declared.str();
    for (const char* error : {"assets/settings/Broken.json: line 2, column 11: malformed JSON",
                              "assets/settings/Partly.json: /levels: expected int, got \"many\"",
                              "assets/settings/Partly.json: /bogus: unknown field \"bogus\" on Tuning"}) {
        EXPECT_NE(declared.str().find(error), std::string::npos) << error << "\n" << declared.str();
    }
}

}  // namespace
}  // namespace gw::test
