/*
 * Turns the text of an automation script into a flat list of commands and a list of errors,
 * without running anything. Load reads the file and hands its text to Parse, which sets up one
 * Reading and lets ReadLines walk the lines; a line passes through Tokenize, a lookup in
 * ScriptVocabulary and the parse step of its command. For an include line ReadLines calls itself
 * on the other file's text, so those commands land in the same list at that place, while the
 * shared Reading carries the limits and the chain of open files through the recursion. A faulty
 * line adds an error and reading goes on, unless a limit of the whole script was passed.
 */
#include "platform/automation/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/automation/script_syntax.h"
#include "platform/automation/script_vocabulary.h"

namespace gw {

namespace {

// The newline is not listed because ReadLines has already cut the text at it. The carriage return
// is, so files with \r\n line ends read like those with \n.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// A single quoted argument gives its text without quotes and with escapes resolved; anything else
// is cut from `source` as written, so `log "a" b` gives `"a" b`. This relies on the token offsets
// being relative to `source`, which ReadLines sees to.
std::string ScriptCommand::ArgumentText() const {
    if (args.empty()) return {};
    if (args.size() == 1 && args.front().quoted) return args.front().text;
    return source.substr(args.front().begin, args.back().end - args.front().begin);
}

// Offsets count bytes of `line` and include the quotes: `log "a\"b" # x` gives `log` at 0 to 3 and
// a quoted word at 4 to 10 whose text is a"b. After a failure `out` still holds the words before
// the faulty one.
bool Script::Tokenize(std::string_view line, std::vector<ScriptToken>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word starts, so `a#b` stays one word.
        if (line[i] == '#') break;
        ScriptToken token;
        token.begin = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves the loop with `closed` still false
                    // and is reported as an unterminated string.
                    if (i + 1 >= n) break;
                    char next = line[i + 1];
                    if (next != '"' && next != '\\') {
                        error = std::string("unknown escape \\") + next + " in a string (only \\\" and \\\\)";
                        return false;
                    }
                    token.text += next;
                    i += 2;
                    continue;
                }
                token.text += c;
                ++i;
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            // Without this check `"a"b` would silently become two words.
            if (i < n && !IsBlank(line[i])) {
                error = "a string must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && !IsBlank(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside the word \"" +
                            std::string(line.substr(token.begin, i - token.begin)) + "\"";
                    return false;
                }
                token.text += line[i];
                ++i;
            }
        }
        token.end = i;
        out.push_back(std::move(token));
    }
    return true;
}

std::string Script::Format(int line, std::string_view message) {
    return "script:" + std::to_string(line) + ": " + std::string(message);
}

std::string Script::Format(int line, std::string_view where, std::string_view message) {
    if (where.empty()) return Format(line, message);
    return "script:" + std::to_string(line) + ": in " + std::string(where) + ": " + std::string(message);
}

// State shared by the nested ReadLines calls of one Parse, so the limits count for the script as a
// whole and not for each file.
struct Script::Reading {
    ScriptParseContext context;
    /// The files being read, outermost first, to find a cycle.
    std::vector<std::filesystem::path> open;
    // The names of the files in `open`, as the include lines wrote them, for the cycle message.
    // Both lists are pushed and popped together.
    std::vector<std::string> shown;
    // Only ever goes up: include lines that already finished or were refused still count.
    std::size_t includes = 0;
    std::size_t bytes = 0;
    /// Set when a limit of the whole script is passed: nothing more is read.
    bool stopped = false;
};

namespace {

/// What a file that is no regular file is, for the message.
std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory: return "it is a folder";
        case std::filesystem::file_type::fifo: return "it is a FIFO, not a regular file";
        case std::filesystem::file_type::socket: return "it is a socket, not a regular file";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "it is a device, not a regular file";
        default: return "it is not a regular file";
    }
}

