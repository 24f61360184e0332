/*
 * Checks the words of a script line before anything runs, so mistakes surface as parse errors.
 * Most helpers return an empty string for success and a ready message otherwise; the number
 * readers and SplitMember return a bool and fill an out parameter. Path, field and method checks
 * test the spelling first, then look names up in the type registry if the context has one. Without
 * a registry, only the spelling is checked.
 */
#include "platform/automation/script_syntax.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/automation/object_path.h"
#include "platform/automation/script_compare.h"
#include "platform/reflect/type_registry.h"

namespace gw {

bool ScriptSyntax::ParseNumber(const ScriptToken& token, double& out) {
    // The empty case has to be refused here: strtod would consume nothing, and the end-of-text
    // test further down would then accept it as 0.
    if (token.quoted || token.text.empty()) return false;
    if (token.text == "true") {
        out = 1.0;
        return true;
    }
    if (token.text == "false") {
        out = 0.0;
        return true;
    }
    // strtod also reads "nan", "inf" and hex; scripts write plain decimals.
    for (char c : token.text) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    // strtod sets errno only on an error, so an old ERANGE must be cleared first.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(token.text.c_str(), &end);
    // The whole word must be consumed. "1-2" passes the character filter, but strtod stops after
    // the 1, so it is refused; "1e400" overflows and is refused too.
    if (end != token.text.c_str() + token.text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ScriptSyntax::ParseInteger(const ScriptToken& token, long long& out) {
    double value = 0.0;
    if (!ParseNumber(token, value)) return false;
    // "1e3" gives 1000 and "2.5" is refused. The limit lies below 2^53 (about 9.007e15), where a
    // double still holds each whole number exactly, and it keeps the cast in range.
    if (value != std::floor(value) || std::fabs(value) > 9.0e15) return false;
    out = static_cast<long long>(value);
    return true;
}

std::string ScriptSyntax::CheckArgCount(std::string_view name, const std::vector<ScriptToken>& args,
                                        std::size_t min, std::size_t max, std::string_view usage) {
    if (args.size() >= min && args.size() <= max) return {};
    // With min 1, max 2 and three arguments the message reads "takes 1 to 2 arguments, got 3". The
    // singular is used only when exactly one is wanted.
    std::string wanted =
        min == max ? std::to_string(min) : (std::to_string(min) + " to " + std::to_string(max));
    return std::string(name) + " takes " + wanted + " argument" + (max == 1 && min == max ? "" : "s") +
           ", got " + std::to_string(args.size()) + " (usage: " + std::string(usage) + ")";
}

std::string ScriptSyntax::ReadNumbers(const std::vector<ScriptToken>& args, std::size_t first,
                                      std::size_t count, std::vector<double>& out) {
    // Running out of arguments is not an error here: first 1 and count 3 with three arguments
    // reads two values and returns "". Callers that need all of them must check the count. Values
    // are appended to `out`, and those before a bad word stay there.
    for (std::size_t i = first; i < first + count && i < args.size(); ++i) {
        double value = 0.0;
        if (!ParseNumber(args[i], value)) return Show(args[i]) + " is not a number";
        out.push_back(value);
    }
    return {};
}

std::string ScriptSyntax::CheckPath(const ScriptToken& token, const ScriptParseContext& context) {
    ObjectPath path;
    std::string error;
    if (!ObjectPath::Parse(token.text, path, error)) return error;
    // Only a path that starts from a type can be checked against the registry; others are done
    // once they parse.
    if (!context.types || !path.byType()) return {};
    const TypeInfo* type = context.types->Find(path.typeName());
    if (!type) return token.text + ": no component type \"" + path.typeName() + "\" is registered";
    if (path.field().empty()) return {};
    const FieldInfo* field = type->FindField(path.field());
    if (!field) return token.text + ": " + path.typeName() + " has no field \"" + path.field() + "\"";
    const FieldType& t = field->type;
    // The element type is tested for null before its kind is read.
    bool refs = t.kind == ValueKind::Array && t.element && t.element->kind == ValueKind::Ref;
    if (t.kind != ValueKind::Ref && !refs) {
        return token.text + ": " + path.typeName() + "." + path.field() + " is " + t.Describe() +
               ", not a ref or an array of refs";
    }
    // A negative element means the path had no [K]. An array of refs needs one to pick a single
    // object, and a plain ref must not have one.
    if (refs && path.element() < 0) {
        return token.text + ": " + path.typeName() + "." + path.field() +
               " is an array; name an element, [K]";
    }
    if (!refs && path.element() >= 0) {
        return token.text + ": " + path.typeName() + "." + path.field() + " is not an array";
    }
    return {};
}

bool ScriptSyntax::SplitMember(std::string_view text, std::string& type, std::string& member) {
    // Splits at the first dot, so "T.a.b" gives "T" and "a.b". An empty side, as in ".a" or "T.",
    // is refused.
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return false;
    type = std::string(text.substr(0, dot));
    member = std::string(text.substr(dot + 1));
    return true;
}

std::string ScriptSyntax::CheckField(const ScriptToken& token, const ScriptParseContext& context) {
    std::string type;
    std::string member;
    if (token.quoted || !SplitMember(token.text, type, member)) {
        return Show(token) + " is not TYPE.FIELD";
    }
    // Without selectors `end` is npos: substr then takes the whole member and the loop below is
    // skipped.
    std::size_t end = member.find_first_of(".[");
    std::string fieldName = member.substr(0, end);
    if (fieldName.empty()) return Show(token) + " is not TYPE.FIELD";
    // Selectors after the field: ".name" or "[K]".
    for (std::size_t i = end; i != std::string::npos && i < member.size();) {
        if (member[i] == '.') {
            std::size_t next = member.find_first_of(".[", i + 1);
            if (next == i + 1 || i + 1 == member.size()) return Show(token) + ": a name must follow each dot";
            i = next;
        } else {
            // The first non-digit after the bracket must be the closing one, so "[2]" passes while
            // "[]", "[-1]" and "[2" are refused.
            std::size_t close = member.find(']', i);
            if (close == std::string::npos || close == i + 1 ||
                member.find_first_not_of("0123456789", i + 1) != close) {
                return Show(token) + ": an element is written [K] with a number K";
            }
            i = close + 1;
            if (i < member.size() && member[i] != '.' && member[i] != '[') {
                return Show(token) + ": unexpected text after [K]";
            }
        }
    }
    if (!context.types) return {};
    const TypeInfo* info = context.types->Find(type);
    if (!info) return "no component type \"" + type + "\" is registered";
    // Only the type and the first field are looked up; names and indexes in the selectors are
    // checked for spelling alone.
    if (!info->FindField(fieldName)) return type + " has no field \"" + fieldName + "\"";
    return {};
}

std::string ScriptSyntax::CheckMethod(const ScriptToken& token, bool hasArgument,
                                      const ScriptParseContext& context) {
    std::string type;
    std::string method;
    // SplitMember leaves later dots in the member, so "T.m.x" is refused here: a method takes no
    // selectors.
    if (token.quoted || !SplitMember(token.text, type, method) || method.find('.') != std::string::npos) {
        return Show(token) + " is not TYPE.METHOD";
    }
    if (!context.types) return {};
    const TypeInfo* info = context.types->Find(type);
    if (!info) return "no component type \"" + type + "\" is registered";
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return type + " has no method \"" + method + "\" callable by name";
    if (m->arg == ArgKind::None && hasArgument) return token.text + " takes no argument";
    if (m->arg != ArgKind::None && !hasArgument) return token.text + " needs an argument";
    return {};
}

std::string ScriptSyntax::Show(const ScriptToken& token) {
    return token.quoted ? ScriptCompare::Quote(token.text) : "\"" + token.text + "\"";
}

}  // namespace gw
