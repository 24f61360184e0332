// The built-in script commands.

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/automation/script_compare.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/script_syntax.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

using Args = std::vector<ScriptToken>;

// The shared failure of commands whose frames were cut short because the game quit. `expect-quit`
// is the one that treats this as success.
ScriptOutcome QuitFailure(const ScriptCommand& command) {
    return ScriptOutcome::Fail("the game quit during " + command.name + ", before the script ended");
}

// Lets scripts write key names in either case. The unsigned char parameter matters: std::tolower
// is undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// A parse step that only counts the arguments.
auto Count(std::size_t min, std::size_t max) {
    return [min, max](ScriptCommand& command, const ScriptParseContext&) -> std::string {
        const ScriptCommandHandler* self = ScriptVocabulary::Get().FindCommand(command.name);
        return ScriptSyntax::CheckArgCount(command.name, command.args, min, max,
                                           self ? self->usage : command.name);
    };
}

/// A parse step: exactly `count` arguments; the ones from `firstNumber` on are numbers; the
/// first one is an object path when `pathFirst`.
auto Fixed(std::size_t count, std::size_t firstNumber, bool pathFirst) {
    return [=](ScriptCommand& command, const ScriptParseContext& context) -> std::string {
        // Has to come first: the path check reads args[0] and the number check reads up to `count`
        // arguments.
        std::string problem = Count(count, count)(command, context);
        if (!problem.empty()) return problem;
        if (pathFirst) {
            problem = ScriptSyntax::CheckPath(command.args[0], context);
            if (!problem.empty()) return problem;
        }
        return ScriptSyntax::ReadNumbers(command.args, firstNumber, count - firstNumber, command.numbers);
    };
}

/// Reads a time in seconds: a number from 0 to ScriptRunner::kMaxSeconds. Returns "" when fine,
/// else the message, which starts with `what` ("wait: the time").
std::string ReadSeconds(const ScriptToken& token, std::string_view what, double& out) {
    double value = 0.0;
    if (!ScriptSyntax::ParseNumber(token, value))
        return std::string(what) + " " + ScriptSyntax::Show(token) + " is not a number";
    if (value < 0) return std::string(what) + " cannot be negative";
    if (value > ScriptRunner::kMaxSeconds) {
        return std::string(what) + " " + token.text + " s is too long (at most " +
               std::to_string(static_cast<long long>(ScriptRunner::kMaxSeconds)) + " s)";
    }
    out = value;
    return {};
}

// Feeds one key change and runs a frame, so the game gets a frame with it before the next script
// command. The key must already be in lower case.
ScriptOutcome Feed(ScriptRunner& runner, const ScriptCommand& command, const std::string& key, bool down) {
    Input::FeedKey(key, down);
    return runner.RunFrames(1) ? ScriptOutcome::Ok() : QuitFailure(command);
}

// Picks the type of a `call` argument from how it is written: `5` is an int, `5.0` a float, `true`
// a bool, `"5"` and `abc` strings. Quotes are the way to pass a string that looks like a number or
// a bool.
Value ArgumentValue(const ScriptToken& token) {
    if (token.quoted) return token.text;
    if (token.text == "true") return true;
    if (token.text == "false") return false;
    long long whole = 0;
    // A whole number outside the int range, such as 3000000000, goes on to the float step instead
    // of being cut off. The search for a point or exponent keeps `1e3` a float however whole its
    // value is.
    if (ScriptSyntax::ParseInteger(token, whole) && whole >= INT_MIN && whole <= INT_MAX &&
        token.text.find_first_of(".eE") == std::string::npos) {
        return static_cast<int>(whole);
    }
    double number = 0.0;
    if (ScriptSyntax::ParseNumber(token, number)) return static_cast<float>(number);
    return token.text;
}

