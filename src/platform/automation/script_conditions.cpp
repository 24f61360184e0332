// The built-in conditions of `expect` and `wait-until`.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/automation/script_compare.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/script_syntax.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

using ParseStep = std::function<std::string(ScriptCondition&, const ScriptParseContext&)>;

// The same count goes in as both bounds, so a condition takes exactly that many arguments. It has
// to be the first check in a chain, because the later ones index c.args without looking at its
// size.
std::string CheckCount(const ScriptCondition& c, std::size_t count, std::string_view usage) {
    return ScriptSyntax::CheckArgCount(c.name, c.args, count, count, usage);
}

// An empty string means the token is fine, as in all the Check functions here. A quoted "==" is
// refused even though its text would parse, so an operator must be written bare.
std::string CheckOp(const ScriptToken& token) {
    if (!token.quoted && ScriptCompare::ParseOp(token.text)) return {};
    return ScriptSyntax::Show(token) + " is not a comparison (== != < <= > >=)";
}

// The parsed value is dropped; only the verdict matters here. The evaluating step parses the same
// token again when the condition runs.
std::string CheckNumber(const ScriptToken& token) {
    double value = 0.0;
    if (ScriptSyntax::ParseNumber(token, value)) return {};
    return ScriptSyntax::Show(token) + " is not a number";
}

// Only the bare lower-case letters pass. AxisOf relies on this, since it treats everything that is
// neither x nor y as z.
std::string CheckAxis(const ScriptToken& token) {
    if (!token.quoted && (token.text == "x" || token.text == "y" || token.text == "z")) return {};
    return ScriptSyntax::Show(token) + " is not an axis (x, y or z)";
}

/// Runs checks in order and returns the first problem.
template <class... Checks>
std::string First(Checks&&... checks) {
    // The fold runs the checks from left to right and stops calling them once problem is filled.
    // With one argument where four are needed, the count check reports and the lambdas that would
    // read c.args[3] never run.
    std::string problem;
    ((problem.empty() ? (void)(problem = checks()) : (void)0), ...);
    return problem;
}

// Dereferences the optional without testing it, so the token must already have passed CheckOp in
// the condition's parse step.
CompareOp OpOf(const ScriptToken& token) {
    return *ScriptCompare::ParseOp(token.text);
}

// ---- objects

ParseStep PathOnly(std::string usage) {
    // The usage text is captured by value because the returned step outlives the call that built
    // it.
    return [usage](ScriptCondition& c, const ScriptParseContext& context) {
        return First([&] { return CheckCount(c, 1, usage); },
                     [&] { return ScriptSyntax::CheckPath(c.args[0], context); });
    };
}

// An object that can't be resolved is an error for both wanted states, so `inactive PATH` does not
// hold for an object that isn't there; `missing` covers that case.
ConditionResult ActiveState(ScriptRunner& runner, const ScriptCondition& c, bool wantActive) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Error(error);
    bool active = object->activeInHierarchy();
    // An object that is switched on itself but not active in the hierarchy is held back by a
    // parent, and the message says so to point the reader at the right object.
    std::string seen =
        active ? "active" : (object->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
    return ConditionResult::Of(active == wantActive, seen);
}

// Here a failed lookup is an answer, not an error: with no object, `missing` holds and `exists`
// does not, and the lookup's own message becomes the text of what was seen.
ConditionResult Existence(ScriptRunner& runner, const ScriptCondition& c, bool wantExisting) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Of(!wantExisting, error);
    return ConditionResult::Of(wantExisting, "it exists (" + object->Path() + ")");
}

// Expects an axis that CheckAxis accepted; any other text would read z.
double AxisOf(const Vector3& v, const std::string& axis) {
    return axis == "x" ? v.x : (axis == "y" ? v.y : v.z);
}

