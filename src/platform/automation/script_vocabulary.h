#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/script.h"

namespace gw {

class ScriptRunner;

/// How a command or condition ended: fine, failed (the script exits 1), or needing something
/// this build does not have yet, or a script that cannot be run (exit 2).
enum class ScriptStatus { Ok, Failed, Unavailable };

/// The result of running one command.
struct ScriptOutcome {
    ScriptStatus status = ScriptStatus::Ok;
    std::string message;  ///< for Failed and Unavailable, without the "script:LINE: " prefix

    static ScriptOutcome Ok() { return {}; }
    static ScriptOutcome Fail(std::string message) { return {ScriptStatus::Failed, std::move(message)}; }
    /// "NAME is not available yet" (exit 2).
    static ScriptOutcome NotAvailable(std::string_view name) {
        return {ScriptStatus::Unavailable, std::string(name) + " is not available yet"};
    }
};

/// The result of evaluating a condition.
struct ConditionResult {
    /// Ok when the condition could be evaluated; otherwise `seen` says why not, and `not` does
    /// not turn that into a success.
    ScriptStatus status = ScriptStatus::Ok;
    bool holds = false;
    /// What was found, for the failure message: "\"Splash\"", "inactive", "2.5".
    std::string seen;

    static ConditionResult Of(bool holds, std::string seen) {
        return {ScriptStatus::Ok, holds, std::move(seen)};
    }
    static ConditionResult Error(std::string why) { return {ScriptStatus::Failed, false, std::move(why)}; }
    static ConditionResult NotAvailable(std::string_view name) {
        return {ScriptStatus::Unavailable, false, std::string(name) + " is not available yet"};
    }
};

/// A script command: how its line is checked when the script is read, and what it does.
struct ScriptCommandHandler {
    /// One-line usage for messages and --help: "frames N".
    std::string usage;
    /// Checks (and may pre-read into `command.numbers` / `command.condition`) the arguments.
    /// Returns "" when the line is fine, else the message.
    std::function<std::string(ScriptCommand& command, const ScriptParseContext& context)> parse;
    /// Runs the command against the running game; may run frames through the runner.
    std::function<ScriptOutcome(ScriptRunner& runner, const ScriptCommand& command)> run;
    /// The script must end with this command (nothing can run after it, such as after a quit).
    bool endsScript = false;
};

/// A condition of `expect` and `wait-until`.
struct ScriptConditionHandler {
    std::string usage;  ///< "active PATH"
    std::function<std::string(ScriptCondition& condition, const ScriptParseContext& context)> parse;
    /// Evaluates without running frames (wait-until calls it before every frame).
    std::function<ConditionResult(ScriptRunner& runner, const ScriptCondition& condition)> evaluate;
};

/// Every command and condition scripts know. The built-in ones are present from the first use;
/// later layers (UI, physics, the window) replace or add entries at start-up, before scripts
/// are read. Main loop only.
class ScriptVocabulary {
public:
    static ScriptVocabulary& Get();

    /// Adds a command, or replaces the one of that name.
    void SetCommand(std::string name, ScriptCommandHandler handler);
    void SetCondition(std::string name, ScriptConditionHandler handler);
    const ScriptCommandHandler* FindCommand(std::string_view name) const;
    const ScriptConditionHandler* FindCondition(std::string_view name) const;
    const std::map<std::string, ScriptCommandHandler, std::less<>>& commands() const { return m_commands; }
    const std::map<std::string, ScriptConditionHandler, std::less<>>& conditions() const {
        return m_conditions;
    }

    /// Reads `[not]... NAME ARGS` into `out` and checks it with the condition's parse step.
    /// Returns "" when fine, else the message.
    std::string ParseCondition(std::span<const ScriptToken> tokens, std::string_view line,
                               const ScriptParseContext& context, ScriptCondition& out) const;

private:
    ScriptVocabulary();
    std::map<std::string, ScriptCommandHandler, std::less<>> m_commands;
    std::map<std::string, ScriptConditionHandler, std::less<>> m_conditions;
};

/// The built-in commands and conditions (script_commands.cpp, script_conditions.cpp).
void RegisterBuiltinScriptCommands(ScriptVocabulary& vocabulary);
void RegisterBuiltinScriptConditions(ScriptVocabulary& vocabulary);

}  // namespace gw
