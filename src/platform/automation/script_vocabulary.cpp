/*
 * Keeps the process-wide tables that turn a word in a script into its handler. The first Get()
 * fills both tables with the built-ins, and later Set calls overwrite entries by name.
 * ParseCondition splits a condition into negation, name and arguments, then lets the handler found
 * under that name check them.
 */
#include "platform/automation/script_vocabulary.h"

#include "platform/automation/script_syntax.h"

namespace gw {

ScriptVocabulary& ScriptVocabulary::Get() {
    static ScriptVocabulary vocabulary;
    return vocabulary;
}

ScriptVocabulary::ScriptVocabulary() {
    // Passing *this matters: calling Get() from here would re-enter the initialisation of its
    // static, which is undefined behaviour.
    RegisterBuiltinScriptCommands(*this);
    RegisterBuiltinScriptConditions(*this);
}

void ScriptVocabulary::SetCommand(std::string name, ScriptCommandHandler handler) {
    m_commands[std::move(name)] = std::move(handler);
}

void ScriptVocabulary::SetCondition(std::string name, ScriptConditionHandler handler) {
    m_conditions[std::move(name)] = std::move(handler);
}

const ScriptCommandHandler* ScriptVocabulary::FindCommand(std::string_view name) const {
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second;
}

const ScriptConditionHandler* ScriptVocabulary::FindCondition(std::string_view name) const {
    auto it = m_conditions.find(name);
    return it == m_conditions.end() ? nullptr : &it->second;
}

std::string ScriptVocabulary::ParseCondition(std::span<const ScriptToken> tokens, std::string_view line,
                                             const ScriptParseContext& context, ScriptCondition& out) const {
    out = ScriptCondition{};
    if (tokens.empty()) return "a condition is missing";
    // The tokens must have been cut from this same line, since their offsets index into it.
    out.source = std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
    std::size_t i = 0;
    // `not not active X` flips twice and ends un-negated with i at 2, while a quoted "not" stops
    // the loop and is reported as an unknown condition.
    while (i < tokens.size() && !tokens[i].quoted && tokens[i].text == "not") {
        out.negated = !out.negated;
        ++i;
    }
    if (i == tokens.size()) return "\"not\" needs a condition after it";
    const ScriptConditionHandler* handler = tokens[i].quoted ? nullptr : FindCondition(tokens[i].text);
    if (!handler) return "unknown condition " + ScriptSyntax::Show(tokens[i]);
    out.name = tokens[i].text;
    out.args.assign(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end());
    // An entry without a parse step accepts whatever arguments follow.
    return handler->parse ? handler->parse(out, context) : std::string();
}

}  // namespace gw