// Serves both `angle` and `position`, whose arguments share one layout: path, axis, operator,
// number.
ConditionResult TransformValue(ScriptRunner& runner, const ScriptCondition& c, bool angle) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Error(error);
    // The two readings use different spaces: the angle is local, relative to the parent, while the
    // position is in world space. Moving a parent therefore changes what `position` sees.
    Vector3 v = angle ? object->transform()->localEulerAngles() : object->transform()->position();
    double actual = AxisOf(v, c.args[1].text);
    double expected = 0.0;
    // The result can be ignored because CheckNumber accepted this same token in the parse step.
    ScriptSyntax::ParseNumber(c.args[3], expected);
    CompareOp op = OpOf(c.args[2]);
    // Angles need their own comparison because they wrap: an expected -90 becomes 270 and matches
    // an actual 270, where Numbers would see a difference of 360.
    bool holds =
        angle ? ScriptCompare::Angles(actual, op, expected) : ScriptCompare::Numbers(actual, op, expected);
    return ConditionResult::Of(holds, ScriptCompare::FormatNumber(actual));
}

ParseStep AxisCondition(std::string usage) {
    // The order of the checks mirrors the argument indexes that TransformValue reads: 0 path, 1
    // axis, 2 operator, 3 number. Change one side and the other must follow.
    return [usage](ScriptCondition& c, const ScriptParseContext& context) {
        return First([&] { return CheckCount(c, 4, usage); },
                     [&] { return ScriptSyntax::CheckPath(c.args[0], context); },
                     [&] { return CheckAxis(c.args[1]); }, [&] { return CheckOp(c.args[2]); },
                     [&] { return CheckNumber(c.args[3]); });
    };
}

// ---- fields

/// A value taken out of a component field, with its type and a readable name.
struct Selected {
    // The value reached so far; Select replaces it with a part of itself for each selector it
    // applies.
    Value value;
    // The declared type of value, kept in step with it. Kind Any means no declaration is known,
    // and KindOf then goes by the content.
    FieldType type;
    // Starts as "PATH TYPE.FIELD" and grows with each selector, so an error names the exact part
    // that failed.
    std::string where;
};

