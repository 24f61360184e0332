// The advertisement shell in the real game: the executable runs a script against a settings server
// on loopback, with its assets pointing the "BRIX Ids" asset at that server.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/shell_test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

/// A private copy of the game's assets (links to the real files) whose "BRIX Ids" names the
/// server, a fresh data folder, and a way to run the game on them.
class GameWithServer : public ::testing::Test {
protected:
    // Only "settings" becomes a real directory with one link per file; everything else is linked
    // whole. That lets PointAt replace a single settings file, where a link to the whole directory
    // would send its delete and write through to the source assets.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time in separate
        // folders.
        m_folder = fs::temp_directory_path() /
                   ("gw_shell_game_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Leftovers under the same name must go first, because create_symlink throws when the link
        // already exists.
        fs::remove_all(m_folder);
        assets = m_folder / "assets";
        data = m_folder / "data";
        fs::create_directories(assets / "settings");
        fs::create_directories(data);
        for (const fs::directory_entry& entry : fs::directory_iterator(GW_TEST_ASSETS_DIR)) {
            if (entry.path().filename() == "settings") continue;
            // A relative link target is resolved from the link's own folder, not the working
            // directory, so GW_TEST_ASSETS_DIR has to be an absolute path.
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(GW_TEST_ASSETS_DIR) / "settings"))
            fs::create_symlink(entry.path(), assets / "settings" / entry.path().filename());
    }
    // remove_all deletes the links themselves and does not follow them, so the real assets stay.
    void TearDown() override { fs::remove_all(m_folder); }

    void PointAt(const SettingsServer& server) {
        // Without the removal the stream below would open through the link and overwrite the
        // source file.
        fs::remove(assets / "settings" / "BRIX Ids.json");  // a link to the game's own file
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a later Run starts the game.
        std::ofstream(assets / "settings" / "BRIX Ids.json")
            << "{\"SettingsServerURL\": \"" << server.Base() << "\"}\n";
    }
    /// Runs a script of tests/e2e headless; the exit status, with everything the game printed in
    /// `output`.
    int Play(const std::string& script) {
        return Run("--script '" + std::string(GW_TEST_E2E_DIR) + "/" + script + "'");
    }
    // The paths are single-quoted for the shell, but `arguments` goes in raw so that "--seconds 2"
    // splits into two words; callers quote what needs it. `output` is appended to, so a second run
    // in one test adds to the first.
    int Run(const std::string& arguments) {
        const std::string command = std::string("'") + GW_GAME_BINARY + "' --headless --assets '" +
                                    assets.string() + "' --data-dir '" + data.string() + "' " + arguments +
                                    " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        // Reading to the end before pclose keeps the game from blocking on a full pipe or writing
        // to a closed one.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        const int status = ::pclose(pipe);
        // pclose gives a wait status, not the exit code, so the code has to be extracted. An end
        // without a normal exit becomes -1, which also fails a check for 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_folder;
    fs::path assets;
    fs::path data;
    std::string output;
};

/// One event that always shows `type`.
std::string Always(const std::string& name, const std::string& type) {
    // A single entry at 100 leaves no other type to pick, and the explicit 0 writes a SkipCount
    // element that Event leaves out by default.
    return Event(name, type + ":100", 0);
}

TEST_F(GameWithServer, EveryEventOfTheScreensShowsWhatTheServedSettingsAssign) {
    SettingsServer server;
    const std::string picture = ReadAll(fs::path(GW_TEST_ASSETS_DIR) / "textures" / "machine_paint.png");
    // ReadAll returns "" for an unreadable file, so this stops the test before an empty picture is
    // served.
    ASSERT_FALSE(picture.empty());
    server.Put("icon.png", picture);
    server.Put(
        "org.groundwork.game.xml",
        Doc("<AdShowDelay Value=\"0\"/>" + Always("GameStart", "IconAd") +
            Always("PlayButtonPress", "Network2") + Always("SelectionScene", "Network4") +
            Always("GameplayStart", "Network5") + Always("GamePause", "Network6") +
            Always("GameComplete", "Network3") + Always("GameFail", "Network4") +
            Always("GameplayHome", "Network1") + Always("MainMenuExitDialogue", "Network2") +
            Always("GameplayExitDialogue", "Network5") +
            "<AdvertisementIcons><DelayPerAd Value=\"30\"/><Icons><Icon1><Icon Value=\"" + server.Base() +
            "icon.png\"/><PlayStoreURL Value=\"market://details?id=org.example.digger\"/></Icon1></Icons>"
            "</AdvertisementIcons>"
            "<UpdateVersionDialogue><Text>Version 2.0 digs deeper.</Text><SkipCount>0</SkipCount>"
            "<LiveVersion Value=\"2.0\"/></UpdateVersionDialogue>"
            "<InformationDialogue><Heading>Site news</Heading><Text>New roads to build.</Text>"
            "<InformationVersion>1.0</InformationVersion></InformationDialogue>"
            "<PrivacyDialogue><Text>Served privacy text.</Text>"
            "<PrivacyURL>https://groundwork.example.org/privacy</PrivacyURL></PrivacyDialogue>"));
    PointAt(server);
    EXPECT_EQ(Play("shell_walk.script"), 0) << output;
    const std::vector<std::string> requested = server.Requested();
    // The server records the part of the path after /ads/, hence the bare file name. Only its
    // presence is checked, not its position or count.
    EXPECT_NE(std::find(requested.begin(), requested.end(), "icon.png"), requested.end());
}

