#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gw {

/// One argument of TextFormat::Format: an integer, a real number or a text. Built implicitly
/// from the usual types, so calls read `Format("{0} of {1}", {done, total})`.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    /// Any integer type except bool and char. Unsigned values above INT64_MAX saturate.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : m_kind(Kind::Integer), m_integer(ToInt64(value)) {}
    /// A float is formatted at float precision (0.1f prints "0.1", not 0.100000001490116).
    FormatArg(float value) : m_kind(Kind::Real), m_real(value), m_single(true) {}
    FormatArg(double value) : m_kind(Kind::Real), m_real(value) {}
    /// "True" / "False".
    FormatArg(bool value) : m_kind(Kind::Text), m_text(value ? "True" : "False") {}
    FormatArg(char value) : m_kind(Kind::Text), m_text(1, value) {}
    FormatArg(const char* value) : m_kind(Kind::Text), m_text(value != nullptr ? value : "") {}
    FormatArg(std::string value) : m_kind(Kind::Text), m_text(std::move(value)) {}
    FormatArg(std::string_view value) : m_kind(Kind::Text), m_text(value) {}

    Kind GetKind() const { return m_kind; }
    std::int64_t Integer() const { return m_integer; }
    double Real() const { return m_real; }
    /// True for a Real built from a float.
    bool IsSingle() const { return m_single; }
    const std::string& Text() const { return m_text; }

private:
    template <typename T>
    static std::int64_t ToInt64(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            return value > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::int64_t>(value);
        }
    }

    Kind m_kind;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_single = false;
    std::string m_text;
};

/// Composite formatting of UI and log texts: "{index[,alignment][:format]}" placeholders.
///
/// Formats (letters in either case; numbers use '.' for decimals and ',' for groups):
/// - none or G: integers in decimal; reals as the shortest text that reads back the same value
///   (scientific, "1E+15", from 1e15 up and below 1e-4); G<n> gives n significant digits.
/// - D<n>: integers only, at least n digits, zero-padded after the minus sign.
/// - F<n>: fixed n decimals (2 when n is omitted). N<n>: the same with thousands groups.
/// - custom patterns: '0' (a digit, always shown), '#' (a digit, shown when significant), '.'
///   (the decimal point), ',' between integer placeholders (thousands groups), '%' (times 100),
///   'quoted' or "quoted" text and \-escaped characters; other characters are copied. Extra
///   integer digits go to the first placeholder: Format("{0:0.0}", {123.45}) == "123.5".
/// Reals are rounded half away from zero after reduction to 15 significant digits (7 for a
/// float), so 2.675 with F2 gives "2.68". A result that rounds to zero never shows a minus sign.
/// Texts ignore the format. Alignment pads with spaces to the given width: right-aligned when
/// positive, left-aligned when negative.
/// "{{" and "}}" write single braces. A placeholder with an index out of range, a format that
/// does not fit the value (D on a real, an unknown letter, an unterminated quote) or a malformed
/// placeholder is copied to the result unchanged; nothing throws.
class TextFormat {
public:
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);
    static std::string Format(std::string_view pattern, std::span<const FormatArg> args);
    /// One value with one format (the text after ':' in a placeholder). A format that does not
    /// fit the value gives the value's default text.
    static std::string ToString(const FormatArg& value, std::string_view format = {});
    /// A value for a log line: whole up to `maxBytes`; longer, its first `maxBytes` (never cutting a
    /// UTF-8 character) followed by "… (N bytes)".
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 200);
};

}  // namespace gw