/// Applies the selectors after the field name (".x", ".name", "[K]").
bool Select(Selected& s, std::string_view selectors, std::string& error) {
    // Each round consumes one selector and narrows s by it. For "[2].x" the first round takes
    // element 2 and leaves i at 3, on the dot; the second takes "x" and sets i to 5, the end. On
    // failure s stays at the last part that was reached.
    std::size_t i = 0;
    while (i < selectors.size()) {
        if (selectors[i] == '[') {
            std::size_t close = selectors.find(']', i);
            // Expects a closing bracket with digits before it; std::stoul throws on text that
            // doesn't start with a number.
            std::size_t k = std::stoul(std::string(selectors.substr(i + 1, close - i - 1)));
            i = close + 1;
            const ValueArray* items = s.value.As<ValueArray>();
            if (!items) {
                error = s.where + " is not an array";
                return false;
            }
            // k is unsigned, so the upper bound is the only one to test: with 3 elements, 0 to 2
            // pass and 3 is reported. An empty array refuses every index.
            if (k >= items->size()) {
                error = s.where + " has " + std::to_string(items->size()) + " element(s), no [" +
                        std::to_string(k) + "]";
                return false;
            }
            // The element is copied out before s.value is assigned, because items points into
            // s.value and the assignment would replace the array while its element is still being
            // read.
            Value element = (*items)[k];
            s.value = std::move(element);
            // Copied first for the same reason: the element type is reached through s.type, which
            // the next line overwrites. An array without a declared element type yields Any.
            FieldType elementType = s.type.element ? *s.type.element : FieldType{ValueKind::Any};
            s.type = std::move(elementType);
            s.where += "[" + std::to_string(k) + "]";
            continue;
        }
        // ".name"
        std::size_t next = selectors.find_first_of(".[", i + 1);
        // The name runs from after the dot to the next "." or "[", or to the end. In ".pos.x" the
        // next separator is at 4, so 3 characters are taken from index 1, giving "pos".
        std::string name(
            selectors.substr(i + 1, next == std::string_view::npos ? std::string_view::npos : next - i - 1));
        // Leaves i on the separator itself, since the top of the loop reads that character to tell
        // an index from a name.
        i = next == std::string_view::npos ? selectors.size() : next;
        std::string where = s.where + "." + name;
        float component = 0.0f;
        // The branches below may load component with the last channel for an unknown name; this
        // flag is what keeps such a value from being used.
        bool isComponent = false;
        if (const Vector3* v = s.value.As<Vector3>()) {
            isComponent = name == "x" || name == "y" || name == "z";
            component = name == "x" ? v->x : (name == "y" ? v->y : v->z);
        } else if (const Vector2* v2 = s.value.As<Vector2>()) {
            isComponent = name == "x" || name == "y";
            component = name == "x" ? v2->x : v2->y;
        } else if (const Color* col = s.value.As<Color>()) {
            isComponent = name == "r" || name == "g" || name == "b" || name == "a";
            component = name == "r" ? col->r : (name == "g" ? col->g : (name == "b" ? col->b : col->a));
        } else if (const ValueRecord* record = s.value.As<ValueRecord>()) {
            // The record supplies the value and the registered struct supplies the declared type
            // of the member. Either lookup of the type may come up empty without failing the
            // selection.
            const StructInfo* info = TypeRegistry::Get().FindStruct(s.type.structType);
            const FieldInfo* member = info ? info->FindField(name) : nullptr;
            bool found = false;
            for (const auto& [memberName, memberValue] : *record) {
                if (memberName != name) continue;
                // memberValue lives inside the record held by s.value, so it is copied before that
                // record is replaced. The loop must break right after, as its iterators are no
                // longer good.
                Value copy = memberValue;
                s.value = std::move(copy);
                found = true;
                break;
            }
            if (!found) {
                error = s.where + " has no member \"" + name + "\"";
                return false;
            }
            // A member without a registered declaration becomes Any and is compared by its
            // content. An enum loses its names this way and can then be matched by number only.
            s.type = member ? member->type : FieldType{ValueKind::Any};
            s.where = where;
            continue;
        } else {
            error = s.where + " has no part \"" + name + "\"";
            return false;
        }
        // Catches a vector or colour asked for a letter it doesn't have, such as ".z" on a
        // Vector2.
        if (!isComponent) {
            error = s.where + " has no component \"" + name + "\"";
            return false;
        }
        // A component is a plain float from here on, so one more selector, as in ".x.y", ends in
        // the "has no part" error on the next round.
        s.value = component;
        s.type = FieldType{ValueKind::Float};
        s.where = where;
    }
    return true;
}

/// What kind of comparison a value takes: its declared kind, or for free values its content.
ValueKind KindOf(const Selected& s) {
    // The declared kind wins over the content, which is looked at only for Any.
    if (s.type.kind != ValueKind::Any) return s.type.kind;
    if (s.value.Is<bool>()) return ValueKind::Bool;
    if (s.value.Is<int>()) return ValueKind::Int;
    if (s.value.Is<float>()) return ValueKind::Float;
    if (s.value.Is<std::string>()) return ValueKind::String;
    // An empty free value counts as a ref, which lets a script compare it with null.
    if (s.value.Is<ObjectRef>() || s.value.IsNone()) return ValueKind::Ref;
    if (s.value.Is<Vector2>()) return ValueKind::Vector2;
    if (s.value.Is<Vector3>()) return ValueKind::Vector3;
    if (s.value.Is<Color>()) return ValueKind::Color;
    if (s.value.Is<ValueArray>()) return ValueKind::Array;
    // Whatever matched nothing above lands here, and CompareSelected answers it with an error
    // instead of a comparison.
    return ValueKind::Struct;
}