// Commands that write to Prefs directly; they run no frames.
void AddStoreCommands(ScriptVocabulary& v) {
    v.SetCommand("store-clear", {"store-clear", Count(0, 0), [](ScriptRunner&, const ScriptCommand&) {
                                     Prefs::DeleteAll();
                                     return ScriptOutcome::Ok();
                                 }});
    v.SetCommand(
        "store-set",
        {"store-set KEY int|float|string VALUE",
         [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
             // The value is checked against its type while the script is read, so a bad number is
             // reported before any command runs. The count check guards the accesses to args[1]
             // and args[2].
             std::string problem = Count(3, 3)(c, context);
             if (!problem.empty()) return problem;
             const std::string& type = c.args[1].text;
             // The type is a keyword, so it is refused in quotes.
             if (c.args[1].quoted || (type != "int" && type != "float" && type != "string")) {
                 return "store-set: the type is int, float or string, not " + ScriptSyntax::Show(c.args[1]);
             }
             if (type == "int") {
                 long long value = 0;
                 if (!ScriptSyntax::ParseInteger(c.args[2], value) || value < INT_MIN || value > INT_MAX) {
                     return ScriptSyntax::Show(c.args[2]) + " is not a whole number (32 bits)";
                 }
                 // A double holds each 32-bit integer exactly, so the cast back to int in the run
                 // step loses nothing.
                 c.numbers.push_back(static_cast<double>(value));
             } else if (type == "float") {
                 return ScriptSyntax::ReadNumbers(c.args, 2, 1, c.numbers);
             }
             return {};
         },
         [](ScriptRunner&, const ScriptCommand& c) {
             const std::string& key = c.args[0].text;
             const std::string& type = c.args[1].text;
             // `numbers` has an entry only for int and float; a string is taken from args[2],
             // quoted or not.
             if (type == "int")
                 Prefs::SetInt(key, static_cast<int>(c.numbers[0]));
             else if (type == "float")
                 Prefs::SetFloat(key, static_cast<float>(c.numbers[0]));
             else
                 Prefs::SetString(key, c.args[2].text);
             return ScriptOutcome::Ok();
         }});
}

// Commands that load a scene or let game time pass by running frames.
void AddFrameCommands(ScriptVocabulary& v) {
    v.SetCommand("load", {"load SCENE", Count(1, 1), [](ScriptRunner& runner, const ScriptCommand& c) {
                              const std::string& name = c.args[0].text;
                              Engine& engine = runner.engine();
                              // Asked separately so that an unknown scene name and a scene that
                              // fails to load give different messages. The null check on the
                              // source must stand before HasScene.
                              if (!engine.sceneSource() || !engine.sceneSource()->HasScene(name)) {
                                  return ScriptOutcome::Fail("load: there is no scene \"" + name + "\"");
                              }
                              if (!engine.LoadSceneNow(name)) {
                                  return ScriptOutcome::Fail("load: scene \"" + name +
                                                             "\" could not be loaded (see the log above)");
                              }
                              return ScriptOutcome::Ok();
                          }});
    v.SetCommand("frames",
                 {"frames N",
                  [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
                      std::string problem = Count(1, 1)(c, context);
                      if (!problem.empty()) return problem;
                      long long n = 0;
                      if (!ScriptSyntax::ParseInteger(c.args[0], n) || n < 0) {
                          return ScriptSyntax::Show(c.args[0]) + " is not a frame count (0 or more)";
                      }
                      // The cap is the frame count of the longest allowed `wait`, so both commands
                      // have the same upper limit.
                      if (n > ScriptRunner::FramesFor(ScriptRunner::kMaxSeconds)) {
                          return "frames: " + ScriptSyntax::Show(c.args[0]) +
                                 " frames are too many (at most " +
                                 std::to_string(ScriptRunner::FramesFor(ScriptRunner::kMaxSeconds)) + ")";
                      }
                      c.numbers.push_back(static_cast<double>(n));
                      return {};
                  },
                  [](ScriptRunner& runner, const ScriptCommand& c) {
                      return runner.RunFrames(static_cast<std::int64_t>(c.numbers[0])) ? ScriptOutcome::Ok()
                                                                                       : QuitFailure(c);
                  }});
    v.SetCommand("wait", {"wait SECONDS",
                          [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
                              std::string problem = Count(1, 1)(c, context);
                              double seconds = 0.0;
                              if (problem.empty())
                                  problem = ReadSeconds(c.args[0], "wait: the time", seconds);
                              // Pushed even when the parse failed; ReadLines then reports the
                              // problem and drops the command, so that value is never run.
                              c.numbers.push_back(seconds);
                              return problem;
                          },
                          [](ScriptRunner& runner, const ScriptCommand& c) {
                              return runner.RunFrames(ScriptRunner::FramesFor(c.numbers[0]))
                                         ? ScriptOutcome::Ok()
                                         : QuitFailure(c);
                          }});
    v.SetCommand(
        "wait-until",
        {"wait-until CONDITION [timeout SECONDS]",
         [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
             std::span<const ScriptToken> tokens(c.args);
             double timeout = ScriptRunner::kDefaultWaitTimeout;
             // The timeout is looked for at the end because the condition before it has a varying
             // number of words. `wait-until active @Door timeout 5` gives the condition `active
             // @Door` and numbers[0] = 5. Quoting the word makes it an ordinary argument, and the
             // size test keeps the index from wrapping around.
             if (tokens.size() >= 2 && !tokens[tokens.size() - 2].quoted &&
                 tokens[tokens.size() - 2].text == "timeout") {
                 std::string problem = ReadSeconds(tokens.back(), "wait-until: the timeout", timeout);
                 if (!problem.empty()) return problem;
                 tokens = tokens.first(tokens.size() - 2);
             }
             // Catches `wait-until active @Door timeout`, where the number was left out; otherwise
             // the word would be handed to the condition as an argument.
             if (!tokens.empty() && !tokens.back().quoted && tokens.back().text == "timeout") {
                 return "wait-until: timeout needs a number of seconds after it";
             }
             c.numbers.push_back(timeout);
             ScriptCondition condition;
             std::string problem =
                 ScriptVocabulary::Get().ParseCondition(tokens, c.source, context, condition);
             if (!problem.empty()) return problem;
             c.condition = std::move(condition);
             return {};
         },
         [](ScriptRunner& runner, const ScriptCommand& c) {
             const double timeout = c.numbers[0];
             const std::int64_t limit = ScriptRunner::FramesFor(timeout);
             // The condition is evaluated before the first frame, so one that already holds costs
             // no time and a timeout of 0 still gets one look. With a limit of N frames it is
             // evaluated up to N + 1 times.
             for (std::int64_t waited = 0;; ++waited) {
                 ConditionResult result = runner.Evaluate(*c.condition);
                 // Passed on at once with its own status instead of waiting out the timeout.
                 if (result.status == ScriptStatus::Unavailable)
                     return ScriptOutcome{result.status, result.seen};
                 // Any other status, like a condition that does not hold, just means another
                 // frame. Its text shows up only if the time runs out, after ": " instead of ",
                 // got ".
                 if (result.status == ScriptStatus::Ok && result.holds) return ScriptOutcome::Ok();
                 if (waited >= limit) {
                     return ScriptOutcome::Fail("timed out after " + ScriptCompare::FormatNumber(timeout) +
                                                " s waiting for " + c.condition->source +
                                                (result.status == ScriptStatus::Ok ? ", got " : ": ") +
                                                result.seen);
                 }
                 if (!runner.RunFrames(1)) return QuitFailure(c);
             }
         }});
}

