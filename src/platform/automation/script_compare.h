#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gw {

/// The comparison operators of script conditions: == != < <= > >=.
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// Comparisons as automation scripts make them.
///
/// Numbers compare as floats with a tolerance: a and b count as equal when |a - b| <=
/// kTolerance * max(1, |a|, |b|) (absolute below 1, relative above), and the ordering operators
/// agree with that (`<` needs a clearly smaller value, `<=` holds for an equal one). Angles are
/// read in [0, 360); the expected angle is wrapped into that range first, and equality goes
/// round the circle (359.99 equals 0). Strings compare exactly, byte for byte.
struct ScriptCompare {
    static constexpr double kTolerance = 1e-4;

    /// "==" and the others; nothing for any other text.
    static std::optional<CompareOp> ParseOp(std::string_view text);
    static const char* OpText(CompareOp op);

    static bool ApproximatelyEqual(double a, double b);
    static bool Numbers(double actual, CompareOp op, double expected);
    /// Degrees; `actual` as read back from a rotation (in [0, 360)), `expected` anything.
    static bool Angles(double actual, CompareOp op, double expected);
    /// Only == and != are meaningful for strings; the ordering operators compare byte-wise.
    static bool Strings(std::string_view actual, CompareOp op, std::string_view expected);

    /// Short form of a number for messages: "3", "2.5", "0.333333".
    static std::string FormatNumber(double value);
    /// A string in double quotes with " and \ escaped, as a script would write it.
    static std::string Quote(std::string_view text);
};

}  // namespace gw