/// Reads a whole script file into `text`; returns "" or why it cannot be read. With
/// `regularOnly` anything but a regular file is refused without waiting: it is opened without
/// blocking (opening a FIFO would wait for a writer) and its type checked on the open file, so a
/// file swapped for a FIFO after the first look is refused too.
std::string ReadScriptFile(const std::filesystem::path& file, std::string& text, bool regularOnly = false) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (regularOnly && !std::filesystem::is_regular_file(status)) return KindOf(status.type());
    // Load leaves `regularOnly` off, so the outermost script may come from a pipe, and the open
    // then waits for its writer as usual. O_CLOEXEC keeps the descriptor out of programs started
    // by exec.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) return errno == EINTR ? "opening it was interrupted" : "it cannot be opened";
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return "it cannot be opened";
    if (regularOnly && !S_ISREG(opened.st_mode))
        return KindOf(S_ISFIFO(opened.st_mode)                             ? std::filesystem::file_type::fifo
                      : S_ISCHR(opened.st_mode) || S_ISBLK(opened.st_mode) ? std::filesystem::file_type::character
                      : S_ISDIR(opened.st_mode)                            ? std::filesystem::file_type::directory
                                                                           : std::filesystem::file_type::unknown);
    const std::string tooLarge = "it is larger than " + std::to_string(Script::kMaxBytes >> 20) + " MiB";
    // Only a regular file has a size worth testing up front; for a pipe, or a file that grows
    // meanwhile, the check after the loop decides.
    if (S_ISREG(opened.st_mode) && static_cast<std::uintmax_t>(opened.st_size) > Script::kMaxBytes) return tooLarge;
    // Read in blocks up to one byte past the limit: a huge file (or an endless one) is never read
    // whole.
    text.clear();
    char block[1 << 16];
    while (text.size() <= Script::kMaxBytes) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) return errno == EINTR ? "reading it was interrupted" : "a read error";
        text.append(block, static_cast<std::size_t>(n));
    }
    if (text.size() > Script::kMaxBytes) return tooLarge;
    return {};
}

// The key by which the cycle check compares files: symlinks and `..` are resolved, so
// `a/../b.play` and `b.play` count as the same file. If that fails, the path is only tidied as
// text.
std::filesystem::path Identity(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return ec ? file.lexically_normal() : canonical;
}

}  // namespace

// `fileName` is not opened here; it gives the folder for includes and the first entry of the open
// chain, so a script that includes itself is caught at the first include. The empty prefix marks
// the text as the script's own.
Script Script::Parse(std::string_view text, std::string fileName, const TypeRegistry* types) {
    Script script;
    script.m_fileName = std::move(fileName);
    Reading reading;
    reading.context = ScriptParseContext{types};
    reading.open.push_back(Identity(script.m_fileName));
    reading.shown.push_back(std::filesystem::path(script.m_fileName).filename().string());
    script.ReadLines(text, script.m_fileName, reading, 0, {});
    return script;
}