// Reduces a ref to the game object behind it. A ref to a component gives that component's object,
// so a script can compare such a field with an object's path.
GameObject* ObjectOf(const Value& value) {
    const ObjectRef* ref = value.As<ObjectRef>();
    // A ref whose object is no longer alive is treated like an empty one, so it equals null in a
    // comparison.
    if (!ref || !ref->object || !ref->object->IsAlive()) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(ref->object)) return go;
    if (auto* component = dynamic_cast<Component*>(ref->object)) return component->gameObject();
    return nullptr;
}

ConditionResult CompareSelected(ScriptRunner& runner, const Selected& s, CompareOp op,
                                const ScriptToken& expected) {
    // Number-like kinds, strings and refs return from inside the switch; the others leave it and
    // get the error with a hint below.
    switch (KindOf(s)) {
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::LayerMask:
        case ValueKind::Float:
        case ValueKind::Enum: {
            double actual = 0.0;
            s.value.ToNumber(actual);
            const std::vector<std::string>& names = s.type.enumNames;
            std::string seen = ScriptCompare::FormatNumber(actual);
            int index = static_cast<int>(actual);
            // The range test guards the lookup in names, so an enum value without a name shows as
            // its number alone. With names Idle and Run, a value of 1 shows as "1 (Run)".
            if (s.type.kind == ValueKind::Enum && index >= 0 && index < static_cast<int>(names.size())) {
                seen += " (" + names[static_cast<std::size_t>(index)] + ")";
            }
            double wanted = 0.0;
            // A number is tried first, then the name of an enum entry, so an enum field can be
            // compared with either. The name must be bare and match exactly.
            if (!ScriptSyntax::ParseNumber(expected, wanted)) {
                auto it = std::find(names.begin(), names.end(), expected.text);
                if (s.type.kind != ValueKind::Enum || expected.quoted || it == names.end()) {
                    std::string known;
                    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
                    return ConditionResult::Error(s.where + " is " + s.type.Describe() + "; " +
                                                  ScriptSyntax::Show(expected) + " is not a number" +
                                                  (known.empty() ? "" : " nor one of " + known));
                }
                // An entry's position in enumNames is taken as its numeric value: the second name
                // becomes 1. The ordering operators thus follow the order of the list.
                wanted = static_cast<double>(it - names.begin());
            }
            return ConditionResult::Of(ScriptCompare::Numbers(actual, op, wanted), seen);
        }
        case ValueKind::String: {
            const std::string* actual = s.value.As<std::string>();
            // A field declared as a string but holding no string compares as the empty string.
            std::string text = actual ? *actual : std::string();
            return ConditionResult::Of(ScriptCompare::Strings(text, op, expected.text),
                                       ScriptCompare::Quote(text));
        }
        case ValueKind::Ref: {
            // Refs have no order, so the operators other than == and != are an error and not
            // merely false.
            if (op != CompareOp::Equal && op != CompareOp::NotEqual) {
                return ConditionResult::Error(s.where + " is a ref: compare it with == or !=");
            }
            GameObject* actual = ObjectOf(s.value);
            std::string seen = actual ? actual->Path() : "null";
            bool equal = false;
            // Only the bare word null means "no object"; a quoted "null" goes through the lookup
            // like any other path.
            if (!expected.quoted && expected.text == "null") {
                equal = actual == nullptr;
            } else {
                // The lookup's message is dropped because a path that finds nothing is a
                // legitimate operand here.
                std::string ignored;
                GameObject* target = runner.Resolve(expected, ignored);
                // An expected path that names nothing compares as text: it equals no live object.
                equal = target ? target == actual : (actual && seen == expected.text);
            }
            // Turns equality into the result for either operator: with !=, the right side is
            // false, so the condition holds exactly when equal is false.
            return ConditionResult::Of(equal == (op == CompareOp::Equal), seen);
        }
        default: break;
    }
    // Both the declared kind and the content are looked at, so a free value of kind Any still gets
    // a fitting hint.
    std::string hint;
    if (s.type.kind == ValueKind::Vector3 || s.value.Is<Vector3>())
        hint = "; compare a component (.x, .y, .z)";
    else if (s.type.kind == ValueKind::Vector2 || s.value.Is<Vector2>())
        hint = "; compare a component (.x, .y)";
    else if (s.type.kind == ValueKind::Color || s.value.Is<Color>())
        hint = "; compare a channel (.r, .g, .b, .a)";
    else if (s.value.Is<ValueArray>())
        hint = "; compare an element ([K])";
    else if (s.value.Is<ValueRecord>())
        hint = "; compare one of its members (.name)";
    return ConditionResult::Error(s.where + " is " + s.type.Describe() + hint);
}

