/*
 * Turns operator text into a CompareOp, evaluates it on numbers, angles and strings, and formats
 * values for messages. Each comparison reduces its operands to two facts, equal and less, and
 * hands them to Ordered, so the six operators share one notion of equality. Numbers and angles are
 * equal within a tolerance, strings only on an exact match. The functions keep no state between
 * calls.
 */
#include "platform/automation/script_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gw {

std::optional<CompareOp> ScriptCompare::ParseOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

const char* ScriptCompare::OpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "==";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::Greater: return ">";
        case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

bool ScriptCompare::ApproximatelyEqual(double a, double b) {
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kTolerance * scale;
}

namespace {

// Equal takes precedence over less: for 1.0 against 1.00005 both are true, so < fails while <=
// holds.
bool Ordered(bool equal, bool less, CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return equal;
        case CompareOp::NotEqual: return !equal;
        case CompareOp::Less: return less && !equal;
        case CompareOp::LessEqual: return less || equal;
        case CompareOp::Greater: return !less && !equal;
        case CompareOp::GreaterEqual: return !less || equal;
    }
    return false;
}

}  // namespace

bool ScriptCompare::Numbers(double actual, CompareOp op, double expected) {
    // With NaN both equal and less would come out false, which Ordered reads as greater, so it is
    // settled here: only != holds.
    if (std::isnan(actual) || std::isnan(expected)) return op == CompareOp::NotEqual;
    return Ordered(ApproximatelyEqual(actual, expected), actual < expected, op);
}

bool ScriptCompare::Angles(double actual, CompareOp op, double expected) {
    if (std::isnan(actual) || std::isnan(expected)) return op == CompareOp::NotEqual;
    auto wrap = [](double degrees) {
        double r = std::fmod(degrees, 360.0);
        if (r < 0.0) r += 360.0;
        // A tiny negative remainder plus 360 can round to exactly 360, which has to read as 0.
        return r >= 360.0 ? 0.0 : r;
    };
    actual = wrap(actual);
    expected = wrap(expected);
    double around = std::fabs(actual - expected);
    // Takes the shorter way round: 359.99 against 0 gives min(359.99, 0.01) = 0.01, inside the
    // tolerance of 0.036 degrees.
    around = std::min(around, 360.0 - around);
    bool equal = around <= kTolerance * 360.0;
    return Ordered(equal, actual < expected, op);
}

bool ScriptCompare::Strings(std::string_view actual, CompareOp op, std::string_view expected) {
    int c = actual.compare(expected);
    return Ordered(c == 0, c < 0, op);
}

std::string ScriptCompare::FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string ScriptCompare::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace gw
