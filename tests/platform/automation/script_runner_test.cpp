/*
 * Drives automation scripts against a test scene and checks their exit codes, messages, frame
 * counts and effects. Run parses text, hands it to a new ScriptRunner whose step callback advances
 * the shared world, and copies the results into members. Evaluate parses one condition and asks a
 * runner for its value without running the script. World, Prefs and the command vocabulary outlive
 * a Run, so effects add up within a test while the frame count starts again. A run gives 0 on
 * success, 1 on failure and 2 when malformed or needing something unavailable.
 */
#include "platform/automation/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/object_path.h"
#include "platform/automation/probe.h"
#include "platform/automation/script.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

/// Scene "Yard":
/// /Rig (Probe)       at (10, 0, 0); target -> /Rig/Arm, anchor -> /Other, items -> [/Rig/Arm, null, /Keeper]
///   /Rig/Arm         local (0, 1, 2)
///     /Rig/Arm/Tip   (Probe) inactive
/// /Other (Probe)     inactive
/// /Turner            local Euler angles (-10, -90, 0)
/// /Keeper (Probe)    survives scene changes
/// Scene "Field": /Planted.
class Runner : public ::testing::Test {
protected:
    // The scene objects come into being inside LoadSceneNow, which is also when probe gets its
    // value. Probe is registered first, because parsing checks the names used in scripts against
    // the registry.
    void SetUp() override {
        Probe::Register();
        world.scenes->builders["Yard"] = [this] {
            GameObject* rig = GameObject::Create("Rig");
            rig->transform()->SetPosition({10, 0, 0});
            GameObject* arm = GameObject::Create("Arm", rig->transform());
            arm->transform()->SetLocalPosition({0, 1, 2});
            GameObject* tip = GameObject::Create("Tip", arm->transform());
            tip->AddComponent<Probe>();
            tip->SetActive(false);
            GameObject* other = GameObject::Create("Other");
            other->AddComponent<Probe>();
            other->SetActive(false);
            GameObject* turner = GameObject::Create("Turner");
            turner->transform()->SetLocalEulerAngles({-10, -90, 0});
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<Probe>();
            Object::DontDestroyOnLoad(keeper);
            // /Rig gets its Probe last, yet scripts reach it as @Probe#0 and /Other as @Probe#2,
            // so the index does not follow the order in which components are added.
            rig->AddComponent<Probe>();
            probe = rig->GetComponent<Probe>();
            probe->target = arm;
            probe->anchor = other->transform();
            probe->items = {arm, nullptr, keeper};
        };
        world.scenes->builders["Field"] = [] { GameObject::Create("Planted"); };
        ASSERT_TRUE(world.engine.LoadSceneNow("Yard"));
        Prefs::SetInt("coins", 250);
        Prefs::SetFloat("volume", 0.75f);
        Prefs::SetString("name", "Ann");
        Log::Info("probe-marker");
    }
    // Application and Clock are static, so a quit or a time set by one script would otherwise
    // carry over to the next test in the same process.
    void TearDown() override {
        Application::Reset();
        Clock::UseSystem();
    }

    /// Runs script text (names checked against the registry) and returns the exit code.
    int Run(const std::string& text) {
        Script script = Script::Parse(text, "test.script", &TypeRegistry::Get());
        std::ostringstream messages;
        // The runner is new for every call but steps the same world. framesRun therefore counts
        // from zero again, whereas probe->updates keeps growing over several calls in one test.
        ScriptRunner runner(
            world.engine, [this] { world.Step(); }, messages);
        int code = runner.Run(script);
        output = messages.str();
        last = runner.lastMessage();
        frames = runner.framesRun();
        return code;
    }

    /// Evaluates one condition written as in a script.
    ConditionResult Evaluate(const std::string& condition) {
        Script script = Script::Parse("expect " + condition, "test.script", &TypeRegistry::Get());
        if (!script.ok()) {
            // ASSERT macros return void and cannot be used in a function with a result, so the
            // failure is recorded by hand. Returning also keeps commands()[0] from being read
            // after a parse error.
            ADD_FAILURE() << condition << ": " << script.errors()[0].message;
            return {};
        }
        std::ostringstream messages;
        ScriptRunner runner(
            world.engine, [this] { world.Step(); }, messages);
        return runner.Evaluate(*script.commands()[0].condition);
    }

