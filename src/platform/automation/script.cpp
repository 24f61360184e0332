#include "platform/automation/script.h"

#include <fstream>
#include <system_error>

#include "platform/automation/script_syntax.h"
#include "platform/automation/script_vocabulary.h"

namespace gw {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string ScriptCommand::ArgumentText() const {
    if (args.empty()) return {};
    if (args.size() == 1 && args.front().quoted) return args.front().text;
    return source.substr(args.front().begin, args.back().end - args.front().begin);
}

bool Script::Tokenize(std::string_view line, std::vector<ScriptToken>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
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

Script Script::Parse(std::string_view text, std::string fileName, const TypeRegistry* types) {
    Script script;
    script.m_fileName = std::move(fileName);
    const ScriptVocabulary& vocabulary = ScriptVocabulary::Get();
    ScriptParseContext context{types};
    if (text.size() > kMaxBytes) {
        script.m_errors.push_back({0, "the script is " + std::to_string(text.size()) +
                                          " bytes long; scripts are at most " + std::to_string(kMaxBytes)});
        return script;
    }
    int lineNumber = 0;
    int endedAt = 0;  // the line of a command the script must end with
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view line =
            text.substr(start, newline == std::string_view::npos ? text.size() - start : newline - start);
        ++lineNumber;
        std::vector<ScriptToken> tokens;
        std::string error;
        if (line.size() > kMaxLineBytes) {
            script.m_errors.push_back({lineNumber, "the line is " + std::to_string(line.size()) +
                                                       " bytes long; lines are at most " +
                                                       std::to_string(kMaxLineBytes)});
        } else if (std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
            script.m_errors.push_back({lineNumber, "a NUL byte at column " + std::to_string(nul + 1)});
        } else if (!Tokenize(line, tokens, error)) {
            script.m_errors.push_back({lineNumber, error});
        } else if (!tokens.empty()) {
            ScriptCommand command;
            command.line = lineNumber;
            command.name = tokens.front().text;
            command.args.assign(tokens.begin() + 1, tokens.end());
            command.source =
                std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
            // Offsets relative to the kept source text.
            std::size_t shift = tokens.front().begin;
            for (ScriptToken& t : command.args) {
                t.begin -= shift;
                t.end -= shift;
            }
            const ScriptCommandHandler* handler =
                tokens.front().quoted ? nullptr : vocabulary.FindCommand(command.name);
            if (!handler) {
                script.m_errors.push_back(
                    {lineNumber, "unknown command " + ScriptSyntax::Show(tokens.front())});
            } else if (endedAt > 0) {
                script.m_errors.push_back({lineNumber, "nothing can follow line " + std::to_string(endedAt) +
                                                           ": the script ends there"});
            } else {
                std::string problem = handler->parse ? handler->parse(command, context) : std::string();
                if (!problem.empty())
                    script.m_errors.push_back({lineNumber, problem});
                else {
                    script.m_commands.push_back(std::move(command));
                    if (handler->endsScript) endedAt = lineNumber;
                }
            }
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return script;
}

Script Script::Load(const std::filesystem::path& file, const TypeRegistry* types) {
    auto refuse = [&](const std::string& why) {
        Script script;
        script.m_fileName = file.string();
        script.m_errors.push_back({0, "cannot read the script file " + file.string() + ": " + why});
        return script;
    };
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return refuse("no such file");
    if (std::filesystem::is_directory(status)) return refuse("it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("it cannot be opened");
    // Read in blocks up to one byte past the limit: a huge file (or an endless one) is never read
    // whole.
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) > kMaxBytes && !ec)
        return refuse(tooLarge);
    std::string text;
    char block[1 << 16];
    while (in && text.size() <= kMaxBytes) {
        in.read(block, sizeof block);
        text.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return refuse("a read error");
    if (text.size() > kMaxBytes) return refuse(tooLarge);
    return Parse(text, file.string(), types);
}

}  // namespace gw
