#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/script.h"

namespace gw {

struct FieldInfo;
struct MethodInfo;
struct TypeInfo;

/// Helpers for the parse steps of script commands and conditions: numbers, argument counts,
/// object paths and TYPE.MEMBER names. Each returns "" (or true) when fine.
struct ScriptSyntax {
    /// A bare number ("12", "-0.5", "1e3"), or `true` / `false` as 1 / 0. Quoted text, NaN and
    /// infinities are not numbers.
    static bool ParseNumber(const ScriptToken& token, double& out);
    /// A bare whole number (also `true` / `false`).
    static bool ParseInteger(const ScriptToken& token, long long& out);
    /// "" when [min, max] arguments are given, else "NAME takes ... (usage: USAGE)".
    static std::string CheckArgCount(std::string_view name, const std::vector<ScriptToken>& args,
                                     std::size_t min, std::size_t max, std::string_view usage);
    /// Reads arguments `first`.. as numbers into `out`; "" or "\"x\" is not a number".
    static std::string ReadNumbers(const std::vector<ScriptToken>& args, std::size_t first, std::size_t count,
                                   std::vector<double>& out);
    /// An object path: "/A/B", "@Type", "@Type#N", "@Type.field", "@Type#N.field[K]". With a
    /// registry the type must be registered and the field must be a ref or an array of refs.
    static std::string CheckPath(const ScriptToken& token, const ScriptParseContext& context);
    /// Splits "Type.member.rest" into "Type" and "member.rest"; false without a dot.
    static bool SplitMember(std::string_view text, std::string& type, std::string& member);
    /// "TYPE.FIELD" followed by optional selectors (".x", "[2]", ".name"); with a registry the
    /// type and its field must exist.
    static std::string CheckField(const ScriptToken& token, const ScriptParseContext& context);
    /// "TYPE.METHOD"; with a registry the method must exist and take an argument exactly when
    /// `hasArgument`.
    static std::string CheckMethod(const ScriptToken& token, bool hasArgument,
                                   const ScriptParseContext& context);
    /// A word for messages, in double quotes (strings with their escapes written back).
    static std::string Show(const ScriptToken& token);
};

}  // namespace gw