    TestWorld world;
    // Points at the Probe on /Rig and is set by the Yard builder. Loading Field removes /Rig, so
    // it must not be read after a script has left Yard.
    Probe* probe = nullptr;
    std::string output;
    std::string last;
    std::int64_t frames = 0;
};

// A lookup that finds nothing is an ordinary answer here: target == /Rig/Nope is just false, and
// an absent store key compares as 0 or as an empty string, depending on the literal.
TEST_F(Runner, ConditionsAgainstTheScene) {
    struct Case {
        std::string condition;
        bool holds;
    };
    // Angles compare modulo a full turn: /Turner's y of -90 equals both -90 and 270, and ordering
    // uses the 270 form, so y > 180 holds. Positions are in world space: /Rig/Arm has local (0, 1,
    // 2) under a parent at (10, 0, 0), which gives (10, 1, 2). Enums match by name or by number,
    // so gear equals both High and 1.
    const std::vector<Case> cases = {
        {"active /Rig", true},
        {"active /Rig/Arm/Tip", false},
        {"inactive /Rig/Arm/Tip", true},
        {"inactive /Other", true},
        {"not active /Other", true},
        {"not not inactive /Other", true},
        {"not inactive /Other", false},
        {"exists /Rig/Arm/Tip", true},
        {"exists /Keeper", true},
        {"exists /Rig/Nope", false},
        {"missing /Rig/Nope", true},
        {"missing @Probe#9", true},
        {"missing @Probe.items[1]", true},
        {"not missing @Probe#3", true},

        {"store coins == 250", true},
        {"store coins > 249.5", true},
        {"store coins < 250", false},
        {"store coins <= 250", true},
        {"store volume == 0.75", true},
        {"store volume != 0.75", false},
        {"store name == \"Ann\"", true},
        {"store name != \"ann\"", true},
        {"store name == \"An\"", false},
        {"store absent == 0", true},
        {"store absent == \"\"", true},
        {"store absent >= 1", false},

        {"scene == Yard", true},
        {"scene == \"Yard\"", true},
        {"scene != Yard", false},
        {"scene == Field", false},
        {"timescale == 1", true},
        {"timescale > 0.5", true},
        {"timescale < 1", false},

        {"field /Rig Probe.flag == true", true},
        {"field /Rig Probe.flag == 0", false},
        {"field /Rig Probe.count == 3", true},
        {"field /Rig Probe.count >= 4", false},
        {"field /Rig Probe.speed == 2.50001", true},
        {"field /Rig Probe.speed == 2.51", false},
        {"field /Rig Probe.label == \"say \\\"hi\\\" \\\\ bye\"", true},
        {"field /Rig Probe.label != \"say hi bye\"", true},
        {"field /Rig Probe.offset.x == 1", true},
        {"field /Rig Probe.offset.y == -2", true},
        {"field /Rig Probe.offset.z > 3", true},
        {"field /Rig Probe.tint.b == 0.75", true},
        {"field /Rig Probe.tint.a == 1", true},
        {"field /Rig Probe.gear == High", true},
        {"field /Rig Probe.gear == 1", true},
        {"field /Rig Probe.gear == Low", false},
        {"field /Rig Probe.gear != Reverse", true},
        {"field /Rig Probe.target == /Rig/Arm", true},
        {"field /Rig Probe.target != null", true},
        {"field /Rig Probe.target == /Rig", false},
        {"field /Rig Probe.target == /Rig/Nope", false},
        {"field /Rig Probe.anchor == /Other", true},
        {"field /Rig Probe.anchor == @Probe#2", true},
        {"field /Rig Probe.items[1] == null", true},
        {"field /Rig Probe.items[2] == /Keeper", true},
        {"field /Rig Probe.levels[1] == 20", true},
        {"field @Probe#1 Probe.target == null", true},

        {"angle /Turner y == 270", true},
        {"angle /Turner y == -90", true},
        {"angle /Turner y > 180", true},
        {"angle /Turner x == 350", true},
        {"angle /Turner x == -10", true},
        {"angle /Turner z == 0", true},
        {"angle /Turner z == 360", true},
        {"position /Rig/Arm x == 10", true},
        {"position /Rig/Arm y == 1", true},
        {"position /Rig/Arm z == 2", true},
        {"position /Rig/Arm y > 1.5", false},

        {"log contains \"probe-marker\"", true},
        {"log contains \"never logged\"", false},
        {"not log contains \"never logged\"", true},
    };
    for (const Case& c : cases) {
        ConditionResult result = Evaluate(c.condition);
        EXPECT_EQ(result.status, ScriptStatus::Ok) << c.condition << ": " << result.seen;
        EXPECT_EQ(result.holds, c.holds) << c.condition << " (seen: " << result.seen << ")";
    }
}

