/*
 * Checks how script text becomes commands and errors, and how the comparison helpers judge values;
 * no script is run here. Text goes through Tokenize or Parse, which collects errors in the Script
 * next to the commands that were good, so one call can report many bad lines. Load does the same
 * from a file and puts the lines of included files in the include's place, and Format turns a
 * line, an include trail and a message into the printed form. Most tests are tables of a line and
 * the error it must give, with parts of messages matched where the full wording does not matter.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/automation/probe.h"
#include "platform/automation/script.h"
#include "platform/automation/script_compare.h"
#include "platform/reflect/type_registry.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

// Flattens tokens to strings so that a whole line can be compared at once. The "q:" prefix keeps
// the quoted flag visible: a bare word abc gives "abc" and a quoted one gives "q:abc", which would
// otherwise look the same.
std::vector<std::string> Texts(const std::vector<ScriptToken>& tokens) {
    std::vector<std::string> out;
    for (const ScriptToken& t : tokens) out.push_back((t.quoted ? "q:" : "") + t.text);
    return out;
}

// The same vector is passed to Tokenize each time and compared in full, so each call has to
// replace the tokens of the call before rather than add to them.
TEST(ScriptTokenize, WordsStringsEscapesAndComments) {
    std::vector<ScriptToken> tokens;
    std::string error;
    ASSERT_TRUE(Script::Tokenize("  expect\tfield @Probe#2 Probe.label == \"a \\\"b\\\" \\\\ c\"  # note",
                                 tokens, error));
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"expect", "field", "@Probe#2", "Probe.label",
                                                       "==", "q:a \"b\" \\ c"}));
    // A # inside a word or a string is text; at the start of a word it starts a comment.
    ASSERT_TRUE(Script::Tokenize("log a#b \"#c\" #d e", tokens, error));
    // The comment starts at #d and swallows the e after it, so three tokens remain.
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"log", "a#b", "q:#c"}));
    // An empty string in quotes is still an argument and must not vanish, and a carriage return
    // counts as blank, so a line ending in CR LF gives no extra token.
    ASSERT_TRUE(Script::Tokenize("log \"\"\r", tokens, error));
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"log", "q:"}));
}

TEST(ScriptParse, EveryMalformedLineIsReportedWithItsLineNumber) {
    Probe::Register();
    struct Case {
        std::string line;
        std::string message;  // a part of the error
    };
    // Each entry must give exactly one error, even where a line could be faulted twice. The
    // message is a fragment, so the wording around it may change without breaking the test, but
    // text that a script writer relies on, such as the usage hint, is spelled out.
    const std::vector<Case> cases = {
        {"clik /A", "unknown command \"clik\""},
        {"\"frames\" 1", "unknown command"},
        {"frames", "frames takes 1 argument, got 0 (usage: frames N)"},
        {"frames 1.5", "not a frame count"},
        {"frames -1", "not a frame count"},
        {"wait abc", "\"abc\" is not a number"},
        {"wait nan", "is not a number"},
        {"wait \"1\"", "is not a number"},
        {"wait -1", "cannot be negative"},
        {"store-clear now", "store-clear takes 0 arguments"},
        {"store-set k int 1.5", "not a whole number"},
        {"store-set k int 3000000000", "not a whole number"},
        {"store-set k double 1", "int, float or string"},
        {"store-set k float x", "\"x\" is not a number"},
        {"expect", "a condition is missing"},
        {"expect not not", "\"not\" needs a condition"},
        {"expect actve /A", "unknown condition \"actve\""},
        {"expect active /A /B", "active takes 1 argument, got 2"},
        {"expect store k => 1", "\"=>\" is not a comparison"},
        {"expect store k == abc", "write strings in double quotes"},
        {"expect scene < Splash", "scene compares with == or !="},
        {"expect timescale == fast", "is not a number"},
        {"expect angle /A w == 1", "not an axis"},
        {"expect position /A x == y", "is not a number"},
        {"expect active A", "starts with / or @"},
        {"expect active /A/", "is not an object path"},
        {"expect active @Probe#x", "a number must follow #"},
        {"expect active @Probe.items[1", "[K]"},
        {"expect active @Probe.items[1]x", "unexpected \"x\""},
        {"expect field /A Probe == 1", "is not TYPE.FIELD"},
        {"expect field /A Probe.levels[x] == 1", "[K]"},
        {"expect field /A Probe.offset. == 1", "a name must follow each dot"},
        {"expect log has \"x\"", "log contains"},
        {"expect text /A is \"x\"", "text compares with ==, != or contains"},
        {"wait-until active /A timeout", "timeout needs a number"},
        {"wait-until active /A timeout -2", "the timeout cannot be negative"},
        {"wait-until active /A timeout 1e300", "the timeout 1e300 s is too long"},
        {"wait 1e300", "the time 1e300 s is too long (at most 1000000 s)"},
        {"wait 1000000.5", "too long"},
        {"frames 100000000000", "too many"},
        {"drive /Digger to 1 2 timeout 1e9", "the timeout 1e9 s is too long"},
        {"expect-quit soon", "expected expect-quit [within SECONDS]"},
        {"expect-quit within", "expected expect-quit [within SECONDS]"},
        {"expect-quit within -1", "cannot be negative"},
        {"expect-quit within 1e300", "too long"},
        {"tap 1", "tap takes 2 arguments"},
        {"tap 1 y", "\"y\" is not a number"},
        {"drag 0 0 1 1", "drag takes 5 arguments"},
        {"drag 0 0 1 1 -1", "cannot be negative"},
        {"teleport /A 1 2", "teleport takes 4 arguments"},
        {"teleport A 1 2 3", "starts with / or @"},
        {"call /A Probe", "is not TYPE.METHOD"},
        {"call /A", "call takes 2 to 3 arguments"},
        {"key", "key takes 1 argument"},
        {"click", "click takes 1 argument"},
        {"axis /Stick 1", "axis takes 3 arguments"},
        {"drive /Digger towards 1 2", "drive: expected"},
        {"drive /Digger to 1 2 within", "drive: expected"},
        {"drive /Digger to 1 2 within 3 within 4", "drive: expected"},
        {"log \"unterminated", "unterminated string"},
        {"log \"bad \\n escape\"", "unknown escape \\n"},
        {"log a\"b\"", "a quote inside the word"},
        {"log \"a\"b", "followed by a blank"},
    };
    // Each bad line sits between good ones, so the line numbers must be counted right.
    std::string text = "# malformed lines\n";
    for (const Case& c : cases) text += c.line + "\nframes 1\n";
    Script script = Script::Parse(text, "bad.script");
    // The two counts together show that a bad line gives one error and no command, while the good
    // line after it is still parsed. That includes the malformed expect-quit lines: they must not
    // end the script, or the frames line behind them would be refused as well.
    ASSERT_EQ(script.errors().size(), cases.size());
    EXPECT_EQ(script.commands().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ScriptError& error = script.errors()[i];
        // Comparing by index also fixes the order: errors come in the order of the lines in the
        // text.
        EXPECT_EQ(error.line, static_cast<int>(2 + 2 * i)) << cases[i].line;
        EXPECT_NE(error.message.find(cases[i].message), std::string::npos)
            << cases[i].line << "\n  gave: " << error.message;
    }
    // With no include trail, Format gives only the line number and the message.
    EXPECT_EQ(Script::Format(7, "boom"), "script:7: boom");
}

TEST(ScriptParse, EveryCommandAndConditionHasAValidForm) {
    const std::string text = R"(
store-clear
store-set coins int 250
store-set volume float 0.5
store-set name string "Ann Lee"
store-set mode string bare
load MainMenu
frames 0
wait 1.5
wait-until scene == MainMenu
wait-until not active /A timeout 2.5
click /Canvas/Start
key escape
key-down "left shift"
key-up "left shift"
axis @OnScreenJoystick 0.5 -1
drive @CarController to 10 -20.5 within 3 timeout 60
drive /Digger to 1 2 timeout 5
drag 10 20 300 400 0.5
tap 640 360
teleport /A 1 2 3
call /A Probe.Bump
call @Probe#1 Probe.Add 5
call /A Probe.Rename "x y"
clock-advance 86400
screenshot out.png
log hello "world" 3
expect active /A
expect inactive @Probe#2.items[0]
expect exists /A/B
expect missing /Gone
expect text /Canvas/Title == "Hello"
expect text /Canvas/Title contains "ell"
expect store coins >= 250
expect store name != ""
expect scene != Splash
expect timescale < 1
expect field /A Probe.offset.x <= -1e-3
expect field /A Probe.gear == High
expect field /A Probe.target == null
expect angle /A y > 359.5
expect position /A z == 0
expect interactable /Canvas/Start
expect log contains "scene: MainMenu"
expect not not timescale == true
)";
    // No registry is passed, so names such as CarController or Probe.Rename only have to be well
    // formed.
    Script script = Script::Parse(text, "good.script");
    // Reports each error before the count is asserted; otherwise a failed count would stop the
    // test without saying which line was refused.
    for (const ScriptError& e : script.errors()) ADD_FAILURE() << Script::Format(e.line, e.message);
    ASSERT_EQ(script.commands().size(), 44u);

    // Index 9 is "wait-until not active /A timeout 2.5". The not becomes a flag on the condition,
    // whose name is plain "active"; source keeps the not but leaves out the timeout, which goes to
    // the command's numbers instead.
    const ScriptCommand& waitUntil = script.commands()[9];
    ASSERT_TRUE(waitUntil.condition);
    EXPECT_TRUE(waitUntil.condition->negated);
    EXPECT_EQ(waitUntil.condition->name, "active");
    EXPECT_EQ(waitUntil.condition->source, "not active /A");
    EXPECT_DOUBLE_EQ(waitUntil.numbers.at(0), 2.5);
    EXPECT_DOUBLE_EQ(script.commands()[8].numbers.at(0), 30.0);  // the default timeout

    // Two nots cancel out in the flag, while source still shows the condition as it was written.
    const ScriptCommand& doubleNot = script.commands().back();
    EXPECT_FALSE(doubleNot.condition->negated);
    EXPECT_EQ(doubleNot.condition->source, "not not timescale == true");
    // The argument text leaves out the command's name and keeps the quotes around the quoted word
    // only.
    EXPECT_EQ(script.commands()[25].ArgumentText(), "hello \"world\" 3");
    EXPECT_EQ(script.commands()[25].line, 27);
}

// A comment or blank line may follow expect-quit but a command may not. The error stands on the
// line of the refused command, 4, and its message names the line that ended the script, 2.
TEST(ScriptParse, NothingFollowsExpectQuit) {
    Script script =
        Script::Parse("frames 1\nexpect-quit within 2\n# a comment is fine\nframes 1\n", "quit.script");
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].line, 4);
    EXPECT_EQ(script.errors()[0].message, "nothing can follow line 2: the script ends there");
    Script ok = Script::Parse("expect-quit\n\n", "quit.script");
    EXPECT_TRUE(ok.ok());
    ASSERT_EQ(ok.commands().size(), 1u);
    EXPECT_DOUBLE_EQ(ok.commands()[0].numbers.at(0), 5.0);  // the default time
}

// Each line is parsed twice: with the registry, where unknown types, fields and methods, wrong
// kinds of field and wrong argument counts are errors, and without it, where the same line must
// pass. So a case belongs here only if its syntax is valid; malformed lines go in the table of
// malformed lines above.
TEST(ScriptParse, NamesAreCheckedAgainstTheRegistryWhenGiven) {
    Probe::Register();
    const TypeRegistry& types = TypeRegistry::Get();
    struct Case {
        std::string line;
        std::string message;  // empty: valid
    };
    // A reference may name a field after the type, which must then be a single ref: Probe.count is
    // refused because it is an int, Probe.items because an array needs an element such as [2], and
    // Probe.target[0] because it has no elements.
    const std::vector<Case> cases = {
        {"expect exists @Probe.items[2]", ""},
        {"expect exists @Probe#1.target", ""},
        {"expect exists @Probe.anchor", ""},
        {"expect exists @Nobody", "no component type \"Nobody\" is registered"},
        {"expect exists @Probe.nothing", "Probe has no field \"nothing\""},
        {"expect exists @Probe.count", "Probe.count is int, not a ref"},
        {"expect exists @Probe.items", "is an array; name an element"},
        {"expect exists @Probe.target[0]", "is not an array"},
        {"expect field /A Probe.levels[1] == 20", ""},
        {"expect field /A Probe.nothing == 1", "Probe has no field \"nothing\""},
        {"expect field /A Nobody.x == 1", "no component type \"Nobody\""},
        {"call /A Probe.Bump", ""},
        {"call /A Probe.Add 1", ""},
        {"call /A Probe.Bump 1", "Probe.Bump takes no argument"},
        {"call /A Probe.Add", "Probe.Add needs an argument"},
        {"call /A Probe.Jump", "Probe has no method \"Jump\""},
        {"teleport @Nobody 1 2 3", "no component type \"Nobody\""},
    };
    for (const Case& c : cases) {
        Script checked = Script::Parse(c.line, "t", &types);
        if (c.message.empty()) {
            EXPECT_TRUE(checked.ok()) << c.line << ": " << (checked.ok() ? "" : checked.errors()[0].message);
        } else {
            ASSERT_EQ(checked.errors().size(), 1u) << c.line;
            EXPECT_NE(checked.errors()[0].message.find(c.message), std::string::npos)
                << c.line << "\n  gave: " << checked.errors()[0].message;
        }
        // Without a registry only the syntax counts.
        EXPECT_TRUE(Script::Parse(c.line, "t").ok()) << c.line;
    }
}

TEST(ScriptParse, UnreadableFileIsOneErrorAtLineZero) {
    Script script = Script::Load("/nonexistent/dir/x.script");
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].line, 0);
    EXPECT_NE(script.errors()[0].message.find("cannot read"), std::string::npos);
}

/// A folder of script files written from (relative name, text) pairs.
class IncludeFolder {
public:
    // The folder member is initialised before this body runs, so there is already a place to write
    // to. Parent folders are made first because names may hold subfolders, as "play/more/two
    // words.play" does; making one that exists already is no error.
    IncludeFolder(std::initializer_list<std::pair<std::string, std::string>> files) {
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((folder.Path() / name).parent_path());
            WriteBytes(folder.Path() / name, text);
        }
    }
    Script Load(const std::string& name) const { return Script::Load(folder.Path() / name); }
    // The full path as text, which is how read errors name a file. It neither creates the file nor
    // needs it to exist.
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    // Public so that tests can add files after construction, such as those whose names or text are
    // built in a loop.
    TempFolder folder{"include"};
};

// Two folders that differ in one line: in the first the innermost file ends with expect-quit, in
// the second it does not. The first shows that an ending inside an include ends the whole script,
// the second how the lines are merged.
TEST(ScriptInclude, IncludedLinesTakeTheIncludeLinesPlaceAndSayWhereTheyCameFrom) {
    IncludeFolder files{{"main.script", "frames 1\ninclude play/dig.play\nframes 3\n"},
                        {"play/dig.play", "# the dig\nframes 2\ninclude \"more/two words.play\"\n"},
                        {"play/more/two words.play", "wait 1\nexpect-quit\n"}};
    Script script = files.Load("main.script");
    ASSERT_EQ(script.errors().size(), 1u);
    // The included file ends the script, so the including file's next line is refused.
    EXPECT_EQ(Script::Format(script.errors()[0].line, script.errors()[0].where, script.errors()[0].message),
              "script:3: nothing can follow line 2: the script ends there");

    IncludeFolder ok{{"main.script", "frames 1\ninclude play/dig.play\nframes 3\n"},
                     {"play/dig.play", "# the dig\nframes 2\ninclude \"more/two words.play\"\n"},
                     {"play/more/two words.play", "wait 1\n"}};
    script = ok.Load("main.script");
    ASSERT_TRUE(script.ok()) << script.errors()[0].message;
    struct Seen {
        std::string name;
        int line;
        std::string where;
    };
    const std::vector<Seen> expected = {{"frames", 1, ""},
                                        {"frames", 2, "play/dig.play:2"},
                                        {"wait", 2, "play/dig.play:3: in more/two words.play:1"},
                                        {"frames", 3, ""}};
    ASSERT_EQ(script.commands().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.commands()[i].name, expected[i].name) << i;
        EXPECT_EQ(script.commands()[i].line, expected[i].line) << i;
        EXPECT_EQ(script.commands()[i].where, expected[i].where) << i;
    }
    // Format puts the trail between the line and the message, with "in " before its first file.
    EXPECT_EQ(Script::Format(2, expected[2].where, "boom"),
              "script:2: in play/dig.play:3: in more/two words.play:1: boom");
}

TEST(ScriptInclude, FilesThatCannotBeIncludedAreErrorsAtTheirIncludeLine) {
    // A chain in which each file includes the next, for testing the nesting limit from two
    // starting points: deep.script enters at d0.play and shallow.script one file later.
    std::initializer_list<std::pair<std::string, std::string>> deep = {
        {"d0.play", "include d1.play\n"}, {"d1.play", "include d2.play\n"}, {"d2.play", "include d3.play\n"},
        {"d3.play", "include d4.play\n"}, {"d4.play", "include d5.play\n"}, {"d5.play", "include d6.play\n"},
        {"d6.play", "include d7.play\n"}, {"d7.play", "include d8.play\n"}, {"d8.play", "frames 1\n"}};
    IncludeFolder files{
        {"missing.script", "frames 1\ninclude nowhere.play\n"},
        {"folder.script", "include sub\n"},
        {"sub/x.play", "frames 1\n"},
        {"self.script", "frames 1\ninclude self.script\n"},
        {"loop.script", "include a.play\n"},
        {"a.play", "frames 1\ninclude b.play\n"},
        {"b.play", "include a.play\n"},
        {"bad.script", "frames 1\n\ninclude broken.play\n"},
        {"broken.play", "frames 1\nclik /A\nwait x\n"},
        {"bare.script", "include\n"},
        {"deep.script", "include d0.play\n"},
        {"shallow.script", "include d1.play\n"},
        {"fifo.script", "frames 1\ninclude pipe.play\n"},
        {"device.script", "include /dev/zero\n"},
    };
    // The names have no subfolder, so the files can be written straight into the folder.
    for (const auto& [name, text] : deep) WriteBytes(files.folder.Path() / name, text);
    // A FIFO nobody writes to: opening it to read would wait for ever.
    ASSERT_EQ(::mkfifo(files.Path("pipe.play").c_str(), 0600), 0);
    struct Case {
        std::string script;
        std::vector<std::string> errors;  // formatted as printed
    };
    // deep.script reaches d7.play at the eighth level, so its include of d8.play would be the
    // ninth and is refused; shallow.script reaches d8.play at exactly the eighth and passes. A
    // loop is caught by the files still being read, not by depth, and its message shows the chain.
    // The two lines wrong in broken.play both appear, each with its own trail. Pipes and devices
    // are refused by their kind, since reading them might never end.
    const std::vector<Case> cases = {
        {"missing.script",
         {"script:2: include: cannot read the script file " + files.Path("nowhere.play") + ": no such file"}},
        {"folder.script",
         {"script:1: include: cannot read the script file " + files.Path("sub") + ": it is a folder"}},
        {"self.script",
         {"script:2: include: self.script is already being read (self.script -> self.script)"}},
        {"loop.script",
         {"script:1: in a.play:2: in b.play:1: include: a.play is already being read "
          "(loop.script -> a.play -> b.play -> a.play)"}},
        {"bad.script",
         {"script:3: in broken.play:2: unknown command \"clik\"",
          "script:3: in broken.play:3: wait: the time \"x\" is not a number"}},
        {"bare.script", {"script:1: include takes 1 argument, got 0 (usage: include FILE)"}},
        {"deep.script",
         {"script:1: in d0.play:1: in d1.play:1: in d2.play:1: in d3.play:1: in d4.play:1: in d5.play:1: in "
          "d6.play:1: in d7.play:1: include: includes nest at most 8 deep"}},
        {"shallow.script", {}},
        {"fifo.script",
         {"script:2: include: cannot read the script file " + files.Path("pipe.play") +
          ": it is a FIFO, not a regular file"}},
        {"device.script", {"script:1: include: cannot read the script file /dev/zero: it is a device, not a regular file"}},
    };
    for (const Case& c : cases) {
        Script script = files.Load(c.script);
        std::vector<std::string> seen;
        for (const ScriptError& e : script.errors())
            seen.push_back(Script::Format(e.line, e.where, e.message));
        // The whole list is compared, so an extra error fails as well as a missing one, and
        // shallow.script must give none.
        EXPECT_EQ(seen, c.errors) << c.script;
    }
}

TEST(ScriptInclude, AnIncludeBombIsRefusedQuicklyWithOneError) {
    // Eight files of ten includes each, nested as deep as includes may, would expand to a hundred
    // million commands.
    IncludeFolder files{};
    // Level 1 is bomb.script and level n is l(n-1).play; each holds ten includes of the next file,
    // so level 8 writes l7.play, which includes l8.play. Nesting is then exactly 8, which is
    // allowed, and only the count of includes can stop it.
    for (int level = 1; level <= 8; ++level) {
        std::string text;
        for (int i = 0; i < 10; ++i) text += "include l" + std::to_string(level) + ".play\n";
        WriteBytes(files.folder.Path() / (level == 1 ? "bomb.script" : "l" + std::to_string(level - 1) + ".play"),
                   text);
    }
    WriteBytes(files.folder.Path() / "l8.play", "frames 1\n");
    const auto began = std::chrono::steady_clock::now();
    Script script = files.Load("bomb.script");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // One error in all: once the limit is passed, the files still open must not go on and report
    // it again for each of their remaining lines.
    ASSERT_EQ(script.errors().size(), 1u);
    const ScriptError& e = script.errors()[0];
    EXPECT_EQ(e.message, "include: more than 10000 includes in one script (with the includes of included files)");
    EXPECT_EQ(e.line, 1) << "the bomb's own line whose includes passed the count";
    // rfind with position 0 can match only at the start, so this tests that the trail begins with
    // these files and leaves the deeper ones open.
    EXPECT_EQ(e.where.rfind("l1.play:1: in l2.play:", 0), 0u) << e.where;
    // Only l8.play holds a command, one per include of it, and the includes leading there count
    // too, so the commands must stay below the limit.
    EXPECT_LT(script.commands().size(), Script::kMaxIncludes);
    // Not a timing target: a bomb read to its end takes hours, so this only tells it stopped.
    EXPECT_LT(seconds, 30.0);
}

TEST(ScriptCompare, ToleranceOrderingAndAngles) {
    using C = ScriptCompare;
    // The pairs here bracket the tolerance: 0.05 in 1000 passes, a ratio of 0.00005, while 0.2 in
    // 1000 fails, a ratio of about 0.0002. Near zero the difference itself is measured, so 0.0002
    // against 0 fails too.
    EXPECT_TRUE(C::Numbers(0.30000001, CompareOp::Equal, 0.3));
    EXPECT_TRUE(C::Numbers(1000.05, CompareOp::Equal, 1000.0));  // relative above 1
    EXPECT_FALSE(C::Numbers(1000.2, CompareOp::Equal, 1000.0));
    EXPECT_FALSE(C::Numbers(0.0002, CompareOp::Equal, 0.0));  // absolute below 1
    // The ordering operators agree with the tolerance: an equal value is not less.
    EXPECT_FALSE(C::Numbers(0.99999, CompareOp::Less, 1.0));
    // Values 0.00001 apart count as equal, so the operators that include equality accept them from
    // either side and the strict ones refuse them.
    EXPECT_TRUE(C::Numbers(0.99999, CompareOp::LessEqual, 1.0));
    EXPECT_TRUE(C::Numbers(1.00001, CompareOp::GreaterEqual, 1.0));
    EXPECT_FALSE(C::Numbers(1.00001, CompareOp::Greater, 1.0));
    EXPECT_TRUE(C::Numbers(2.0, CompareOp::Greater, 1.0));
    EXPECT_TRUE(C::Numbers(1.0, CompareOp::NotEqual, 2.0));
    // Angles wrap: read in [0, 360), equal across 0.
    EXPECT_TRUE(C::Angles(359.999, CompareOp::Equal, 0.0));
    // -90 is read as 270 before comparing, so a script may give either form.
    EXPECT_TRUE(C::Angles(270.0, CompareOp::Equal, -90.0));
    EXPECT_TRUE(C::Angles(10.0, CompareOp::Equal, 370.0));
    EXPECT_TRUE(C::Angles(350.0, CompareOp::Greater, -20.0));  // -20 is 340
    // 360 is read as 0, and 0.001 is not less than 0; compared as plain numbers it would be less
    // than 360.
    EXPECT_FALSE(C::Angles(0.001, CompareOp::Less, 360.0));
    EXPECT_TRUE(C::Strings("abc", CompareOp::Equal, "abc"));
    EXPECT_TRUE(C::Strings("abc", CompareOp::NotEqual, "abd"));
    // Quote adds the outer quotes and escapes inner quotes and backslashes, the same two escapes
    // that the tokenizer test reads back.
    EXPECT_EQ(C::Quote("a \"b\" \\"), "\"a \\\"b\\\" \\\\\"");
}

}  // namespace
}  // namespace gw::test
