/*
 * Checks object paths, the text that names a scene object either by its place in the hierarchy
 * (/A/B) or by component type (@Type#N.field[K]), in two stages. ObjectPath::Parse is tested on
 * its own for syntax, with no scene. ObjectPath::Find then runs against a small fixed hierarchy of
 * Probe components, through a helper that turns a hit or a failure into one string, so both
 * outcomes are compared the same way. The expected numbers rest on the order in which the fixture
 * creates its objects.
 */
#include "platform/automation/object_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/probe.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

TEST(ObjectPathParse, Forms) {
    // The defaults are what a valid path reports for parts it leaves out: index 0, and element -1,
    // which cannot be confused with the subscript [0].
    struct Case {
        std::string text;
        bool valid;
        std::string type = "";
        int index = 0;
        std::string field = "";
        int element = -1;
    };
    const std::vector<Case> cases = {
        {"/Canvas/PauseScreen", true, "", 0, "", -1},
        {"@GameplayScreensHandler", true, "GameplayScreensHandler", 0, "", -1},
        {"@Probe#12", true, "Probe", 12, "", -1},
        {"@Probe.target", true, "Probe", 0, "target", -1},
        {"@ModeSelectionScript.modesButton[1]", true, "ModeSelectionScript", 0, "modesButton", 1},
        {"@Probe#3.items[0]", true, "Probe", 3, "items", 0},
        {"", false},
        {"/", false},
        {"Canvas", false},
        {"/A//B", false},
        {"@", false},
        {"@#1", false},
        {"@Probe#", false},
        {"@Probe#-1", false},
        {"@Probe.", false},
        {"@Probe.items[]", false},
        {"@Probe.items[1", false},
        {"@Probe.items[1].x", false},
        {"@Probe.a.b", false},
        {"@Pro-be", false},
    };
    for (const Case& c : cases) {
        ObjectPath path;
        std::string error;
        ASSERT_EQ(ObjectPath::Parse(c.text, path, error), c.valid) << c.text << ": " << error;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << c.text;
            // Rejected rows stop here: their other columns are only defaults, and front() below
            // must not be called on the empty text.
            continue;
        }
        EXPECT_EQ(path.byType(), c.text.front() == '@');
        EXPECT_EQ(path.typeName(), c.type);
        EXPECT_EQ(path.index(), c.index);
        EXPECT_EQ(path.field(), c.field);
        EXPECT_EQ(path.element(), c.element);
    }
}

/// /First (Probe)            target -> /Second/Leaf, items -> [/Second, null, /Kept]
///   /First/Inner (Probe)    inactive; anchor -> /Second (through its Transform)
/// /Second                   inactive
///   /Second/Leaf (Probe)
/// /Kept (Probe)             survives scene changes
class ObjectPathResolve : public ::testing::Test {
protected:
    // Creation order decides the numbering: First's Probe is #0, Inner's #1, Leaf's #2 and Kept's
    // #3. A new object or Probe here shifts the numbers in the tests.
    void SetUp() override {
        Probe::Register();
        GameObject* first = GameObject::Create("First");
        inner = GameObject::Create("Inner", first->transform());
        second = GameObject::Create("Second");
        leaf = GameObject::Create("Leaf", second->transform());
        kept = GameObject::Create("Kept");
        Object::DontDestroyOnLoad(kept);
        p0 = first->AddComponent<Probe>();
        Probe* p1 = inner->AddComponent<Probe>();
        leaf->AddComponent<Probe>();
        kept->AddComponent<Probe>();
        p0->target = leaf;
        // The null in the middle lets the tests tell an empty element, items[1], from one past the
        // end, items[3].
        p0->items = {second, nullptr, kept};
        p1->anchor = second->transform();
        // Inner is switched off itself, while Leaf is only under a switched-off parent, so both
        // kinds of inactive object are covered.
        inner->SetActive(false);
        second->SetActive(false);
    }