// Separates a condition that is false from one with no answer. Wrong paths, types or indexes give
// Failed, conditions that are not supported yet give Unavailable, and `not` inverts neither
// status.
TEST_F(Runner, ConditionsThatCannotBeEvaluatedSayWhy) {
    struct Case {
        std::string condition;
        ScriptStatus status;
        std::string seen;  // a part of it
    };
    // @Probe#9 reports 4 objects, so inactive ones are counted too: /Rig, /Rig/Arm/Tip, /Other and
    // /Keeper.
    const std::vector<Case> cases = {
        {"active /Rig/Nope", ScriptStatus::Failed, "no object at /Rig/Nope"},
        {"not active /Rig/Nope", ScriptStatus::Failed, "no object at /Rig/Nope"},  // `not` does not rescue it
        {"position @Probe#9 x == 0", ScriptStatus::Failed, "only 4 object(s) carry a Probe"},
        {"field /Rig/Arm Probe.count == 3", ScriptStatus::Failed, "/Rig/Arm has no Probe"},
        {"field /Rig Probe.offset == 1", ScriptStatus::Failed, "compare a component (.x, .y, .z)"},
        {"field /Rig Probe.tint == 1", ScriptStatus::Failed, "compare a channel"},
        {"field /Rig Probe.levels == 1", ScriptStatus::Failed, "compare an element"},
        {"field /Rig Probe.levels[5] == 1", ScriptStatus::Failed, "has 2 element(s), no [5]"},
        {"field /Rig Probe.offset.w == 1", ScriptStatus::Failed, "no component \"w\""},
        {"field /Rig Probe.gear == Neutral", ScriptStatus::Failed, "nor one of Low, High, Reverse"},
        {"field /Rig Probe.count == \"3\"", ScriptStatus::Failed, "is not a number"},
        {"field /Rig Probe.target < /Rig", ScriptStatus::Failed, "compare it with == or !="},
        {"store name == 1", ScriptStatus::Failed, "holds the string \"Ann\", not a number"},
        {"store coins == \"250\"", ScriptStatus::Failed, "holds the number 250, not a string"},
        {"text /Rig == \"x\"", ScriptStatus::Unavailable, "text is not available yet"},
        {"not interactable /Rig", ScriptStatus::Unavailable, "interactable is not available yet"},
    };
    for (const Case& c : cases) {
        ConditionResult result = Evaluate(c.condition);
        EXPECT_EQ(result.status, c.status) << c.condition;
        EXPECT_NE(result.seen.find(c.seen), std::string::npos) << c.condition << "\n  seen: " << result.seen;
    }
}