// Works from the outside in: object, type, field, component, then the selectors. A failure at any
// stage is an error and not a false result, so != does not hold just because something is absent.
ConditionResult FieldCondition(ScriptRunner& runner, const ScriptCondition& c) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Error(error);
    std::string typeName;
    std::string member;
    ScriptSyntax::SplitMember(c.args[1].text, typeName, member);
    // Splits the field name from its selectors. A member of "path[2].x" gives cut 4, the field
    // name "path" and the selectors "[2].x"; without selectors cut is npos and substr takes the
    // whole text.
    std::size_t cut = member.find_first_of(".[");
    std::string fieldName = member.substr(0, cut);
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return ConditionResult::Error("no component type \"" + typeName + "\" is registered");
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) return ConditionResult::Error(typeName + " has no field \"" + fieldName + "\"");
    Component* component = object->GetComponent(*type);
    if (!component) return ConditionResult::Error(object->Path() + " has no " + typeName);
    // The field is read on each evaluation, so a repeated check sees its current value.
    Selected s{field->get(component), field->type, object->Path() + " " + typeName + "." + fieldName};
    // The npos test must come first, since substr with npos as its start throws.
    if (cut != std::string::npos && !Select(s, std::string_view(member).substr(cut), error)) {
        return ConditionResult::Error(error);
    }
    return CompareSelected(runner, s, OpOf(c.args[2]), c.args[3]);
}

// ---- the store

ConditionResult StoreCondition(const ScriptCondition& c) {
    // The quoting of the expected value decides the comparison: "3" asks for a string, a bare 3
    // for a number. A key holding the other kind is an error for every operator, != included.
    SettingsStore& store = Prefs::Store();
    const std::string& key = c.args[0].text;
    const ScriptToken& expected = c.args[2];
    CompareOp op = OpOf(c.args[1]);
    SettingsStore::ValueType type = store.TypeOf(key);
    const bool absent = type == SettingsStore::ValueType::None;
    // A missing key is not an error. It is compared using whatever the getter returns for it, and
    // this note tells the reader that the shown value was not stored.
    const std::string note = absent ? " (no such key)" : "";
    if (expected.quoted) {
        if (type == SettingsStore::ValueType::Int || type == SettingsStore::ValueType::Float) {
            double number = type == SettingsStore::ValueType::Int ? store.GetInt(key) : store.GetFloat(key);
            return ConditionResult::Error("\"" + key + "\" holds the number " +
                                          ScriptCompare::FormatNumber(number) + ", not a string");
        }
        std::string actual = store.GetString(key);
        return ConditionResult::Of(ScriptCompare::Strings(actual, op, expected.text),
                                   ScriptCompare::Quote(actual) + note);
    }
    if (type == SettingsStore::ValueType::String) {
        return ConditionResult::Error("\"" + key + "\" holds the string " +
                                      ScriptCompare::Quote(store.GetString(key)) + ", not a number");
    }
    // Only a stored int is read as one; a float and a missing key both go through GetFloat.
    double actual = type == SettingsStore::ValueType::Int ? static_cast<double>(store.GetInt(key))
                                                          : static_cast<double>(store.GetFloat(key));
    double wanted = 0.0;
    ScriptSyntax::ParseNumber(expected, wanted);
    return ConditionResult::Of(ScriptCompare::Numbers(actual, op, wanted),
                               ScriptCompare::FormatNumber(actual) + note);
}