    // Returns the found object's full path, or the error behind an "error: " prefix. Paths start
    // with /, so the two cannot be mixed up.
    std::string Resolve(const std::string& text) {
        std::string error;
        GameObject* found = ObjectPath::Find(world.engine, text, error);
        return found ? found->Path() : "error: " + error;
    }

    // As a member it is built before SetUp runs, so the world exists when the objects are created.
    TestWorld world;
    GameObject* inner = nullptr;
    GameObject* second = nullptr;
    GameObject* leaf = nullptr;
    GameObject* kept = nullptr;
    Probe* p0 = nullptr;
};

TEST_F(ObjectPathResolve, PathsAndTypesDepthFirstInactiveAndSurvivingIncluded) {
    EXPECT_EQ(Resolve("/First/Inner"), "/First/Inner");
    EXPECT_EQ(Resolve("/Second/Leaf"), "/Second/Leaf");
    EXPECT_EQ(Resolve("/Kept"), "/Kept");
    EXPECT_EQ(Resolve("/First/Nope"), "error: no object at /First/Nope");

    // Depth-first in scene order, the surviving objects last.
    EXPECT_EQ(Resolve("@Probe"), "/First");
    EXPECT_EQ(Resolve("@Probe#1"), "/First/Inner");
    EXPECT_EQ(Resolve("@Probe#2"), "/Second/Leaf");
    EXPECT_EQ(Resolve("@Probe#3"), "/Kept");
    // Numbers count from 0, so four Probes make #3 the last valid one.
    EXPECT_EQ(Resolve("@Probe#4"), "error: @Probe#4: only 4 object(s) carry a Probe");
    // Derived types count: every object carries a Transform, and Probe is a Behaviour.
    EXPECT_EQ(Resolve("@Behaviour#2"), "/Second/Leaf");
    // Objects without a Probe count here too: First is 0, Inner 1, Second 2.
    EXPECT_EQ(Resolve("@Transform#2"), "/Second");
    EXPECT_NE(Resolve("@Nobody").find("no component type \"Nobody\""), std::string::npos);
}

TEST_F(ObjectPathResolve, RefFieldsAndArrayElements) {
    EXPECT_EQ(Resolve("@Probe.target"), "/Second/Leaf");
    EXPECT_EQ(Resolve("@Probe#0.items[0]"), "/Second");
    EXPECT_EQ(Resolve("@Probe.items[2]"), "/Kept");
    EXPECT_EQ(Resolve("@Probe#1.anchor"), "/Second");  // a ref to a component names its object

    struct Failure {
        std::string path;
        std::string message;
    };
    // Rows without a number read First's Probe. #1 is Inner's, whose target was left unset.
    const std::vector<Failure> failures = {
        {"@Probe.items[1]", "/First Probe.items[1] is null"},
        {"@Probe.items[3]", "has 3 element(s), no [3]"},
        {"@Probe.items", "is an array; name an element"},
        {"@Probe.target[0]", "is not an array"},
        {"@Probe.count", "/First Probe.count is not a ref"},
        {"@Probe#1.target", "/First/Inner Probe.target is null"},
        {"@Probe.nothing", "Probe has no field \"nothing\""},
    };
    for (const Failure& f : failures) {
        std::string got = Resolve(f.path);
        EXPECT_NE(got.find(f.message), std::string::npos) << f.path << " gave " << got;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // the prefix and rules out a found object.
        EXPECT_EQ(got.rfind("error: ", 0), 0u) << f.path;
    }

    // A destroyed target reads as null at once.
    Object::DestroyImmediate(leaf);
    EXPECT_NE(Resolve("@Probe.target").find("is null"), std::string::npos);
    // Leaf's Probe no longer counts, so Kept's moves up from #3 to #2.
    EXPECT_EQ(Resolve("@Probe#2"), "/Kept");
}

}  // namespace
}  // namespace gw::test