TEST_F(Runner, FailedExpectStopsTheScriptAndSaysWhatWasSeen) {
    EXPECT_EQ(Run("frames 2\n\nexpect field /Rig Probe.count == 4\nstore-set after int 1\n"), 1);
    EXPECT_EQ(last, "script:3: expected field /Rig Probe.count == 4, got 3");
    EXPECT_FALSE(Prefs::HasKey("after"));
    EXPECT_EQ(frames, 2);

    EXPECT_EQ(Run("expect scene == MainMenu"), 1);
    EXPECT_EQ(last, "script:1: expected scene == MainMenu, got \"Yard\"");
    EXPECT_EQ(Run("expect not active /Rig"), 1);
    EXPECT_EQ(last, "script:1: expected not active /Rig, got active");
    EXPECT_EQ(Run("expect active /Nope"), 1);
    EXPECT_EQ(last, "script:1: expected active /Nope: no object at /Nope");

    // The world is shared with the calls above: 2 frames from the first Run, none from the failed
    // one-line scripts and 1 here make updates 3, while the summary counts only this script's
    // single frame.
    EXPECT_EQ(Run("expect exists /Rig\nframes 1\nexpect field /Rig Probe.updates == 3\n"), 0);
    EXPECT_NE(output.find("script: passed (3 commands, 1 frames)"), std::string::npos) << output;
}

TEST_F(Runner, FramesAndWaitRunWholeFramesOfRealTime) {
    EXPECT_EQ(Run("frames 3\nwait 1.5\nwait 0\nframes 0\nwait 0.01"), 0);
    // A frame lasts 1/60 s here, so wait 1.5 is 90 frames. A wait shorter than a frame still takes
    // a whole one, and zero takes none: 3 + 90 + 0 + 0 + 1 = 94.
    EXPECT_EQ(frames, 3 + 90 + 1);
    EXPECT_EQ(probe->updates, 94);
}

TEST_F(Runner, WaitUntilPollsBeforeEveryFrameAndTimesOutWithWhatItSaw) {
    EXPECT_EQ(Run("wait-until exists /Rig"), 0);
    EXPECT_EQ(frames, 0);  // already true: no frame
    EXPECT_EQ(Run("wait-until field /Rig Probe.updates >= 10"), 0);
    EXPECT_EQ(frames, 10);

    EXPECT_EQ(Run("# waiting\nwait-until field /Rig Probe.count >= 100 timeout 0.5\nframes 1"), 1);
    EXPECT_EQ(last, "script:2: timed out after 0.5 s waiting for field /Rig Probe.count >= 100, got 3");
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Run("wait-until not exists /Rig timeout 0.1"), 1);
    EXPECT_EQ(last, "script:1: timed out after 0.1 s waiting for not exists /Rig, got it exists (/Rig)");

    // A condition that cannot be evaluated yet (no such object) is waited on like a false one.
    EXPECT_EQ(
        Run("call /Rig Probe.Travel Field\nwait-until active /Planted timeout 1\nexpect scene == Field\n"
            "expect missing /Rig\nexpect exists /Keeper"),
        0)
        << last;
    // Travel does not change the scene at once: the first check finds no /Planted, one frame
    // carries the change out, and the second check succeeds.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Run("wait-until active /Nowhere timeout 0.05"), 1);
    EXPECT_EQ(last, "script:1: timed out after 0.05 s waiting for active /Nowhere: no object at /Nowhere");
}

// These lines parse correctly, so the script starts and stops only on reaching them. The exit code
// is the one for malformed scripts, but the frame before has already run.
TEST_F(Runner, CommandsThatNeedLaterLayersExitTwoWhenRun) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click /Rig", "script:2: click is not available yet"},
        {"axis /Rig 1 0", "script:2: axis is not available yet"},
        {"drive /Rig to 1 2", "script:2: drive is not available yet"},
        {"screenshot shot.png", "script:2: screenshot is not available yet"},
        {"expect text /Rig == \"x\"", "script:2: text is not available yet"},
        {"wait-until interactable /Rig", "script:2: interactable is not available yet"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_EQ(Run("frames 1\n" + line + "\nframes 5"), ScriptRunner::kExitMalformed) << line;
        EXPECT_EQ(last, message);
        EXPECT_EQ(frames, 1) << line;
    }
}

