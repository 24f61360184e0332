/*
 * Turns numbers and texts into display strings. Format scans the pattern and hands the inside of a
 * pair of braces to AppendPlaceholder, which parses it and has FormatValue choose between default
 * text, a standard letter format and a custom pattern. Fixed-point and custom layouts first go
 * through Round, which yields a Decimal of finished digit strings, so the layout code only places
 * characters. A helper that cannot use its input returns false, and the public functions then copy
 * the placeholder or fall back to the default text.
 */
#include "platform/core/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace gw {

namespace {

// Significant digits kept before rounding, few enough to drop binary noise: 0.1f widened to double
// is 0.10000000149, and seven digits bring back 0.1.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Indices and widths beyond this are treated as malformed rather than building huge strings
// (precisions stop at three digits, 999).
constexpr int kMaxWidth = 99999;

// A rounded number as decimal digit strings.
struct Decimal {
    std::string integer;   ///< No leading zeros; empty for a zero integer part.
    std::string fraction;  ///< Exactly the requested number of decimals.
    bool negative = false;

    bool IsZero() const {
        for (char c : integer) {
            if (c != '0') return false;
        }
        for (char c : fraction) {
            if (c != '0') return false;
        }
        return true;
    }
};

// Rounds |value| * scale to `decimals` places, half away from zero, after reducing it to
// `precision` significant digits.
Decimal RoundReal(double value, int precision, int decimals, double scale) {
    Decimal result;
    value *= scale;
    result.negative = value < 0.0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        result.fraction.assign(static_cast<std::size_t>(decimals), '0');
        return result;
    }

    // "d.ddde+XX": the significant digits and the power of ten of the first one.
    char buffer[64];
    // Rounding works on decimal text because the double nearest 2.675 lies slightly below it and
    // would round to 2.67. Here 15 digits give "267500000000000"; for two decimals the first three
    // are kept and the next, a 5, rounds them up to "268", read as 2.68.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    int pointPos = exponent + 1;  // digits before the decimal point

    // Number of leading digits that survive. Below zero, even the first digit lies past the one
    // that decides rounding, so the result is zero: 0.004 with one decimal has pointPos -2 and
    // keep -1.
    const long keep = static_cast<long>(pointPos) + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<long>(digits.size())) {
        // At keep 0 no digit survives, but the first can still round up: 0.05 with one decimal
        // becomes "1" with pointPos 0, which is 0.1.
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {
                // The carry ran past the first digit, so the number gains a place: 9.996 with two
                // decimals goes from "999" to "000", then to "1000" with the point after two
                // digits, 10.00.
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }

    // Positions outside the digits read as zero. This fills the places after the last significant
    // digit of a large number and the zeros after the point of a small one: 0.05 starts its
    // decimals at index -1.
    const auto digitAt = [&](long index) {
        return index >= 0 && index < static_cast<long>(digits.size())
                   ? digits[static_cast<std::size_t>(index)]
                   : '0';
    };
    for (long i = 0; i < pointPos; ++i) result.integer.push_back(digitAt(i));
    for (long i = 0; i < decimals; ++i) result.fraction.push_back(digitAt(pointPos + i));
    const std::size_t firstNonZero = result.integer.find_first_not_of('0');
    result.integer.erase(0, firstNonZero == std::string::npos ? result.integer.size() : firstNonZero);
    return result;
}

// Integers bypass double, so all 19 digits stay exact. Each percent sign appends two zeros (7
// becomes 700), except to a zero, whose integer part must stay empty.
Decimal RoundInteger(std::int64_t value, int decimals, int percentCount) {
    Decimal result;
    result.negative = value < 0;
    // Through unsigned arithmetic so that INT64_MIN has a magnitude too.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    if (magnitude != 0) {
        result.integer = std::to_string(magnitude);
        result.integer.append(static_cast<std::size_t>(percentCount) * 2, '0');
    }
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
}

Decimal Round(const FormatArg& value, int decimals, int percentCount = 0) {
    if (value.GetKind() == FormatArg::Kind::Integer)
        return RoundInteger(value.Integer(), decimals, percentCount);
    return RoundReal(value.Real(), value.IsSingle() ? kFloatDigits : kDoubleDigits, decimals,
                     std::pow(100.0, percentCount));
}