bool Script::ReadLines(std::string_view text, const std::filesystem::path& file, Reading& reading,
                       int outerLine, const std::string& prefix) {
    const ScriptVocabulary& vocabulary = ScriptVocabulary::Get();
    int lineNumber = 0;
    // Where a line of this file is reported: its own number in the script itself, else the
    // including line and the file and line it came from.
    auto lineOf = [&] { return prefix.empty() ? lineNumber : outerLine; };
    auto whereOf = [&] { return prefix.empty() ? std::string() : prefix + ":" + std::to_string(lineNumber); };
    auto fail = [&](std::string message) { m_errors.push_back({lineOf(), std::move(message), whereOf()}); };
    if (text.size() > kMaxBytes) {
        fail("the script is " + std::to_string(text.size()) + " bytes long; scripts are at most " +
             std::to_string(kMaxBytes));
        return false;
    }
    reading.bytes += text.size();
    if (reading.bytes > kMaxTotalBytes) {
        fail("the script and its includes are more than " + std::to_string(kMaxTotalBytes >> 20) +
             " MiB in all");
        reading.stopped = true;
        return false;
    }
    int endedAt = 0;  // the line of a command the script must end with
    std::size_t start = 0;
    // `<=` lets an empty text, or the empty rest after a final newline, pass through as one line
    // without words, which adds nothing.
    while (start <= text.size() && !reading.stopped) {
        std::size_t newline = text.find('\n', start);
        std::string_view line =
            text.substr(start, newline == std::string_view::npos ? text.size() - start : newline - start);
        ++lineNumber;
        std::vector<ScriptToken> tokens;
        std::string error;
        if (line.size() > kMaxLineBytes) {
            fail("the line is " + std::to_string(line.size()) + " bytes long; lines are at most " +
                 std::to_string(kMaxLineBytes));
        } else if (std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
            fail("a NUL byte at column " + std::to_string(nul + 1));
        } else if (!Tokenize(line, tokens, error)) {
            fail(error);
        } else if (!tokens.empty()) {
            ScriptCommand command;
            command.line = lineOf();
            command.where = whereOf();
            command.name = tokens.front().text;
            command.args.assign(tokens.begin() + 1, tokens.end());
            command.source =
                std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
            // Offsets relative to the kept source text.
            std::size_t shift = tokens.front().begin;
            // For `  tap 3 4` the shift is 2, so the word `3` moves from offset 6 to offset 4 of
            // the kept source `tap 3 4`.
            for (ScriptToken& t : command.args) {
                t.begin -= shift;
                t.end -= shift;
            }
            // A quoted first word is never a command, so `"tap" 3 4` is reported as unknown.
            const ScriptCommandHandler* handler =
                tokens.front().quoted ? nullptr : vocabulary.FindCommand(command.name);
            if (!handler) {
                fail("unknown command " + ScriptSyntax::Show(tokens.front()));
            } else if (endedAt > 0) {
                fail("nothing can follow line " + std::to_string(endedAt) + ": the script ends there");
            } else if (std::string problem = handler->parse ? handler->parse(command, reading.context) : "";
                       !problem.empty()) {
                fail(problem);
            } else if (command.name == "include") {
                // The included file's lines take this line's place.
                const std::string& shown = command.args[0].text;
                // An absolute path in the include line replaces the folder, as operator/ does for
                // paths.
                const std::filesystem::path included = file.parent_path() / shown;
                const std::filesystem::path identity = Identity(included);
                std::string includedText;
                // Counted before the other checks. Setting `stopped` ends the loops of the
                // including files too, as they test the same flag.
                if (++reading.includes > kMaxIncludes) {
                    fail("include: more than " + std::to_string(kMaxIncludes) +
                         " includes in one script (with the includes of included files)");
                    reading.stopped = true;
                } else if (std::find(reading.open.begin(), reading.open.end(), identity) != reading.open.end()) {
                    std::string cycle;
                    for (const std::string& name : reading.shown) cycle += name + " -> ";
                    // Only files still being read are in `open`, so including one file twice in a
                    // row is fine. A cycle reads like `main.play -> a.play -> main.play`.
                    fail("include: " + shown + " is already being read (" + cycle + shown + ")");
                } else if (static_cast<int>(reading.open.size()) > kMaxIncludeDepth) {
                    fail("include: includes nest at most " + std::to_string(kMaxIncludeDepth) + " deep");
                } else if (std::string why = ReadScriptFile(included, includedText, /*regularOnly=*/true);
                           !why.empty()) {
                    fail("include: cannot read the script file " + included.string() + ": " + why);
                } else {
                    reading.open.push_back(identity);
                    reading.shown.push_back(shown);
                    const std::string inner = prefix.empty() ? shown : whereOf() + ": in " + shown;
                    // lineOf() hands on the outermost script's line however deep the nesting. If
                    // the included file ends the script, this include line becomes the end here,
                    // and the result carries that up to each including file.
                    if (ReadLines(includedText, included, reading, lineOf(), inner)) endedAt = lineNumber;
                    reading.open.pop_back();
                    reading.shown.pop_back();
                }
            } else if (m_commands.size() >= kMaxCommands) {
                fail("more than " + std::to_string(kMaxCommands) + " commands (with those of included files)");
                reading.stopped = true;
            } else {
                // `command` is moved from here on, so the next line asks the handler and not the
                // command.
                m_commands.push_back(std::move(command));
                if (handler->endsScript) endedAt = lineNumber;
            }
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return endedAt > 0;
}

// A file that cannot be read gives a Script with no commands and one error, so callers need only
// look at ok().
Script Script::Load(const std::filesystem::path& file, const TypeRegistry* types) {
    std::string text;
    if (std::string why = ReadScriptFile(file, text); !why.empty()) {
        Script script;
        script.m_fileName = file.string();
        script.m_errors.push_back({0, "cannot read the script file " + file.string() + ": " + why, {}});
        return script;
    }
    return Parse(text, file.string(), types);
}

}  // namespace gw