TEST_F(Runner, MalformedScriptRunsNothing) {
    EXPECT_EQ(Run("store-set early int 1\nframes 2\nbogus\nwait x\n"), 2);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(Prefs::HasKey("early"));
    EXPECT_NE(
        output.find("script:3: unknown command \"bogus\"\nscript:4: wait: the time \"x\" is not a number\n"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("test.script: 2 errors; nothing was run"), std::string::npos) << output;
}

TEST_F(Runner, StoreTeleportCallClockAndLoad) {
    ASSERT_EQ(
        Run("store-clear\nstore-set a int -7\nstore-set b float 0.5\nstore-set c string \"x \\\"y\\\"\"\n"
            "store-set d string bare\nexpect store a == -7\nexpect store coins == 0"),
        0)
        << last;
    EXPECT_EQ(Prefs::Store().TypeOf("a"), SettingsStore::ValueType::Int);
    EXPECT_EQ(Prefs::GetFloat("b"), 0.5f);
    EXPECT_EQ(Prefs::GetString("c"), "x \"y\"");
    EXPECT_EQ(Prefs::GetString("d"), "bare");
    EXPECT_FALSE(Prefs::HasKey("coins"));

    ASSERT_EQ(Run("teleport /Rig/Arm 1 2 3\nexpect position /Rig/Arm x == 1"), 0) << last;
    // teleport takes a world position. With the parent at x = 10, world x = 1 leaves the arm at
    // local x = 1 - 10 = -9.
    EXPECT_FLOAT_EQ(world.engine.FindByPath("/Rig/Arm")->transform()->localPosition().x, -9.0f);

    // @Probe without an index means the same object as @Probe#0, here /Rig. count starts at 3,
    // Bump adds 1 and Add adds 5, which gives 9.
    ASSERT_EQ(Run("call /Rig Probe.Bump\ncall @Probe#0 Probe.Add 5\ncall @Probe Probe.Rename \"new name\""),
              0)
        << last;
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->label, "new name");
    EXPECT_EQ(Run("call /Rig/Arm Probe.Bump"), 1);
    EXPECT_EQ(last, "script:1: call: /Rig/Arm has no Probe");
    EXPECT_EQ(Run("call /Rig Probe.Add \"many\""), 1);
    EXPECT_EQ(last, "script:1: call: Probe.Add does not take the argument \"many\"");

    Clock::Set(DateTime::Parse("2024-02-28 23:30:00"));
    ASSERT_EQ(Run("clock-advance 3600"), 0);
    EXPECT_EQ(Clock::Now().ToString(), "2024-02-29 00:30:00");

    ASSERT_EQ(Run("load Field\nexpect scene == Field\nexpect exists /Planted\nexpect exists /Keeper\n"
                  "expect missing /Rig"),
              0)
        << last;
    EXPECT_EQ(Run("load Nowhere"), 1);
    EXPECT_EQ(last, "script:1: load: there is no scene \"Nowhere\"");
}

TEST_F(Runner, KeysAndPointerReachInputFrameByFrame) {
    ASSERT_EQ(Run("key Escape"), 0);
    ASSERT_EQ(probe->escapeDown.size(), 1u);
    const std::int64_t f = probe->escapeDown[0];  // down this frame, up the next
    EXPECT_EQ(probe->escapeHeld, (std::vector<std::int64_t>{f}));
    EXPECT_EQ(probe->escapeUp, (std::vector<std::int64_t>{f + 1}));
    // Key names ignore case. key-down takes frame f + 2, frames 2 covers f + 3 and f + 4, and
    // key-up takes f + 5, so the key is held for three frames and reports down only in the first.
    ASSERT_EQ(Run("key-down escape\nframes 2\nkey-up escape"), 0);
    EXPECT_EQ(probe->escapeDown, (std::vector<std::int64_t>{f, f + 2}));
    EXPECT_EQ(probe->escapeHeld, (std::vector<std::int64_t>{f, f + 2, f + 3, f + 4}));
    EXPECT_EQ(probe->escapeUp, (std::vector<std::int64_t>{f + 1, f + 5}));

    // Scripts give pixels from the top left of the 1280x720 screen; Input counts from the bottom.
    ASSERT_EQ(Run("tap 100 20"), 0);
    ASSERT_EQ(probe->pointerDown.size(), 1u);
    EXPECT_EQ(probe->pointerDown[0], Vector2(100, 700));
    EXPECT_EQ(probe->pointerUp.size(), 1u);
    EXPECT_EQ(frames, 2);

    probe->pointerHeld.clear();
    ASSERT_EQ(Run("drag 0 0 100 200 0.1"), 0);  // 6 frames of movement
    // 0.1 s is 6 frames of movement, with a press frame before and a release frame after: 1 + 6 +
    // 1 = 8. The pointer is held in the first 7, so index 3 is halfway, at (50, 100) from the top
    // left or (50, 620) from the bottom.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(probe->pointerDown.back(), Vector2(0, 720));
    ASSERT_EQ(probe->pointerHeld.size(), 7u);
    EXPECT_EQ(probe->pointerHeld[3], Vector2(50, 620));
    EXPECT_EQ(probe->pointerHeld.back(), Vector2(100, 520));
    EXPECT_EQ(probe->pointerUp.back(), Vector2(100, 520));
}

