#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class TypeRegistry;

/// One word of a script line: a bare word, or a double-quoted string with its escapes (\" and
/// \\) resolved.
struct ScriptToken {
    std::string text;
    bool quoted = false;
    /// Offset of the word in its line (the opening quote for strings); within
    /// ScriptCommand::source once the line is parsed.
    std::size_t begin = 0;
    std::size_t end = 0;  ///< offset just past it
};

/// The condition of an `expect` or a `wait-until`: a name ("active", "store"...), its arguments,
/// and whether a `not` (or an odd number of them) stands before it.
struct ScriptCondition {
    std::string name;
    std::vector<ScriptToken> args;
    bool negated = false;
    std::string source;  ///< as written, `not` included, for messages
};

/// One command line.
struct ScriptCommand {
    int line = 0;  ///< 1-based
    std::string name;
    std::vector<ScriptToken> args;
    std::string source;  ///< the line without its comment and outer blanks
    /// For a line read through `include`: the included file (as the include line wrote it) and
    /// the line in it, "play/dig.play:12", nested ones joined by ": in ". `line` is then the
    /// script's own line that included it. Empty for the script's own lines.
    std::string where;
    /// Commands that take a condition (`expect`, `wait-until`) keep it here after parsing.
    std::optional<ScriptCondition> condition;
    /// Numbers a command's parse step read from its arguments, in its own order.
    std::vector<double> numbers;

    /// The arguments as written in the line, from the first to the last (for `log`).
    std::string ArgumentText() const;
};

/// A problem found while reading a script.
struct ScriptError {
    int line = 0;  ///< 0 when the file itself cannot be read
    std::string message;
    std::string where;  ///< the included file and line, as ScriptCommand::where
};

/// What a command's or condition's parse step may consult.
struct ScriptParseContext {
    /// When set, type, field and method names are checked against it; when null only the
    /// syntax is checked.
    const TypeRegistry* types = nullptr;
};

/// An automation script, read and checked: one command per line, `#` starts a comment (outside a
/// string and at the start of a word). Every line is checked before anything runs; the errors
/// name their lines. `include FILE` reads another script's lines in its place (FILE relative to
/// the including script's folder), so several scripts can share one copy of a part.
class Script {
public:
    /// The largest script read, and the longest line in it: anything longer is refused whole.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr std::size_t kMaxLineBytes = 1u << 20;
    /// How deep includes may nest: a script including a file that includes another is depth 2.
    static constexpr int kMaxIncludeDepth = 8;
    /// The most commands a script may hold once its includes are read in, the most include lines
    /// read in all, and the most bytes of all the files read: a few files including each other
    /// ten times over are refused quickly instead of growing to millions of commands.
    static constexpr std::size_t kMaxCommands = 1'000'000;
    static constexpr std::size_t kMaxIncludes = 10'000;
    static constexpr std::size_t kMaxTotalBytes = 64u << 20;

    /// Reads script text. Commands and conditions come from ScriptVocabulary. Text longer than
    /// kMaxBytes, a line longer than kMaxLineBytes and a NUL byte are errors. `fileName` is the
    /// folder includes are found from; an included file that cannot be read or is no regular file
    /// (a folder, a FIFO, a device: refused without opening it), an include cycle and nesting deeper
    /// than kMaxIncludeDepth are errors at the include line. Passing kMaxCommands, kMaxIncludes or
    /// kMaxTotalBytes is one error at the line that passed it, and nothing after it is read.
    static Script Parse(std::string_view text, std::string fileName, const TypeRegistry* types = nullptr);
    /// Reads a script file; a file that cannot be read (missing, a folder, unreadable, larger than
    /// kMaxBytes) gives one error at line 0.
    static Script Load(const std::filesystem::path& file, const TypeRegistry* types = nullptr);

    /// Splits one line into words. False with a message for an unterminated string, an unknown
    /// escape or a quote inside a word. Stops at a comment.
    static bool Tokenize(std::string_view line, std::vector<ScriptToken>& out, std::string& error);

    bool ok() const { return m_errors.empty(); }
    const std::vector<ScriptCommand>& commands() const { return m_commands; }
    const std::vector<ScriptError>& errors() const { return m_errors; }
    const std::string& fileName() const { return m_fileName; }

    /// "script:LINE: message", the form every script problem is printed in.
    static std::string Format(int line, std::string_view message);
    /// The same for a line that may come from an included file: "script:LINE: in WHERE: message".
    static std::string Format(int line, std::string_view where, std::string_view message);

private:
    struct Reading;
    /// Reads one file's text into the script; true when its last command ends the script.
    /// `prefix` is "" for the script's own text, else what its lines' `where` starts with, and
    /// `outerLine` the script's own line that included it.
    bool ReadLines(std::string_view text, const std::filesystem::path& file, Reading& reading, int outerLine,
                   const std::string& prefix);

    std::string m_fileName;
    std::vector<ScriptCommand> m_commands;
    std::vector<ScriptError> m_errors;
};

}  // namespace gw