// Commands that feed Input as a device would and then run frames so the game can react. A press
// and its release are fed in different frames, because both in one frame could pass unnoticed by
// code that polls once a frame.
void AddInputCommands(ScriptVocabulary& v) {
    v.SetCommand("key", {"key KEY", Count(1, 1), [](ScriptRunner& runner, const ScriptCommand& c) {
                             std::string key = Lower(c.args[0].text);
                             // The order is delay, press, frame, delay, release, frame: the first
                             // delay passes with this press not yet fed, the second lengthens the
                             // hold. A quit in any of these steps fails the command.
                             if (!runner.DelayPress()) return QuitFailure(c);
                             Input::FeedKey(key, true);
                             if (!runner.RunFrames(1) || !runner.DelayRelease()) return QuitFailure(c);
                             return Feed(runner, c, key, false);
                         }});
    // The key stays down for the commands that follow, until a `key-up` or `key` releases it.
    v.SetCommand("key-down", {"key-down KEY", Count(1, 1), [](ScriptRunner& runner, const ScriptCommand& c) {
                                  if (!runner.DelayPress()) return QuitFailure(c);
                                  return Feed(runner, c, Lower(c.args[0].text), true);
                              }});
    v.SetCommand("key-up", {"key-up KEY", Count(1, 1), [](ScriptRunner& runner, const ScriptCommand& c) {
                                // Only a key held has a hold to lengthen.
                                std::string key = Lower(c.args[0].text);
                                // For a key that is not down the delay is skipped, but the release
                                // is still fed and a frame still runs.
                                if (Input::GetKey(key) && !runner.DelayRelease()) return QuitFailure(c);
                                return Feed(runner, c, key, false);
                            }});
    v.SetCommand("tap", {"tap X Y", Fixed(2, 0, false), [](ScriptRunner& runner, const ScriptCommand& c) {
                             const float height = runner.ScreenHeight();
                             // Y is turned over, as the script and Input count it from opposite
                             // edges: at a height of 720, `tap 100 20` feeds (100, 700). The
                             // position goes in before the button so that the press lands at the
                             // new place.
                             Input::FeedPointerPosition(Vector2(static_cast<float>(c.numbers[0]),
                                                                height - static_cast<float>(c.numbers[1])));
                             Input::FeedPointerButton(0, true);
                             if (!runner.RunFrames(1)) return QuitFailure(c);
                             Input::FeedPointerButton(0, false);
                             return runner.RunFrames(1) ? ScriptOutcome::Ok() : QuitFailure(c);
                         }});
    v.SetCommand(
        "drag",
        {"drag X1 Y1 X2 Y2 SECONDS",
         [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
             // Fixed already stores all five values, so numbers[4] holds the time. ReadSeconds is
             // called only for its range check, and `seconds` is dropped.
             std::string problem = Fixed(5, 0, false)(c, context);
             double seconds = 0.0;
             if (problem.empty()) problem = ReadSeconds(c.args[4], "drag: the time", seconds);
             return problem;
         },
         [](ScriptRunner& runner, const ScriptCommand& c) {
             const float height = runner.ScreenHeight();
             const Vector2 from(static_cast<float>(c.numbers[0]), height - static_cast<float>(c.numbers[1]));
             const Vector2 to(static_cast<float>(c.numbers[2]), height - static_cast<float>(c.numbers[3]));
             // At least one step, so a time of 0 still moves the pointer to the end and the
             // division below never has a zero divisor.
             const std::int64_t steps = std::max<std::int64_t>(1, ScriptRunner::FramesFor(c.numbers[4]));
             Input::FeedPointerPosition(from);
             Input::FeedPointerButton(0, true);
             if (!runner.RunFrames(1)) return QuitFailure(c);
             // Starts at 1 because the press had its own frame at `from`. With 4 steps t is 0.25,
             // 0.5, 0.75 and 1, so the pointer has spent a frame at `to` before the button goes
             // up; the whole drag takes steps + 2 frames, here 6.
             for (std::int64_t i = 1; i <= steps; ++i) {
                 float t = static_cast<float>(i) / static_cast<float>(steps);
                 Input::FeedPointerPosition(Vector2::Lerp(from, to, t));
                 if (!runner.RunFrames(1)) return QuitFailure(c);
             }
             Input::FeedPointerButton(0, false);
             return runner.RunFrames(1) ? ScriptOutcome::Ok() : QuitFailure(c);
         }});
}