TEST_F(GameWithServer, TheServersSettingsTakeEffectInTheRunningGameAndAreKept) {
    SettingsServer server;
    const std::string served = Doc("<AdShowDelay Value=\"0\"/>" + Always("PlayButtonPress", "Network5"));
    server.Put("org.groundwork.game.xml", served);
    server.Put("ApplicationBrands.xml",
               "<Brands><Brand Name=\"Groundwork\"><FB_URL "
               "Value=\"https://example.org/served-fb\"/></Brand></Brands>");
    PointAt(server);
    EXPECT_EQ(Play("shell_refresh.script"), 0) << output;
    EXPECT_EQ(ReadAll(data / "org.groundwork.game.xml"), served);
    const std::vector<std::string> requested = server.Requested();
    // Comparing the whole list also fixes the order and rules out repeated or extra requests.
    EXPECT_EQ(requested, (std::vector<std::string>{"org.groundwork.game.xml", "ApplicationBrands.xml"}));
    EXPECT_EQ(output.find("Error Reading Brand File Online"), std::string::npos) << output;
}

TEST_F(GameWithServer, ASlowServerHoldsNothingBackTheLocalSettingsWorkMeanwhile) {
    SettingsServer server(/*slow=*/true);
    // This document is about 200 bytes, so at one byte a second it needs over three minutes to
    // arrive. It assigns Network6 where the local file has Network2, which makes the two sources
    // distinguishable.
    server.Put("org.groundwork.game.xml", Doc(Always("PlayButtonPress", "Network6")));
    PointAt(server);
    const std::string local =
        Doc(Always("PlayButtonPress", "Network2") + Always("SelectionScene", "Network4"));
    // The file has to be in the data folder before Play, under the same name the server offers.
    std::ofstream(data / "org.groundwork.game.xml") << local;
    EXPECT_EQ(Play("shell_slow.script"), 0) << output;
    // The download was under way the whole time and never replaced the local file.
    EXPECT_EQ(server.Requested(), std::vector<std::string>{"org.groundwork.game.xml"});
    EXPECT_EQ(ReadAll(data / "org.groundwork.game.xml"), local);
}

TEST_F(GameWithServer, NoGameInputReachesALessonUnderAFullScreenAdvertisement) {
    // PointAt is not called here, so the settings come from this file in the data folder.
    std::ofstream(data / "org.groundwork.game.xml")
        << Doc("<AdShowDelay Value=\"0\"/>" + Always("GameplayExitDialogue", "Network2"));
    EXPECT_EQ(Play("shell_cover.script"), 0) << output;
}

TEST_F(GameWithServer, WithoutAServerNothingIsAskedAndTheShippedSettingsApply) {
    // The shipped "BRIX Ids" names no server.
    EXPECT_EQ(Run("--seconds 2"), 0) << output;
    EXPECT_NE(output.find("No advertisement settings server is configured"), std::string::npos) << output;
    // Run merges the error stream into `output`, so a warning on either stream fails this.
    EXPECT_EQ(output.find("warning:"), std::string::npos) << output;
    EXPECT_EQ(ReadAll(data / "org.groundwork.game.xml"),
              ReadAll(fs::path(GW_TEST_ASSETS_DIR) / "BRIXAds" / "ManualXML" / "org.groundwork.game.xml"));
}

}  // namespace
}  // namespace gw::test
