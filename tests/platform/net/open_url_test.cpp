/*
 * Runs OpenUrl against a shell script that takes the place of the system opener, so the tests see
 * exactly which arguments a started program receives. The fixture builds a temporary folder
 * holding the script and a calls folder, and WaitForCalls polls that folder because the opener
 * runs as a separate process. Accepted addresses are compared with the recorded calls, and refused
 * ones are judged by the return value, the log and the lack of a recording.
 */
#include "platform/net/open_url.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

/// Points the opener at a script that records the arguments of each call in a file of its own
/// (written whole, then renamed into place) instead of opening anything.
class OpenUrlTest : public ::testing::Test {
protected:
    OpenUrlTest() {
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the real folder name.
        std::string pattern = (fs::path(testing::TempDir()) / "gw_open_url_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        fs::create_directory(folder / "calls");
        recorder = folder / "record-args";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before anything runs it. In the script, $$ is the shell's process id, which
        // keeps simultaneous calls in separate files, and printf repeats its format to end each
        // argument with a NUL, so spaces and line breaks inside an argument survive.
        std::ofstream(recorder)
            << "#!/bin/sh\n"
            << "out='" << (folder / "calls").string() << "'\n"
            << "printf '%s\\0' \"$@\" > \"$out/part.$$\" && mv \"$out/part.$$\" \"$out/call.$$\"\n";
        fs::permissions(recorder, fs::perms::owner_all);
        SetUrlOpenerProgram(recorder.string());
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    ~OpenUrlTest() override {
        SetUrlOpenerProgram("");
        Log::SetEcho(true);
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // in a destructor would end the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    /// The argument lists of the recorded calls, once `count` calls are in (or 5 s have passed).
    std::vector<std::vector<std::string>> WaitForCalls(std::size_t count) const {
        std::vector<std::vector<std::string>> calls;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (true) {
            // Every pass reads the whole folder again, so results of the previous pass must go or
            // calls would be counted twice.
            calls.clear();
            for (const auto& entry : fs::directory_iterator(folder / "calls")) {
                if (entry.path().filename().string().rfind("call.", 0) != 0) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                std::vector<std::string> args;
                std::size_t start = 0;
                // Each argument ends with a NUL, so the bytes a, NUL, b, NUL give "a" and "b", and
                // the loop stops when no terminator is left.
                for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
                    args.push_back(bytes.substr(start, end - start));
                calls.push_back(args);
            }
            // On a timeout the incomplete list is returned, so the caller's comparison fails
            // instead of the test hanging.
            if (calls.size() >= count || std::chrono::steady_clock::now() > deadline) return calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    fs::path folder;
    fs::path recorder;
};

TEST_F(OpenUrlTest, OpensWebAndStoreAddressesAsTheOpenersOneArgument) {
    // This file would appear only if a shell ran one of the touch commands embedded in the last
    // address.
    const std::string trap = (folder / "pwned").string();
    const std::vector<std::string> addresses = {
        "https://example.com/privacy",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Page?a=1&b=2#top",
        "market://details?id=com.example.groundwork",
        // Nothing here may reach a shell: every metacharacter arrives as it stands.
        "https://example.com/?q=$(touch " + trap + ")&r=`touch " + trap + "`;touch " + trap + "|cat>" + trap +
            " 'a' \"b\" * ~ \\ <x> !1",
    };
    for (const std::string& address : addresses) EXPECT_TRUE(OpenUrl(address)) << address;

    std::vector<std::vector<std::string>> calls = WaitForCalls(addresses.size());
    std::vector<std::vector<std::string>> expected;
    for (const std::string& address : addresses) expected.push_back({address});
    // The openers run concurrently and directory order is unspecified, so both lists are sorted
    // before they are compared.
    std::sort(calls.begin(), calls.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(fs::exists(trap));
    EXPECT_TRUE(Log::Contains("Opening URL https://example.com/privacy"));
}

TEST_F(OpenUrlTest, RefusesOtherSchemesAndMalformedAddresses) {
    const char* refused[] = {
        "javascript:alert(1)",
        "JavaScript://example.com/%0Aalert(1)",
        "file:///etc/passwd",
        "data:text/html,<script>alert(1)</script>",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "-https://example.com",
        "--help",
        " https://example.com",
        "https://example.com/\nrm -rf ~",
        "https://example.com/\x7f",
        "http:example.com",
        "https://",
        "https:///path",
        "market:details?id=x",
        "example.com",
        "",
    };
    for (const char* address : refused) {
        // Clearing for each address ties the refusal message to that address and not to an earlier
        // one.
        Log::ClearCaptured();
        EXPECT_FALSE(IsOpenableUrl(address)) << address;
        EXPECT_FALSE(OpenUrl(address)) << address;
        EXPECT_TRUE(Log::Contains("Refused to open")) << address;
    }
    EXPECT_FALSE(OpenUrl(std::string("https://example.com/") + std::string(9000, 'a'))) << "too long";

    // Only the one allowed call reaches the opener.
    ASSERT_TRUE(OpenUrl("https://example.com/after"));
    WaitForCalls(1);
    // WaitForCalls returns as soon as one call is in, so this pause gives an opener started by
    // mistake time to record itself before the final exact comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(WaitForCalls(1), (std::vector<std::vector<std::string>>{{"https://example.com/after"}}));
}

TEST_F(OpenUrlTest, AMissingOpenerIsReportedNotClaimedAsOpened) {
    SetUrlOpenerProgram((folder / "no-such-opener").string());
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_TRUE(Log::Contains("cannot start"));
    SetUrlOpenerProgram("");
    EXPECT_EQ(UrlOpenerProgram(), "xdg-open");
}

}  // namespace
}  // namespace gw