// Commands that act on objects or the clock directly and run no frames: the next command follows
// without the game having had a frame in between, unless the script asks for one.
void AddObjectCommands(ScriptVocabulary& v) {
    v.SetCommand("teleport",
                 {"teleport PATH X Y Z", Fixed(4, 1, true), [](ScriptRunner& runner, const ScriptCommand& c) {
                      std::string error;
                      // The path is checked when the script is read but resolved only now, since
                      // the objects it names can change while the script runs.
                      GameObject* object = runner.Resolve(c.args[0], error);
                      if (!object) return ScriptOutcome::Fail("teleport: " + error);
                      object->transform()->SetPosition(Vector3(static_cast<float>(c.numbers[0]),
                                                               static_cast<float>(c.numbers[1]),
                                                               static_cast<float>(c.numbers[2])));
                      return ScriptOutcome::Ok();
                  }});
    v.SetCommand(
        "call",
        {"call PATH TYPE.METHOD [ARG]",
         [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
             std::string problem = Count(2, 3)(c, context);
             if (problem.empty()) problem = ScriptSyntax::CheckPath(c.args[0], context);
             // Whether an argument is present is passed along, so the check can compare it with
             // the method.
             if (problem.empty()) problem = ScriptSyntax::CheckMethod(c.args[1], c.args.size() == 3, context);
             return problem;
         },
         [](ScriptRunner& runner, const ScriptCommand& c) {
             std::string error;
             GameObject* object = runner.Resolve(c.args[0], error);
             if (!object) return ScriptOutcome::Fail("call: " + error);
             std::string typeName;
             std::string methodName;
             ScriptSyntax::SplitMember(c.args[1].text, typeName, methodName);
             // Looked up again although the parse step checked the names: without a type registry
             // in the parse context only the syntax was checked.
             const TypeInfo* type = TypeRegistry::Get().Find(typeName);
             if (!type)
                 return ScriptOutcome::Fail("call: no component type \"" + typeName + "\" is registered");
             const MethodInfo* method = type->FindMethod(methodName);
             if (!method)
                 return ScriptOutcome::Fail("call: " + typeName + " has no method \"" + methodName + "\"");
             // The object was found by its own path, which need not mention this type, so the
             // component can be absent even when both names are valid.
             Component* component = object->GetComponent(*type);
             if (!component) return ScriptOutcome::Fail("call: " + object->Path() + " has no " + typeName);
             // With two words the method receives a default-constructed Value; with three the type
             // follows from the spelling, see ArgumentValue.
             Value arg = c.args.size() == 3 ? ArgumentValue(c.args[2]) : Value{};
             if (!method->invoke(component, arg)) {
                 return ScriptOutcome::Fail("call: " + c.args[1].text + " does not take the argument " +
                                            ScriptSyntax::Show(c.args[2]));
             }
             return ScriptOutcome::Ok();
         }});
    // Moves the Clock by the given seconds in one go, whereas `wait` runs the frames that make up
    // its time.
    v.SetCommand("clock-advance",
                 {"clock-advance SECONDS", Fixed(1, 0, false), [](ScriptRunner&, const ScriptCommand& c) {
                      Clock::Advance(c.numbers[0]);
                      return ScriptOutcome::Ok();
                  }});
}