TEST_F(Runner, QuittingGameEndsTheScriptWithAFailure) {
    EXPECT_EQ(Run("call /Rig Probe.Quit\nexpect exists /Rig\nframes 1\nexpect exists /Rig"), 1);
    EXPECT_EQ(last, "script:3: the game quit during frames, before the script ended");
    EXPECT_EQ(frames, 0);
}

TEST_F(Runner, IncludedLinesRunInPlaceAndAFailureNamesTheirFileAndLine) {
    TempFolder folder("include");
    std::filesystem::create_directories(folder.Path() / "play");
    WriteBytes(folder.Path() / "walk.script", "frames 1\ninclude play/part.play\nstore-set after int 1\n");
    WriteBytes(folder.Path() / "play" / "part.play", "frames 2\nexpect field /Rig Probe.updates == 9\n");
    std::ostringstream messages;
    ScriptRunner runner(
        world.engine, [this] { world.Step(); }, messages);
    EXPECT_EQ(runner.Run(Script::Load(folder.Path() / "walk.script", &TypeRegistry::Get())), 1);
    // updates is 1 from walk.script plus 2 from the included file. The message gives the include
    // line first and then the place inside the included file. The failure also ends the outer
    // script.
    EXPECT_EQ(runner.lastMessage(),
              "script:2: in play/part.play:2: expected field /Rig Probe.updates == 9, got 3");
    EXPECT_EQ(runner.framesRun(), 3);
    EXPECT_FALSE(Prefs::HasKey("after"));
}

TEST_F(Runner, LaterLayersReplaceACommandThroughRegisterCommand) {
    // A copy, since registering below replaces the entry it came from. Its parse function is
    // reused, so the syntax of click stays the same and only the action changes.
    const ScriptCommandHandler saved = *ScriptVocabulary::Get().FindCommand("click");
    std::vector<std::string> clicked;
    ScriptRunner::RegisterCommand(
        "click", {"click PATH", saved.parse, [&clicked](ScriptRunner& runner, const ScriptCommand& command) {
                      std::string error;
                      GameObject* target = runner.Resolve(command.args[0], error);
                      if (!target) return ScriptOutcome::Fail("click: " + error);
                      clicked.push_back(target->Path());
                      return runner.RunFrames(2) ? ScriptOutcome::Ok() : ScriptOutcome::Fail("quit");
                  }});
    EXPECT_EQ(Run("click @Probe.target\nclick /Nope"), 1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"/Rig/Arm"}));
    EXPECT_EQ(last, "script:2: click: no object at /Nope");
    EXPECT_EQ(frames, 2);
    // The vocabulary is shared and the replacement holds a reference to the local clicked, so it
    // has to be removed before this test ends. The checks above are EXPECTs, which let control
    // reach this line even when they fail.
    ScriptRunner::RegisterCommand("click", saved);
    EXPECT_EQ(Run("click /Rig"), 2);
}

}  // namespace
}  // namespace gw::test
