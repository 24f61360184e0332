/*
 * Checks an address and hands it to an opener program running as a separate process. OpenUrl and
 * IsOpenableUrl share RefusalReason, so they agree on what is allowed. A refused address is logged
 * through Printable and starts nothing; an accepted one becomes the single argument of the program
 * kept in OpenerSetting. A detached thread then waits for the child.
 */
#include "platform/net/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace gw {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";
constexpr std::size_t kMaxAddressLength = 8192;

// A function-local static is built on first use, so the setting is ready even when other static
// initialisers ask for it.
std::string& OpenerSetting() {
    static std::string program = kDefaultOpener;
    return program;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// The address for a log line: control characters shown as \xNN, long ones cut.
std::string Printable(std::string_view address) {
    std::string out;
    // The cut counts input bytes before escaping, so the result can be longer than 200: a newline
    // alone becomes the four characters "\x0A".
    for (char ch : address.substr(0, 200)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            static const char* digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += ch;
        }
    }
    if (address.size() > 200) out += "...";
    return out;
}

/// Why `address` may not be opened; empty when it may.
std::string RefusalReason(std::string_view address) {
    if (address.empty()) return "it is empty";
    if (address.size() > kMaxAddressLength) return "it is too long";
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
    }
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    const std::size_t colon = address.find(':');
    // Refuses "//host/x" (no colon), ":x" (empty scheme) and "1a:x" (digit first).
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return "it has no scheme";
    for (char c : address.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "it has no scheme";
    }
    // Lowered because schemes ignore case: "HTTPS" is accepted like "https".
    const std::string scheme = Lower(address.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "the scheme \"" + scheme + "\" is not opened (only http, https and market)";
    const std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "it has no \"//\" after the scheme";
    // The search starts after "//" and its position less 2 is the length: in "//h/p" it finds 3,
    // giving "h". With no delimiter the length is huge and substr clips it to the end; "///p"
    // gives an empty host.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty()) return "it names no host";
    return {};
}

}  // namespace

bool IsOpenableUrl(std::string_view address) {
    return RefusalReason(address).empty();
}

void SetUrlOpenerProgram(std::string program) {
    OpenerSetting() = program.empty() ? std::string(kDefaultOpener) : std::move(program);
}

const std::string& UrlOpenerProgram() {
    return OpenerSetting();
}

bool OpenUrl(std::string_view address) {
    if (const std::string reason = RefusalReason(address); !reason.empty()) {
        Log::Warning("Refused to open \"" + Printable(address) + "\": " + reason);
        return false;
    }
    const std::string& program = UrlOpenerProgram();
    // A string_view need not end in a null character, which the argument list requires.
    const std::string argument(address);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

    // The opener reads nothing from us and inherits none of our files beyond stdout and stderr.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives the opener end-of-file at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes descriptors 3 and up in the child; the call exists from glibc 2.34 on.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t pid = 0;
    // The p variant searches PATH. It returns the error number instead of setting errno, hence
    // strerror(error) below.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("Could not open \"" + Printable(address) + "\": cannot start " + program + ": " +
                   std::strerror(error));
        return false;
    }
    // Openers may run until the browser closes; reap it off the main loop so no zombie is left.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Opening URL " + argument);
    return true;
}

}  // namespace gw