void AddCheckCommands(ScriptVocabulary& v) {
    v.SetCommand(
        "expect",
        {"expect CONDITION",
         [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
             // Filled in locally and moved into the command only on success; the run step
             // dereferences `condition` without a check, which holds because ReadLines keeps no
             // command whose parse failed.
             ScriptCondition condition;
             std::string problem =
                 ScriptVocabulary::Get().ParseCondition(c.args, c.source, context, condition);
             if (problem.empty()) c.condition = std::move(condition);
             return problem;
         },
         [](ScriptRunner& runner, const ScriptCommand& c) {
             // One look at the present state with no frame run; `wait-until` is the command for
             // something that takes time.
             ConditionResult result = runner.Evaluate(*c.condition);
             // Must be tested before the general status check, which would turn it into an
             // ordinary failure.
             if (result.status == ScriptStatus::Unavailable) return ScriptOutcome{result.status, result.seen};
             if (result.status != ScriptStatus::Ok) {
                 return ScriptOutcome::Fail("expected " + c.condition->source + ": " + result.seen);
             }
             if (!result.holds) {
                 return ScriptOutcome::Fail("expected " + c.condition->source + ", got " + result.seen);
             }
             return ScriptOutcome::Ok();
         }});
    // Built as a named variable, unlike the others, because `endsScript` is set on it before it is
    // registered.
    ScriptCommandHandler quit{
        "expect-quit [within SECONDS]",
        [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
            std::string problem = Count(0, 2)(c, context);
            if (!problem.empty()) return problem;
            double within = ScriptRunner::kDefaultQuitWithin;
            if (!c.args.empty()) {
                // The count check above lets one argument through, so the pair is made sure of
                // here: `expect-quit 5` and `expect-quit within` both end in this message.
                if (c.args.size() != 2 || c.args[0].quoted || c.args[0].text != "within")
                    return "expect-quit: expected expect-quit [within SECONDS]";
                problem = ReadSeconds(c.args[1], "expect-quit: the time", within);
                if (!problem.empty()) return problem;
            }
            c.numbers.push_back(within);
            return {};
        },
        [](ScriptRunner& runner, const ScriptCommand& c) {
            // The frames run until the quit takes effect: RunFrames stops at the request.
            runner.RunFrames(ScriptRunner::FramesFor(c.numbers[0]));
            // The result of RunFrames is ignored on purpose: only the quit request decides, and
            // one made before this command counts as well.
            if (Application::quitRequested()) return ScriptOutcome::Ok();
            return ScriptOutcome::Fail("expected the game to quit within " +
                                       ScriptCompare::FormatNumber(c.numbers[0]) + " s; it is still running");
        }};
    // Makes ReadLines report any command after this one, since there is no game left to run it. In
    // an included file it closes the including script too.
    quit.endsScript = true;
    v.SetCommand("expect-quit", std::move(quit));
    // The null parse step accepts any arguments, even none, and ArgumentText keeps the spacing
    // between the words as written.
    v.SetCommand("log", {"log TEXT", nullptr, [](ScriptRunner&, const ScriptCommand& c) {
                             Log::Info("script: " + c.ArgumentText());
                             return ScriptOutcome::Ok();
                         }});
    // Script::Parse puts the file's lines in its place; it never runs itself.
    v.SetCommand("include", {"include FILE", Count(1, 1), nullptr});
}