// ---- log lines and notices

// `NAME contains "TEXT"`: true when `contains` finds TEXT in one of them (`one` names one, `none`
// says there is none).
ScriptConditionHandler ContainsCondition(const std::string& name, const std::string& one,
                                         const std::string& none, bool (*contains)(std::string_view)) {
    const std::string usage = name + " contains \"TEXT\"";
    // Three parts make up a handler: the usage text, the parse step that checks the arguments, and
    // the evaluating step. The lambdas capture copies because the handler outlives this call's
    // parameters.
    return {usage,
            [usage](ScriptCondition& c, const ScriptParseContext&) {
                return First([&] { return CheckCount(c, 2, usage); },
                             [&]() -> std::string {
                                 if (!c.args[0].quoted && c.args[0].text == "contains") return {};
                                 return "expected " + usage;
                             });
            },
            [one, none, contains](ScriptRunner&, const ScriptCondition& c) {
                // The test is a plain function without a runner, so the evaluating step ignores
                // the one it is given.
                const bool found = contains(c.args[1].text);
                return ConditionResult::Of(found, (found ? one : none) + " contains it");
            }};
}

}  // namespace

// Pairs each name with a parse step and an evaluating step. The evaluators index c.args and
// dereference operators unchecked, so every change to an argument layout has to be made in both.
void RegisterBuiltinScriptConditions(ScriptVocabulary& v) {
    v.SetCondition("active",
                   {"active PATH", PathOnly("active PATH"),
                    [](ScriptRunner& r, const ScriptCondition& c) { return ActiveState(r, c, true); }});
    v.SetCondition("inactive",
                   {"inactive PATH", PathOnly("inactive PATH"),
                    [](ScriptRunner& r, const ScriptCondition& c) { return ActiveState(r, c, false); }});
    v.SetCondition("exists",
                   {"exists PATH", PathOnly("exists PATH"),
                    [](ScriptRunner& r, const ScriptCondition& c) { return Existence(r, c, true); }});
    v.SetCondition("missing",
                   {"missing PATH", PathOnly("missing PATH"),
                    [](ScriptRunner& r, const ScriptCondition& c) { return Existence(r, c, false); }});

    v.SetCondition("store", {"store KEY OP VALUE",
                             [](ScriptCondition& c, const ScriptParseContext&) {
                                 return First([&] { return CheckCount(c, 3, "store KEY OP VALUE"); },
                                              [&] { return CheckOp(c.args[1]); },
                                              [&]() -> std::string {
                                                  // Any quoted text is a valid string operand, while a
                                                  // bare word must be a number. The advice about
                                                  // quotes is added only when there is a problem, as
                                                  // an empty result has to stay empty.
                                                  if (c.args[2].quoted) return {};
                                                  std::string problem = CheckNumber(c.args[2]);
                                                  return problem.empty()
                                                             ? problem
                                                             : problem + " (write strings in double quotes)";
                                              });
                             },
                             [](ScriptRunner&, const ScriptCondition& c) { return StoreCondition(c); }});

    v.SetCondition("scene", {"scene == NAME",
                             [](ScriptCondition& c, const ScriptParseContext&) {
                                 // Two arguments are counted because the operator is one of them:
                                 // `scene == Menu` has "==" at 0 and "Menu" at 1.
                                 return First([&] { return CheckCount(c, 2, "scene == NAME"); },
                                              [&]() -> std::string {
                                                  const ScriptToken& op = c.args[0];
                                                  if (!op.quoted && (op.text == "==" || op.text == "!="))
                                                      return {};
                                                  return "scene compares with == or !=, not " +
                                                         ScriptSyntax::Show(op);
                                              });
                             },
                             [](ScriptRunner& r, const ScriptCondition& c) {
                                 const std::string& name = r.engine().activeScene().name();
                                 // An exact, case-sensitive match on the token's text, so the name
                                 // may be written with or without quotes.
                                 bool equal = name == c.args[1].text;
                                 return ConditionResult::Of(equal == (c.args[0].text == "=="),
                                                            ScriptCompare::Quote(name));
                             }});

    v.SetCondition("timescale", {"timescale OP VALUE",
                                 [](ScriptCondition& c, const ScriptParseContext&) {
                                     return First([&] { return CheckCount(c, 2, "timescale OP VALUE"); },
                                                  [&] { return CheckOp(c.args[0]); },
                                                  [&] { return CheckNumber(c.args[1]); });
                                 },
                                 [](ScriptRunner&, const ScriptCondition& c) {
                                     double wanted = 0.0;
                                     ScriptSyntax::ParseNumber(c.args[1], wanted);
                                     return ConditionResult::Of(
                                         ScriptCompare::Numbers(Time::timeScale, OpOf(c.args[0]), wanted),
                                         ScriptCompare::FormatNumber(Time::timeScale));
                                 }});

    v.SetCondition("field", {"field PATH TYPE.FIELD OP VALUE",
                             [](ScriptCondition& c, const ScriptParseContext& context) {
                                 // VALUE is not checked here because what it may be depends on the
                                 // field's type: a number, an enum name, a string or a path. An
                                 // unsuitable one shows up as an error from CompareSelected when
                                 // the condition runs.
                                 return First(
                                     [&] { return CheckCount(c, 4, "field PATH TYPE.FIELD OP VALUE"); },
                                     [&] { return ScriptSyntax::CheckPath(c.args[0], context); },
                                     [&] { return ScriptSyntax::CheckField(c.args[1], context); },
                                     [&] { return CheckOp(c.args[2]); });
                             },
                             FieldCondition});

    v.SetCondition("angle",
                   {"angle PATH x|y|z OP DEGREES (local Euler angle, read in [0, 360))",
                    AxisCondition("angle PATH x|y|z OP DEGREES (local Euler angle, read in [0, 360))"),
                    [](ScriptRunner& r, const ScriptCondition& c) { return TransformValue(r, c, true); }});
    v.SetCondition(
        "position",
        {"position PATH x|y|z OP VALUE (world)", AxisCondition("position PATH x|y|z OP VALUE (world)"),
         [](ScriptRunner& r, const ScriptCondition& c) { return TransformValue(r, c, false); }});

    v.SetCondition("log", ContainsCondition("log", "a log line", "no log line", Log::Contains));
    v.SetCondition("notice",
                   ContainsCondition("notice", "an on-screen notice", "no notice", Notices::Contains));

    // These need the UI layer, which registers the real ones.
    v.SetCondition(
        "text",
        {"text PATH ==|!=|contains \"TEXT\" (as shown: {key:ACTION} reads as its key)",
         [](ScriptCondition& c, const ScriptParseContext& context) {
             return First(
                 [&] { return CheckCount(c, 3, "text PATH ==|!=|contains \"TEXT\""); },
                 [&] { return ScriptSyntax::CheckPath(c.args[0], context); },
                 [&]() -> std::string {
                     // Besides equality this accepts the word contains, but none of the ordering
                     // operators.
                     const ScriptToken& op = c.args[1];
                     if (!op.quoted && (op.text == "==" || op.text == "!=" || op.text == "contains")) {
                         return {};
                     }
                     return "text compares with ==, != or contains, not " + ScriptSyntax::Show(op);
                 });
         },
         [](ScriptRunner&, const ScriptCondition& c) { return ConditionResult::NotAvailable(c.name); }});
    // The arguments are still checked in full, so a mistake in the script is reported at parsing
    // even while the evaluation can only answer that the condition is not available.
    v.SetCondition("interactable", {"interactable PATH", PathOnly("interactable PATH"),
                                    [](ScriptRunner&, const ScriptCondition& c) {
                                        return ConditionResult::NotAvailable(c.name);
                                    }});
}

}  // namespace gw