// Appends integer digits with ',' between groups of three.
void AppendGrouped(std::string& out, const std::string& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the number of digits left is a multiple of three: in "1234567" before
        // i = 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The shortest text that reads back as the same double (or float), laid out like "123.45",
// "0.001" or "1.5E+20".
std::string Shortest(double value, bool single) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return "0";
    // to_chars writes no terminator, so a zero byte is added for the scan and atoi below.
    char buffer[64];
    const std::to_chars_result r =
        single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                               std::chars_format::scientific)
               : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    *r.ptr = '\0';
    std::string digits;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
        return out;
    }
    // Where the point falls among the digits. 123.45 is "12345" with exponent 2, so it goes after
    // three; 0.001 is "1" with exponent -3, which gives -2 and so two zeros after "0."; 1200 is
    // "12" with pointPos 4 and gets two zeros appended.
    const int pointPos = exponent + 1;
    if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        out += digits;
        out.append(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(pointPos));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(pointPos));
    }
    return out;
}

std::string DefaultText(const FormatArg& value) {
    switch (value.GetKind()) {
        case FormatArg::Kind::Integer: return std::to_string(value.Integer());
        case FormatArg::Kind::Real: return Shortest(value.Real(), value.IsSingle());
        case FormatArg::Kind::Text: break;
    }
    return value.Text();
}

// Fixed-point with a minus sign only when a non-zero digit is shown.
std::string Fixed(const Decimal& d, int minIntegerDigits, bool grouped) {
    // Decimal leaves a zero integer part empty, so the callers ask for at least one digit to get
    // "0.50" instead of ".50". Padding precedes the sign: -5 with D3 is "-005".
    std::string integer = d.integer;
    if (static_cast<int>(integer.size()) < minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    }
    // The sign depends on the rounded digits: -0.001 with F2 is "0.00".
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    if (grouped) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (!d.fraction.empty()) {
        out.push_back('.');
        out += d.fraction;
    }
    return out;
}

// A letter followed by up to three digits, e.g. "D2", "f", "N0".
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // Other shapes, such as "0.00", return false and are then read as custom patterns. The length
    // limit keeps precision at 999 or less. A precision of -1 means none was given, unlike the
    // explicit 0 of F0.
    if (format.empty() || format.size() > 4) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            precision = precision * 10 + (format[i] - '0');
        }
    }
    letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    return true;
}

bool FormatStandard(const FormatArg& value, char letter, int precision, std::string& out) {
    const bool integer = value.GetKind() == FormatArg::Kind::Integer;
    // D is left out so that it reaches its own check and fails on NaN as on other reals.
    if (!integer && !std::isfinite(value.Real()) && letter != 'D') {
        out = NonFinite(value.Real());
        return true;
    }
    switch (letter) {
        case 'D':
            if (!integer) return false;
            out = Fixed(Round(value, 0), precision < 1 ? 1 : precision, false);
            return true;
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            out = Fixed(Round(value, decimals), 1, letter == 'N');
            return true;
        }
        case 'G': {
            if (precision <= 0) {
                out = DefaultText(value);
                return true;
            }
            const double real = integer ? static_cast<double>(value.Integer()) : value.Real();
            char buffer[1100];
            std::snprintf(buffer, sizeof buffer, "%.*G", precision, real);
            out = buffer;
            // %G keeps the sign of a negative zero.
            if (out == "-0") out = "0";
            return true;
        }
        default: return false;
    }
}

enum class TokenType { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    TokenType type;
    std::string literal;
};