/// Commands that need the UI, physics or the window: valid lines, refused when run until those
/// layers register the real ones.
void AddLaterCommands(ScriptVocabulary& v) {
    // Only the run step is a placeholder. The parse steps are complete, so a script that uses
    // these commands is still checked line by line, and the refusal comes when such a line is
    // reached.
    auto notYet = [](ScriptRunner&, const ScriptCommand& c) { return ScriptOutcome::NotAvailable(c.name); };
    // With `count` and `firstNumber` both 1 there are zero numbers to read: the single argument is
    // just a path.
    v.SetCommand("click", {"click PATH", Fixed(1, 1, true), notYet});
    v.SetCommand("axis", {"axis PATH H V", Fixed(3, 1, true), notYet});
    v.SetCommand("screenshot", {"screenshot FILE", Count(1, 1), notYet});
    v.SetCommand("drive", {"drive PATH to X Z [within R] [timeout S]",
                           [](ScriptCommand& c, const ScriptParseContext& context) -> std::string {
                               const std::string usage = "drive PATH to X Z [within R] [timeout S]";
                               const Args& a = c.args;
                               // PATH, `to`, X and Z are required, which also makes the accesses
                               // to a[0] to a[3] valid.
                               if (a.size() < 4 || a[1].quoted || a[1].text != "to") {
                                   return "drive: expected " + usage;
                               }
                               std::string problem = ScriptSyntax::CheckPath(a[0], context);
                               // The numbers end up in a fixed order: X, Z, within, timeout.
                               // `drive @Truck to 10 -4 timeout 30` gives 10, -4, 2, 30.
                               if (problem.empty()) problem = ScriptSyntax::ReadNumbers(a, 2, 2, c.numbers);
                               if (!problem.empty()) return problem;
                               double within = 2.0;
                               double timeout = ScriptRunner::kDefaultWaitTimeout;
                               bool seenWithin = false;
                               bool seenTimeout = false;
                               // The options come in pairs of word and value after the four fixed
                               // words, in either order. The `seen` flags make a repeated option
                               // match neither word, so it is refused with the usage text.
                               for (std::size_t i = 4; i < a.size(); i += 2) {
                                   bool isWithin = !a[i].quoted && a[i].text == "within" && !seenWithin;
                                   bool isTimeout = !a[i].quoted && a[i].text == "timeout" && !seenTimeout;
                                   // The test for a missing value has to stand before a[i + 1] is
                                   // read below.
                                   if ((!isWithin && !isTimeout) || i + 1 >= a.size()) {
                                       return "drive: expected " + usage;
                                   }
                                   double& target = isWithin ? within : timeout;
                                   if (isTimeout) {
                                       std::string problem =
                                           ReadSeconds(a[i + 1], "drive: the timeout", target);
                                       if (!problem.empty()) return problem;
                                   } else if (!ScriptSyntax::ParseNumber(a[i + 1], target) || target < 0) {
                                       return ScriptSyntax::Show(a[i + 1]) + " is not a number of 0 or more";
                                   }
                                   (isWithin ? seenWithin : seenTimeout) = true;
                               }
                               // Pushed after the loop, so their places do not depend on the order
                               // in which the options were written or on whether they were written
                               // at all.
                               c.numbers.push_back(within);
                               c.numbers.push_back(timeout);
                               return {};
                           },
                           notYet});
}

}  // namespace

// Has to run before a script is parsed, because ReadLines looks names up in the vocabulary and
// reports those it does not find. Each entry pairs a parse step, run while the script is read,
// with a run step for later; what the first stores in `numbers` and `condition` is all the second
// relies on besides the words themselves. The groups share no command name, so their order is
// free.
void RegisterBuiltinScriptCommands(ScriptVocabulary& vocabulary) {
    AddStoreCommands(vocabulary);
    AddFrameCommands(vocabulary);
    AddInputCommands(vocabulary);
    AddObjectCommands(vocabulary);
    AddCheckCommands(vocabulary);
    AddLaterCommands(vocabulary);
}

}  // namespace gw
