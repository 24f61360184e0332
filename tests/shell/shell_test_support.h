#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/net/downloader.h"
#include "platform/net/open_url.h"
#include "platform/packages/ads/house_ad_network.h"
#include "platform/packages/analytics.h"
#include "shell/ad_initializer.h"
#include "shell/advertisement_handler.h"
#include "shell/brix_settings.h"
#include "shell/register_types.h"
#include "support/test_world.h"

namespace gw::test {

/// A settings server on loopback: serves the files put into `files` (path -> body) and answers 404
/// for the rest, at once or (`slow`) one byte a second. Requests are recorded.
class SettingsServer {
public:
    explicit SettingsServer(bool slow = false) {
        server.Get(R"(/ads/(.*))",
                   [this, slow](const httplib::Request& request, httplib::Response& response) {
                       std::string body;
                       {
                           std::lock_guard lock(mutex);
                           requested.push_back(request.matches[1]);
                           auto found = files.find(request.matches[1]);
                           if (found == files.end()) {
                               response.status = 404;
                               return;
                           }
                           body = found->second;
                       }
                       if (!slow) {
                           response.set_content(body, "application/xml");
                           return;
                       }
                       response.set_chunked_content_provider(
                           "application/xml", [this, body](std::size_t offset, httplib::DataSink& sink) {
                               if (stopping || offset >= body.size()) {
                                   sink.done();
                                   return !stopping.load();
                               }
                               sink.write(body.data() + offset, 1);
                               for (int i = 0; i < 10 && !stopping; ++i)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(100));
                               return true;
                           });
                   });
        // One request per connection: no worker sits in a keep-alive wait when the test ends.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~SettingsServer() {
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/ads/"; }
    void Put(const std::string& name, std::string body) {
        std::lock_guard lock(mutex);
        files[name] = std::move(body);
    }
    std::vector<std::string> Requested() {
        std::lock_guard lock(mutex);
        return requested;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::atomic<bool> stopping{false};
    std::map<std::string, std::string> files;
    std::vector<std::string> requested;
};

/// A headless world with the app and shell types, a private persistent-data folder, the house
/// networks and a fresh shell state; the settings server points at a closed loopback port unless
/// a test starts a SettingsServer.
class ShellWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAppTypes();
        RegisterShellTypes();
        Time::timeScale = 1.0f;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("gw_shell_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "persistent");
        Application::SetPersistentDataPath(folder / "persistent");
        Application::SetDataPath(folder / "data");
        // Addresses the shell opens are recorded, one line each, instead of reaching a browser.
        const std::filesystem::path recorder = folder / "record-url";
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "opened").string()
                                << "'\n";
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        SetUrlOpenerProgram(recorder.string());
        AdInitializer::ResetRunState();
        AdNetworks::Reset();
        Analytics::Reset();
        Random::InitState(7);
        BRIXSettings::Instance() = BRIXSettings{};
        BRIXSettings::Instance().SettingsServerURL = "http://127.0.0.1:1/ads/";
        Log::ClearCaptured();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Downloader::Shared().CancelAll();
        SetUrlOpenerProgram("");
        Log::SetEcho(true);
        Time::timeScale = 1.0f;
        std::filesystem::remove_all(folder);
    }

    /// Creates the shell's object and runs frames until its online step has ended (5 s at most).
    AdInitializer* StartShell() {
        GameObject* go = GameObject::Create("AdInitializer");
        AdInitializer* shell = go->AddComponent<AdInitializer>();
        RunUntil([] { return AdInitializer::initialized; });
        EXPECT_TRUE(AdInitializer::initialized);
        return shell;
    }
    template <class F>
    void RunUntil(F done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// The addresses opened so far, once at least `count` are in (or 5 s have passed).
    std::vector<std::string> Opened(std::size_t count) const {
        std::vector<std::string> lines;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (true) {
            lines.clear();
            std::ifstream in(folder / "opened");
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= count || std::chrono::steady_clock::now() > end) return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static HouseAdNetwork* House(int slot) { return dynamic_cast<HouseAdNetwork*>(AdNetworks::Get(slot)); }
    static int Shown(int slot) { return House(slot)->interstitialsShown; }
    std::filesystem::path PersistentFile() const { return folder / "persistent" / "org.groundwork.game.xml"; }

    TestWorld world;
    std::filesystem::path folder;
};

/// A file's bytes ("" when it cannot be read).
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A settings document with `body` inside its root.
inline std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\"?><Settings>" + body + "</Settings>";
}
/// One event with its entries ("Network3:50,IconAd:50") and optional skip count.
inline std::string Event(const std::string& name, const std::string& entries, int skip = -1) {
    std::string xml = "<Advertisement Name=\"" + name + "\">";
    if (skip >= 0) xml += "<SkipCount>" + std::to_string(skip) + "</SkipCount>";
    std::size_t start = 0;
    while (start < entries.size()) {
        std::size_t comma = entries.find(',', start);
        if (comma == std::string::npos) comma = entries.size();
        const std::string entry = entries.substr(start, comma - start);
        const std::size_t colon = entry.find(':');
        xml += "<AdvertisementType Name=\"" + entry.substr(0, colon) + "\"><Percentage>" +
               entry.substr(colon + 1) + "</Percentage></AdvertisementType>";
        start = comma + 1;
    }
    return xml + "</Advertisement>";
}

}  // namespace gw::test