// Splits the pattern into tokens. Quoted and escaped characters become literals, so a '0' or '%'
// among them neither takes a digit nor scales the value. False for a ';', a trailing backslash or
// an unclosed quote.
bool ParseCustom(std::string_view format, std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
            case '0': tokens.push_back({TokenType::Zero, {}}); break;
            case '#': tokens.push_back({TokenType::Hash, {}}); break;
            case '.': tokens.push_back({TokenType::Point, {}}); break;
            case ',': tokens.push_back({TokenType::Comma, {}}); break;
            case '%': tokens.push_back({TokenType::Percent, {}}); break;
            case ';': return false;  // sections for negative and zero values are not supported
            case '\\':
                if (i + 1 >= format.size()) return false;
                tokens.push_back({TokenType::Literal, std::string(1, format[++i])});
                break;
            case '\'':
            case '"': {
                const std::size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) return false;
                tokens.push_back({TokenType::Literal, std::string(format.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default: tokens.push_back({TokenType::Literal, std::string(1, c)}); break;
        }
    }
    return true;
}

// Passes over the tokens twice: first to count the placeholders, which tells Round how many
// decimals to keep, then to write the digits and literals in pattern order. Integer digits are
// lined up with their placeholders from the right, decimals from the left.
bool FormatCustom(const FormatArg& value, std::string_view format, std::string& out) {
    std::vector<Token> tokens;
    if (!ParseCustom(format, tokens)) return false;
    if (value.GetKind() == FormatArg::Kind::Real && !std::isfinite(value.Real())) {
        out = NonFinite(value.Real());
        return true;
    }

    // Equals tokens.size() until a point is seen, so in a pattern without one all digit
    // placeholders count as integer places.
    std::size_t point = tokens.size();
    int integerPlaces = 0, firstZero = -1, decimalPlaces = 0, lastDecimalZero = 0, percentCount = 0;
    bool grouped = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenType type = tokens[i].type;
        const bool digit = type == TokenType::Zero || type == TokenType::Hash;
        if (type == TokenType::Percent) ++percentCount;
        if (type == TokenType::Point && point == tokens.size()) {
            point = i;
        } else if (digit && i < point) {
            if (type == TokenType::Zero && firstZero < 0) firstZero = integerPlaces;
            ++integerPlaces;
        } else if (digit) {
            ++decimalPlaces;
            if (type == TokenType::Zero) lastDecimalZero = decimalPlaces;
        } else if (type == TokenType::Comma && i < point && integerPlaces > 0) {
            // A comma between integer placeholders turns on thousands groups.
            for (std::size_t j = i + 1; j < point; ++j) {
                if (tokens[j].type == TokenType::Zero || tokens[j].type == TokenType::Hash) grouped = true;
            }
        }
    }
    if (percentCount > 4) return false;

    const Decimal d = Round(value, decimalPlaces, percentCount);
    std::string integer = d.integer;
    // "#00" has three places and firstZero 1, so at least two digits are shown: 5 becomes "05".
    const int minInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    // Trailing zeros are trimmed back to the last '0' placeholder: "0.0##" shows 1.5 as "1.5", not
    // "1.500", and "0.##" shows 2 as "2" with no point.
    int shownDecimals = decimalPlaces;
    while (shownDecimals > lastDecimalZero &&
           d.fraction[static_cast<std::size_t>(shownDecimals) - 1] == '0') {
        --shownDecimals;
    }

    out.clear();
    if (d.negative && !d.IsZero()) out.push_back('-');
    const int length = static_cast<int>(integer.size());
    // With "0.0" and 123.45, rounded to 123.5, length is 3 and offset 2: the first placeholder
    // writes "1" and "2" before its own "3". A negative offset means too few digits, and the
    // leading '#' places write nothing.
    const int offset = length - integerPlaces;  // digits beyond the placeholders go to the first one
    const auto emitDigit = [&](int j) {
        out.push_back(integer[static_cast<std::size_t>(j)]);
        if (grouped && j < length - 1 && (length - 1 - j) % 3 == 0) out.push_back(',');
    };
    int integerIndex = 0, decimalIndex = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool digit = token.type == TokenType::Zero || token.type == TokenType::Hash;
        if (i < point && digit) {
            if (integerIndex == 0) {
                for (int j = 0; j < offset; ++j) emitDigit(j);
            }
            const int j = integerIndex + offset;
            if (j >= 0) emitDigit(j);
            ++integerIndex;
        } else if (i == point) {
            // A pattern like ".00" has no integer placeholder, so the whole integer part is
            // written at the point: 12.5 gives "12.50".
            if (integerPlaces == 0) {
                for (int j = 0; j < length; ++j) emitDigit(j);
            }
            if (shownDecimals > 0) out.push_back('.');
        } else if (digit) {
            if (decimalIndex < shownDecimals)
                out.push_back(d.fraction[static_cast<std::size_t>(decimalIndex)]);
            ++decimalIndex;
        } else if (token.type == TokenType::Percent) {
            out.push_back('%');
        } else if (token.type == TokenType::Literal) {
            out += token.literal;
        }
        // Commas and further points write nothing themselves.
    }
    return true;
}

// The standard form is tried first, so a lone letter is never a custom pattern: "x" fails as an
// unknown letter, while "0x" is a pattern with a literal x.
bool FormatValue(const FormatArg& value, std::string_view format, std::string& out) {
    if (value.GetKind() == FormatArg::Kind::Text || format.empty()) {
        out = DefaultText(value);
        return true;
    }
    char letter = 0;
    int precision = -1;
    if (ParseStandard(format, letter, precision)) return FormatStandard(value, letter, precision, out);
    return FormatCustom(value, format, out);
}

// Advances pos over the digits. False when there are none or the value exceeds limit, which is
// tested after each digit so that a long run stops before the int overflows.
bool ParseNumber(std::string_view text, std::size_t& pos, int limit, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        if (value > limit) return false;
        ++pos;
    }
    return pos > start;
}

// "index[,alignment][:format]" without the braces.
bool AppendPlaceholder(std::string_view inner, std::span<const FormatArg> args, std::string& out) {
    // Writes to out only after all the checks have passed, so on false the caller can copy the
    // placeholder as it stands.
    std::size_t pos = 0;
    int index = 0;
    if (!ParseNumber(inner, pos, kMaxWidth, index)) return false;
    int width = 0;
    bool leftAligned = false;
    if (pos < inner.size() && inner[pos] == ',') {
        ++pos;
        if (pos < inner.size() && inner[pos] == '-') {
            leftAligned = true;
            ++pos;
        }
        if (!ParseNumber(inner, pos, kMaxWidth, width)) return false;
    }
    std::string_view format;
    if (pos < inner.size()) {
        if (inner[pos] != ':') return false;
        format = inner.substr(pos + 1);
        // The caller cut at the first '}', so a '{' here means an earlier brace was left open, as
        // in "{0:F2 {1}".
        if (format.find('{') != std::string_view::npos) return false;
    }
    if (static_cast<std::size_t>(index) >= args.size()) return false;

    std::string text;
    if (!FormatValue(args[static_cast<std::size_t>(index)], format, text)) return false;
    // Compared first because the unsigned subtraction would wrap for a text longer than width.
    // "{0,5}" with 42 gets three spaces in front.
    const std::size_t padding = static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    if (!leftAligned) out.append(padding, ' ');
    out += text;
    if (leftAligned) out.append(padding, ' ');
    return true;
}

}  // namespace

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string TextFormat::Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out.push_back('{');
                i += 2;
                continue;
            }
            const std::size_t close = pattern.find('}', i + 1);
            // With no closing brace left, the remainder is plain text.
            if (close == std::string_view::npos) {
                out.append(pattern.substr(i));
                break;
            }
            if (!AppendPlaceholder(pattern.substr(i + 1, close - i - 1), args, out)) {
                out.append(pattern.substr(i, close - i + 1));
            }
            i = close + 1;
        } else if (c == '}') {
            out.push_back('}');
            i += i + 1 < pattern.size() && pattern[i + 1] == '}' ? 2 : 1;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::string TextFormat::ToString(const FormatArg& value, std::string_view format) {
    std::string out;
    if (!FormatValue(value, format, out)) out = DefaultText(value);
    return out;
}

std::string TextFormat::Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // Steps back to the start of a character: if a two-byte character begins the text and one byte
    // is allowed, the cut lands on its second byte and moves to 0. text[cut] exists because the
    // text is longer than maxBytes.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return std::string(text.substr(0, cut)) + "\u2026 (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace gw
