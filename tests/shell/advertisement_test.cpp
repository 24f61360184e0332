// Advertisement events: the settings document and its checks, the choice of a full-screen
// advertisement per event (skip counts, delay, fallback), icon advertisements, and the local and
// online settings against a real HTTP server on loopback.

#include <fstream>
#include <sstream>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/advertisement_settings.h"
#include "shell/icon_ad_handler.h"
#include "shell/shell_test_support.h"

namespace gw::test {
namespace {

// Feeds settings documents to the parser, then starts the shell on them and checks which network's
// panel came up, what was logged and what ended up in the store and the persistent file. The
// parser tests need no shell; the fixtures write their document to PersistentFile() or put it on a
// SettingsServer before StartShell(), because the settings are read while the shell starts. From
// there an event call goes through AdInitializer to a house network, and Shown(slot) tells whether
// that network showed anything. The settings, store, log and AdInitializer are global state, so a
// test that launches twice calls ResetRunState() and AdNetworks::Reset() in between. Game time
// moves only through world.Step() and world.Simulate(), while downloads use real sockets and have
// to be waited for.
TEST(AdvertisementSettingsDocument, ReadsEveryElementAndLaysOutTheRanges) {
    const std::string doc = Doc(
        "<ApplicationBrandName Value=\"Groundwork\"/><AdShowDelay Value=\"30\"/>" +
        Event("gameCOMPLETE", "Network3:50,network1:30,IconAd:20", 2) + Event("NoSuchEvent", "Network2:100") +
        "<FailureStack><AdvertisementType Name=\"Network2\"/><AdvertisementType Name=\"nonsense\"/>"
        "<AdvertisementType Name=\"Network5\"/></FailureStack>"
        "<Wrapper><AdvertisementIcons><DelayPerAd Value=\"2.5\"/><Icons>"
        "<A><Icon Value=\"https://icons.example.org/a.png\"/><PlayStoreURL "
        "Value=\"market://details?id=a\"/></A>"
        "<B><Icon Value=\"https://icons.example.org/b.png\"/><PlayStoreURL "
        "Value=\"https://store.example.org/b\"/></B>"
        "</Icons></AdvertisementIcons></Wrapper>"
        "<UpdateVersionDialogue><Text>New!</Text><SkipCount>3</SkipCount><LiveVersion "
        "Value=\"1.5\"/></UpdateVersionDialogue>"
        "<InformationDialogue><Heading>Hi</Heading><Text>News</Text><InformationVersion>2.25</"
        "InformationVersion></InformationDialogue>"
        "<PrivacyDialogue><Text>We keep "
        "nothing.</Text><PrivacyURL>https://groundwork.example.org/privacy</PrivacyURL></PrivacyDialogue>");
    std::string error;
    auto s = AdvertisementSettings::Parse(doc, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->ApplicationBrandName, "Groundwork");
    ASSERT_EQ(s->AdEvents.size(), 2u);
    const AdvertisementEvent& complete = s->AdEvents[0];
    // The document spells it "gameCOMPLETE", and the second network "network1": event and network
    // names are matched without regard to case.
    EXPECT_EQ(complete.DefinedName, AdvertisementEventType::GameComplete);
    EXPECT_EQ(complete.SkipCount, 2);
    // The sum of the listed percentages, 50 + 30 + 20.
    EXPECT_EQ(complete.MaximumPercentage, 100);
    ASSERT_EQ(complete.Advertisements.size(), 3u);
    EXPECT_EQ(complete.Advertisements[1].Type, AdvertisementType::Network1);
    // Ranges are laid end to end in document order: Network3 takes the first 50, so Network1
    // starts at 50 and, with its 30, ends at 80. That leaves 80 to 100 for the icon.
    EXPECT_EQ(complete.Advertisements[1].RandomRangeStart, 50);
    EXPECT_EQ(complete.Advertisements[1].RandomRangeEnd, 80);
    EXPECT_EQ(complete.Advertisements[2].Type, AdvertisementType::IconAd);
    // An unknown event name neither fails the document nor drops the entry; it is kept as Default,
    // which is why two events were counted above.
    EXPECT_EQ(s->AdEvents[1].DefinedName, AdvertisementEventType::Default);
    // Here an unknown name is dropped instead: "nonsense" leaves no gap, and the other two keep
    // their order.
    EXPECT_EQ(s->FailureStack, (std::vector{AdvertisementType::Network2, AdvertisementType::Network5}));
    EXPECT_EQ(s->AdShowDelay, 30.0f);
    EXPECT_EQ(s->DelayPerAd, 2.5f);
    // The icon section sits inside a Wrapper element and its entries are called A and B, so
    // neither its depth nor the entries' names matter.
    ASSERT_EQ(s->Icons.size(), 2u);
    EXPECT_EQ(s->Icons[1].PlayStoreURL, "https://store.example.org/b");
    EXPECT_TRUE(s->HasUpdateDialogue);
    EXPECT_EQ(s->UpdateDialogueSkipCount, 3);
    // The version comes from a Value attribute, the skip count above from element text. 1.5 and
    // 2.25 are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(s->UpdateDialogueVersion, 1.5f);
    EXPECT_EQ(s->InformationDialogueVersion, 2.25f);
    EXPECT_EQ(s->PrivacyDialogueURL, "https://groundwork.example.org/privacy");

    // Without "LiveVersion" the update dialogue stays off.
    s = AdvertisementSettings::Parse(Doc("<UpdateVersionDialogue><Text>x</Text></UpdateVersionDialogue>"),
                                     error);
    // A missing version is not an error: the document is still accepted, only the dialogue is left
    // out.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->HasUpdateDialogue);
}

// Each document has to be refused as a whole and leave a message; no case may come back as
// settings with the bad value dropped or clamped.
TEST(AdvertisementSettingsDocument, RejectsBadAndHostileDocuments) {
    std::string many;
    // Every entry is the same small event, so it is their total that is under test.
    for (int i = 0; i < 65; ++i) many += Event("GameFail", "Network1:1");
    // Some entries probe number reading: "2x" has a valid start but trailing text, 99999999999 is
    // beyond a 32-bit integer, and "nan" is accepted by the usual float conversions, so it needs a
    // check of its own. The last entry fills the whole size limit with spaces, and what Doc() puts
    // round them takes it over.
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"not XML", "this is not xml"},
        {"truncated", Doc(Event("GameFail", "Network1:50")).substr(0, 60)},
        {"no element", "<?xml version=\"1.0\"?>"},
        {"negative percentage", Doc(Event("GameFail", "Network1:-5"))},
        {"percentage not a number", Doc(Event("GameFail", "Network1:lots"))},
        {"overflowing percentage", Doc(Event("GameFail", "Network1:99999999999"))},
        {"skip count not a number",
         Doc("<Advertisement Name=\"GameFail\"><SkipCount>2x</SkipCount></Advertisement>")},
        {"delay not finite", Doc("<AdShowDelay Value=\"nan\"/>")},
        {"delay negative", Doc("<AdShowDelay Value=\"-1\"/>")},
        {"script address in an icon",
         Doc("<AdvertisementIcons><Icons><I><Icon "
             "Value=\"javascript:alert(1)\"/></I></Icons></AdvertisementIcons>")},
        {"file address as privacy page",
         Doc("<PrivacyDialogue><Text>t</Text><PrivacyURL>file:///etc/passwd</PrivacyURL></PrivacyDialogue>")},
        {"too many events", Doc(many)},
        {"too large", Doc(std::string(AdvertisementSettings::kMaxDocumentBytes, ' '))},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a message left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(AdvertisementSettings::Parse(c.document, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Code that called itself once per level would need 36000 nested calls here, so reading and
// searching both have to manage without recursion of that depth.
TEST(AdvertisementSettingsDocument, ADeeplyNestedDocumentIsReadWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 36000; ++i) deep += "<a>";
    deep += "<AdShowDelay Value=\"5\"/>";
    for (int i = 0; i < 36000; ++i) deep += "</a>";
    // 36000 opening tags of 3 bytes and closing tags of 4 make 252000 bytes, plus the one element
    // inside. If the limit were lowered below that, the document would be refused for its size and
    // the depth would go untested, so this stops the test first.
    ASSERT_LT(deep.size(), AdvertisementSettings::kMaxDocumentBytes);
    std::string error;
    auto s = AdvertisementSettings::Parse(Doc(deep), error);
    ASSERT_TRUE(s) << error;
    // The value is found at the innermost level, so the search goes all the way down and does not
    // stop at the root's children.
    EXPECT_EQ(s->AdShowDelay, 5.0f);
}

// This is the text written to disk when no usable local file exists, and a later launch reads it
// back, so it has to pass the same checks as any other document.
TEST(AdvertisementSettingsDocument, TheBuiltInDocumentNamesFourEvents) {
    std::string error;
    auto s = AdvertisementSettings::Parse(DefaultAdvertisementDocument(), error);
    ASSERT_TRUE(s) << error;
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(s->AdEvents.size(), 4u);
    EXPECT_EQ(s->AdEvents[0].DefinedName, AdvertisementEventType::GameComplete);
    EXPECT_EQ(s->AdEvents[2].DefinedName, AdvertisementEventType::PlayButtonPress);
    EXPECT_EQ(s->AdEvents[2].Advertisements[0].Type, AdvertisementType::Network2);
}

/// The shell started with `document` as the local settings file (the server unreachable), in a
/// later session: the settings decide alone (the first session's rules have their own tests).
class AdEvents : public ShellWorld {
protected:
    void SetUp() override {
        ShellWorld::SetUp();
        BRIXSettings::Instance().AD_SHOW_DELAY = 0.0f;  // the delay has its own test
        // Starting the shell adds one to this count, so the launch under test becomes the second
        // and the first session's restrictions no longer apply.
        world.store.SetInt("AppLaunchCount", 1);
    }
    // The file must be complete before the shell starts. The stream is a temporary, so it is
    // flushed and closed at the end of its own statement.
    void StartWith(const std::string& document) {
        std::ofstream(PersistentFile()) << document;
        StartShell();
    }
};

TEST_F(AdEvents, WithSkipCountTwoEveryThirdCallShows) {
    // A skip count of 2 means two calls are passed over and the third shows, after which counting
    // starts again: six calls give two advertisements.
    StartWith(Doc(Event("GameComplete", "Network3:100", 2)));
    const AdvertisementType expected[] = {AdvertisementType::NONE,     AdvertisementType::NONE,
                                          AdvertisementType::Network3, AdvertisementType::NONE,
                                          AdvertisementType::NONE,     AdvertisementType::Network3};
    for (AdvertisementType want : expected) {
        EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameComplete), want);
        // An open panel is closed, and a frame run, before the next call, so that each call is
        // judged by the skip count alone.
        if (House(3)->panel()) House(3)->ClosePanel();
        world.Step();
    }
    EXPECT_EQ(Shown(3), 2);
    // The counter lives in the store under the event's name plus "SkipCount". It is back at zero
    // because the sixth call showed an advertisement.
    EXPECT_EQ(world.store.GetInt("GameCompleteSkipCount"), 0);
}

TEST_F(AdEvents, TheDelayHoldsBackTheSecondEventAndTheFirstAfterStart) {
    // Set after SetUp(), which zeroes it, and before the start. The document names no delay, so
    // this value is the one that reaches AdInitializer, as the assertion below confirms.
    BRIXSettings::Instance().AD_SHOW_DELAY = 60.0f;
    StartWith(Doc(Event("GameFail", "Network1:100") + Event("GamePause", "Network2:100")));
    ASSERT_EQ(AdInitializer::AD_SHOW_DELAY, 60.0f);

    AdInitializer::ShowGameFaillScreenAdd();  // less than 60 s since start
    EXPECT_EQ(Shown(1), 0);
    EXPECT_TRUE(Log::Contains("Cannot Show Ad This Time. Please Wait "));

    world.Simulate(61.0);
    AdInitializer::ShowGameFaillScreenAdd();
    EXPECT_EQ(Shown(1), 1);
    House(1)->ClosePanel();
    world.Simulate(10.0);
    // Another event, with its own network, is held back by the advertisement GameFail has just
    // shown: the delay is shared by the events and not kept for each.
    AdInitializer::ShowGamePausedAdd();
    EXPECT_EQ(Shown(2), 0);
    // 10 + 51 = 61 s since the last advertisement, but only 51 s since the refused call. A refusal
    // must therefore not restart the wait.
    world.Simulate(51.0);
    AdInitializer::ShowGamePausedAdd();
    EXPECT_EQ(Shown(2), 1);
}

TEST_F(AdEvents, AnIconOnlyEventShowsNoFullScreenAdButCreatesTheIcon) {
    StartWith(Doc(Event("GamePause", "IconAd:100") + Event("GameFail", "Network1:100")));
    GameObject* holder = GameObject::Create("IconHolder");
    // The template is placed under a holder so that copies can be counted: the holder has one
    // child now and two once an icon has been created beside it.
    GameObject* icon = GameObject::Create("IconAd", holder->transform());
    // The template itself stays inactive; what the event adds is a copy.
    icon->SetActive(false);
    AdInitializer::intance->IconAdGO = icon;

    AdInitializer::ShowGamePausedAdd();
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(Shown(slot), 0);
    EXPECT_EQ(holder->transform()->childCount(), 2);

    AdInitializer::ShowGameFaillScreenAdd();  // no icon entry: no copy
    EXPECT_EQ(Shown(1), 1);
    EXPECT_EQ(holder->transform()->childCount(), 2);
}

TEST_F(AdEvents, ListsThatCanOnlyLandOnTheIconOrNowhereShowNothing) {
    // Three lists without a usable result: icon entries only, a total of zero, and an unknown
    // network. Drawing again until something other than the icon came up would never end on the
    // first, and a total of zero leaves no range to draw from.
    StartWith(Doc(Event("GamePause", "IconAd:50,iconad:50") + Event("GameFail", "Network1:0") +
                  Event("GameComplete", "unknownnetwork:100")));
    EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GamePause), AdvertisementType::NONE);
    EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameFail), AdvertisementType::NONE);
    EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameComplete),
              AdvertisementType::NONE);
    // This event is not in the document at all, unlike the three above, which are present but lead
    // nowhere.
    EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameStart), AdvertisementType::NONE);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(Shown(slot), 0);
}

TEST_F(AdEvents, AnEmptyNetworkFallsBackAlongTheFailureStack) {
    StartWith(Doc(Event("GameFail", "Network3:100") +
                  "<FailureStack><AdvertisementType Name=\"Network3\"/><AdvertisementType Name=\"Network4\"/>"
                  "<AdvertisementType Name=\"Network5\"/></FailureStack>"));
    // Networks 3 and 4 use up what initialisation loaded and get nothing more.
    for (int slot : {3, 4}) {
        // Refilling is switched off before the show, so that the slot stays empty once its loaded
        // advertisement is used.
        House(slot)->fill = false;
        ASSERT_TRUE(House(slot)->ShowInterstitial());
        House(slot)->ClosePanel();
    }
    // Taken after the shows forced above, so the checks below measure the event alone. Network 5
    // was left untouched, so its count can be compared with 1 directly.
    const int before3 = Shown(3), before4 = Shown(4);

    AdInitializer::ShowGameFaillScreenAdd();
    EXPECT_EQ(Shown(3), before3);
    EXPECT_EQ(Shown(4), before4);
    EXPECT_EQ(Shown(5), 1);
    // Networks 3 and 4 failed in turn, which leaves the index at 2, also the place of Network5 in
    // the stack counted from zero.
    EXPECT_EQ(AdInitializer::CurrentFailureIndex, 2);
}

TEST_F(AdEvents, ATypeMissingFromTheFailureStackFallsBackToNetworkSix) {
    // There is no FailureStack here, so the place of Network2 cannot be looked up and the fixed
    // last resort has to step in.
    StartWith(Doc(Event("GameFail", "Network2:100")));
    House(2)->fill = false;
    ASSERT_TRUE(House(2)->ShowInterstitial());
    House(2)->ClosePanel();
    AdInitializer::ShowGameFaillScreenAdd();
    EXPECT_EQ(Shown(6), 1);
}

TEST_F(AdEvents, WhenNoNetworkHasAnAdTheFailureLimitEndsTheSearch) {
    StartWith(Doc(Event("GameFail", "Network2:100") +
                  "<FailureStack><AdvertisementType Name=\"Network2\"/>"
                  "<AdvertisementType Name=\"Network1\"/></FailureStack>"));
    // Switched off everywhere before any slot is emptied, network 6 included, since that one is
    // the fallback.
    for (int slot = 1; slot <= 6; ++slot) House(slot)->fill = false;
    // Use up what initialisation loaded.
    for (int slot = 1; slot <= 6; ++slot) {
        // The result is ignored: what matters is that the slot is empty afterwards, not whether it
        // held anything.
        House(slot)->ShowInterstitial();
        House(slot)->ClosePanel();
    }
    AdInitializer::ShowGameFaillScreenAdd();
    // The index standing at the limit shows that the search was ended by its count of failures.
    // Without such a bound, networks that all fail could be tried over and over.
    EXPECT_EQ(AdInitializer::CurrentFailureIndex, AdInitializer::TotalFailuresToTest);
    EXPECT_TRUE(Log::Contains("Reached Failure Limit, NO AD SHOWN"));
}

TEST_F(AdEvents, TheHouseAdIsAFullScreenPanelThatSurvivesSceneChangesUntilClosed) {
    StartWith(Doc(Event("PlayButtonPress", "Network2:100")));
    // The scene builds nothing, so whatever is found after loading it was carried over from
    // before.
    world.scenes->builders["Next"] = [] {};
    AdInitializer::ShowStartButtonPressAdd();
    GameObject* panel = House(2)->panel();
    ASSERT_NE(panel, nullptr);
    world.engine.LoadSceneNow("Next");
    world.Step();
    ASSERT_NE(House(2)->panel(), nullptr);
    // The button is looked up by path and pressed, so the closing goes the player's way and not
    // through ClosePanel(). The path contains the network's name, so renaming the panel's objects
    // breaks this test.
    Button* close = world.engine.FindByPath("/HouseAd_Network2/Screen/Close")->GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    world.Step();
    EXPECT_EQ(House(2)->panel(), nullptr);
    // Closing has to clear the network's own pointer and also remove the object from the scene.
    EXPECT_EQ(world.engine.FindByPath("/HouseAd_Network2"), nullptr);
}

TEST_F(ShellWorld, TheIconAdCyclesThroughTheIconsShowingOnlyImagesAndOpensTheShownOnesPage) {
    SettingsServer server;
    server.Put("a.png",
               ReadAll(std::filesystem::path(GW_TEST_ASSETS_DIR) / "textures" / "machine_paint.png"));
    // The name ends in .png but the body is text, so it is the content that has to be checked.
    server.Put("b.png", "<html>not an image</html>");
    const std::string png = ReadAll(std::filesystem::path(GW_TEST_ASSETS_DIR) / "textures" / "machine_paint.png");
    server.Put("c.png", png.substr(0, png.size() / 2));  // a PNG's first half: decoded away and refused
    const std::string base = server.Base();
    // Set on AdInitializer directly, without a settings document or a started shell; the handler
    // takes its list and its delay from there.
    AdInitializer::Icons = {{base + "a.png", "market://details?id=a"},
                            {base + "b.png", "market://details?id=b"},
                            {base + "c.png", "market://details?id=c"}};
    AdInitializer::DelayPerIconAd = 0.25f;

    // The marker shares its name with the component added below, which moves the icon to the
    // marker's place.
    GameObject* marker = GameObject::Create("IconAdPosition");
    marker->transform()->SetLocalPosition(Vector3(40, -20, 0));
    GameObject* go = GameObject::Create("IconAd");
    Image* image = go->AddComponent<Image>();
    go->AddComponent<IconAdPosition>();
    go->AddComponent<ImageAlphaHitThreshold>();
    IconAdHandler* handler = go->AddComponent<IconAdHandler>();
    world.Step();
    EXPECT_EQ(go->transform()->localPosition().x, 40.0f);
    EXPECT_EQ(image->alphaHitTestMinimumThreshold, 0.5f);
    // Fully transparent until a picture has arrived, so that no empty square is seen.
    EXPECT_EQ(image->color.a, 0.0f);
    handler->IconAdDidPressed();  // nothing shown yet: nothing opens

    RunUntil([&] { return handler->currentshowingiconindex == 0; });
    EXPECT_EQ(image->color.a, 1.0f);
    ASSERT_NE(image->texture(), nullptr);  // the downloaded picture, not the sprite
    EXPECT_GT(image->texture()->width, 0);
    // Each index is waited for in turn. Index 0 was already reached at the start, so only having
    // seen 1 and 2 proves that the 0 below comes from wrapping round.
    RunUntil([&] { return handler->currentindex == 1; });
    RunUntil([&] { return handler->currentindex == 2; });
    RunUntil([&] { return handler->currentindex == 0; });  // b and c failed their checks; the cycle wrapped
    // Neither refused picture took the place of the first, so the press below still belongs to
    // icon a.
    EXPECT_EQ(handler->currentshowingiconindex, 0);
    EXPECT_TRUE(Log::Contains("is not an image"));
    EXPECT_TRUE(Log::Contains("c.png: picture refused: a truncated PNG"));
    handler->IconAdDidPressed();
    EXPECT_EQ(Opened(1), std::vector<std::string>{"market://details?id=a"});
}

// StartShell() is never called, so each call meets an AdInitializer that was not set up and must
// return without showing anything.
TEST_F(ShellWorld, WithoutAShellEveryCallIsHarmless) {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowGameStartedAdd();
    AdInitializer::ShowStartButtonPressAdd();
    AdInitializer::ShowSelectionScreenEntredAd();
    AdInitializer::ShowGamePlayStartAdd();
    AdInitializer::ShowGamePausedAdd();
    AdInitializer::ShowGameCompleteScreenAdd();
    AdInitializer::ShowGameFaillScreenAdd();
    AdInitializer::ShowBackToMainMenuScreenAdd();
    AdInitializer::ShowMainMenuExitDialogueAdd();
    AdInitializer::ShowGameplayExitDialogueAdd();
    AdInitializer::HideBannerView();
    world.Step();
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(Shown(slot), 0);
    // The calls must not bring the handler into being as a side effect either.
    EXPECT_FALSE(AdvertisementHandler::Exists());
    EXPECT_FALSE(House(1)->IsBannerShown());
    // The rating part of a finished level runs even though no advertisement can be shown.
    EXPECT_TRUE(Log::Contains("Rating event: GameComplete"));
}

TEST_F(AdEvents, EventsAreLoggedToAnalyticsAndTheBannerShowsAndHides) {
    StartWith(Doc(Event("GameFail", "Network1:100")));
    // Read when play starts: it becomes the 4 in "GamePlay Start 4".
    world.store.SetInt("SelectedLevel", 4);
    AdInitializer::ShowGamePlayStartAdd();
    AdInitializer::ShowGameFaillScreenAdd();
    const std::vector<std::string>& events = Analytics::Events();
    // Only the last three are compared, since the start may have logged events of its own.
    // GameplayStart is among them although the document does not list it: logging does not depend
    // on an advertisement being configured.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"GameplayStart", "GamePlay Start 4", "GameFail"}));

    AdInitializer::ShowBannerView();
    EXPECT_TRUE(House(1)->IsBannerShown());
    // A second banner is put up behind AdInitializer's back, so hiding has to reach more than the
    // network that ShowBannerView() uses.
    House(2)->ShowBanner();
    AdInitializer::HideBannerView();
    EXPECT_FALSE(House(1)->IsBannerShown());
    EXPECT_FALSE(House(2)->IsBannerShown());
}

// --- the player's rules and the covers ---

/// Every event's call, as the game's screens make it.
struct GameEvent {
    // Used both as the event's name in the settings document and as the entry expected in the
    // result lists.
    const char* name;
    void (*show)();
    bool firstSession;  ///< shows a full-screen advertisement in the first session
};
// The order is the order of firing. The expected lists are built from this same table, so the
// comparisons hold for names and order together, and a new event only needs a row here.
const GameEvent kGameEvents[] = {
    {"GameStart", &AdInitializer::ShowGameStartedAdd, false},
    {"PlayButtonPress", &AdInitializer::ShowStartButtonPressAdd, false},
    {"SelectionScene", &AdInitializer::ShowSelectionScreenEntredAd, false},
    {"GameplayStart", &AdInitializer::ShowGamePlayStartAdd, false},
    {"GamePause", &AdInitializer::ShowGamePausedAdd, false},
    {"GameplayExitDialogue", &AdInitializer::ShowGameplayExitDialogueAdd, false},
    {"GameFail", &AdInitializer::ShowGameFaillScreenAdd, false},
    {"GameComplete", &AdInitializer::ShowGameCompleteScreenAdd, true},
    {"GameplayHome", &AdInitializer::ShowBackToMainMenuScreenAdd, false},
    {"MainMenuExitDialogue", &AdInitializer::ShowMainMenuExitDialogueAdd, false},
};

// Derives from ShellWorld and not from AdEvents, whose SetUp() would already turn the first start
// into a second launch.
class PlayerRules : public ShellWorld {
protected:
    /// Full-screen advertisements shown by every network so far.
    static int AllShown() {
        int n = 0;
        for (int slot = 1; slot <= 6; ++slot) n += Shown(slot);
        return n;
    }
    static void CloseAll() {
        for (int slot = 1; slot <= 6; ++slot)
            if (House(slot)->panel()) House(slot)->ClosePanel();
    }
    /// Fires each event once (closing what it shows); which showed a full-screen advertisement.
    std::vector<std::string> FireAll() {
        std::vector<std::string> showed;
        for (const GameEvent& e : kGameEvents) {
            // Counted over all the networks before and after, so it does not matter which one the
            // settings chose.
            const int before = AllShown();
            e.show();
            // Every event gets the same wait, though only the finish needs it: 0.1 s past its
            // delay, so that a late advertisement is credited to the right event.
            world.Simulate(AdInitializer::kCompleteAdDelay + 0.1);  // a finish's comes a moment later
            if (AllShown() > before) showed.push_back(e.name);
            CloseAll();
            // Lets the closing take effect, so that a leftover panel cannot influence the next
            // event.
            world.Step();
        }
        return showed;
    }
};

TEST_F(PlayerRules, TheFirstSessionShowsAFullScreenAdOnlyAfterAFinishedLevelOncePerFinish) {
    std::string body = "<AdShowDelay Value=\"0\"/>";
    // Every event is given a network and no skip count, so in the first session nothing but the
    // session rule can hold one back.
    for (const GameEvent& e : kGameEvents) body += Event(e.name, "Network1:100", 0);
    std::ofstream(PersistentFile()) << Doc(body);

    StartShell();  // the first launch of an install
    ASSERT_EQ(world.store.GetInt("AppLaunchCount"), 1);
    std::vector<std::string> first;
    for (const GameEvent& e : kGameEvents)
        if (e.firstSession) first.push_back(e.name);
    EXPECT_EQ(FireAll(), first);
    EXPECT_TRUE(Log::Contains("PlayButtonPress: held back (first session"));
    // The finish is used up by its advertisement: another complete event without a new finish
    // (the menu's own call) shows nothing.
    EXPECT_EQ(AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameComplete),
              AdvertisementType::NONE);
    // Two finishes, two advertisements.
    for (int finish = 0; finish < 2; ++finish) {
        const int before = Shown(1);
        AdInitializer::ShowGameCompleteScreenAdd();
        // Stops 0.2 s short of the delay, when nothing may show yet; the 0.3 s below then ends 0.1
        // s past it.
        world.Simulate(AdInitializer::kCompleteAdDelay - 0.2);
        EXPECT_EQ(Shown(1), before) << "the complete screen is seen first";
        world.Simulate(0.3);
        CloseAll();
    }
    // One from FireAll() and two from this loop. The direct call in between added none.
    EXPECT_EQ(Shown(1), 3);
    // The direct ShowAdWithEventType() call is not a finish; only ShowGameCompleteScreenAdd()
    // counts one, and it ran three times.
    EXPECT_EQ(world.store.GetInt("CompletedLevelsCount"), 3);

    // The second launch: the settings decide alone, every event shows.
    AdInitializer::ResetRunState();
    AdNetworks::Reset();
    // The store and the persistent file outlive the reset, so this start counts as launch two of
    // the same install.
    StartShell();
    EXPECT_EQ(world.store.GetInt("AppLaunchCount"), 2);
    std::vector<std::string> all;
    for (const GameEvent& e : kGameEvents) all.push_back(e.name);
    // All ten events, GameComplete included, now show in table order.
    EXPECT_EQ(FireAll(), all);
}

TEST_F(PlayerRules, TheShippedSettingsShowAFullScreenAdForAFinishedLevelOnlyInEverySession) {
    // Put where the shell looks for the copy delivered with the game. The directories come first,
    // as copying does not create them.
    std::filesystem::create_directories(folder / "data" / "BRIXAds" / "ManualXML");
    std::filesystem::copy_file(
        std::filesystem::path(GW_TEST_ASSETS_DIR) / "BRIXAds" / "ManualXML" / "org.groundwork.game.xml",
        folder / "data" / "BRIXAds" / "ManualXML" / "org.groundwork.game.xml");
    // Both launches share one store and folder, so the second is a real later session and not a
    // repeat of the first.
    for (const int launch : {1, 2}) {
        SCOPED_TRACE(launch);
        AdInitializer::ResetRunState();
        AdNetworks::Reset();
        StartShell();
        EXPECT_EQ(world.store.GetInt("AppLaunchCount"), launch);
        // Set after the start, which would otherwise replace it with the delay from the settings.
        // With a delay in force, events fired this close together would hold each other back.
        AdInitializer::AD_SHOW_DELAY = 0.0f;  // each event on its own
        EXPECT_EQ(FireAll(), std::vector<std::string>{"GameComplete"});
    }
    EXPECT_TRUE(Log::Contains("MainMenuExitDialogue: the icon advertisement only"));
    EXPECT_TRUE(Log::Contains("GameStart: the icon advertisement only"));
}

TEST_F(AdEvents, WhileAnAdIsUpTheGameIsPausedTakesNoGameInputAndGetsItsTimeScaleBack) {
    StartWith(Doc(Event("GameFail", "Network1:100") + Event("GamePause", "Network2:100")));
    // Key and axis are held before the advertisement opens, so that they can be seen to vanish
    // under it and return afterwards without new input.
    Input::FeedKey("w", true);
    Input::SetAxis("Vertical", 1.0f);
    world.Step();
    ASSERT_TRUE(Input::GetKey("w"));

    Time::timeScale = 0.01f;  // the fail screen
    AdInitializer::ShowGameFaillScreenAdd();
    ASSERT_NE(House(1)->panel(), nullptr);
    const float gameTime = Time::time;
    // Thirty frames pass while game time stands still, so closing the advertisement cannot depend
    // on game time.
    world.Step(30);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(Time::time, gameTime);
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::gameInputHeld());
    House(1)->ClosePanel();
    world.Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);  // exactly what it was
    EXPECT_TRUE(Input::GetKey("w"));  // still held: it drives again
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);

    // A screen that sets the time scale under the advertisement (the loading screen starting)
    // gets that scale once it is closed; the back key (here a game controller's) still reaches
    // the advertisement.
    Time::timeScale = 1.0f;
    AdInitializer::ShowGamePausedAdd();
    ASSERT_NE(House(2)->panel(), nullptr);
    world.Step();
    Time::timeScale = 1.0f;
    // The next frame takes the new scale as the one to give back and stops the game again. Without
    // that, any code setting the scale would set the game running under the advertisement.
    world.Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    // Press and release get a frame each, so that both changes are seen. The key has to get
    // through although game input is held back.
    Input::FeedKey("joystick button 6", true);
    world.Step();
    Input::FeedKey("joystick button 6", false);
    world.Step();
    EXPECT_EQ(House(2)->panel(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Input::gameInputHeld());
    // Input state is static, so the held key and axis are let go before the test ends.
    Input::FeedKey("w", false);
    Input::SetAxis("Vertical", 0.0f);
}

// --- local and online settings ---

TEST_F(ShellWorld, WithNoLocalFileTheBuiltInDocumentIsWrittenButNotUsedThisLaunch) {
    StartShell();
    // The built-in text is saved for a later launch only, so in this one no event has settings.
    EXPECT_TRUE(AdvertisementHandler::Instance().AdEvents.empty());
    EXPECT_EQ(ReadAll(PersistentFile()), std::string(DefaultAdvertisementDocument()));
    EXPECT_TRUE(Log::Contains("Error Retrieving Server Ads File"));
    EXPECT_TRUE(Log::Contains("Error Reading Brand File Online"));
    // The level count reaches the store even though no settings were in force.
    EXPECT_EQ(world.store.GetInt("TotalLevels"), 10);
}

TEST_F(ShellWorld, ACorruptLocalFileIsReplacedByTheBuiltInDocument) {
    // Wrong in two ways: the elements are never closed and the skip count is negative.
    std::ofstream(PersistentFile()) << "<Settings><Advertisement Name=\"GameFail\"><SkipCount>-3";
    StartShell();
    EXPECT_TRUE(AdvertisementHandler::Instance().AdEvents.empty());
    EXPECT_TRUE(Log::Contains("rejected"));
    // The broken file is overwritten, so the next launch does not stumble over it again.
    EXPECT_EQ(ReadAll(PersistentFile()), std::string(DefaultAdvertisementDocument()));
}

TEST_F(ShellWorld, TheShippedCopyIsUsedAndSavedWhenThereIsNoPersistentFile) {
    const std::string doc = Doc(Event("GameFail", "Network4:100"));
    std::filesystem::create_directories(folder / "data" / "BRIXAds" / "ManualXML");
    std::ofstream(folder / "data" / "BRIXAds" / "ManualXML" / "org.groundwork.game.xml") << doc;
    StartShell();
    // Unlike the built-in document, the delivered copy takes effect in the same launch.
    ASSERT_NE(AdvertisementHandler::Instance().FindEvent(AdvertisementEventType::GameFail), nullptr);
    // Saved byte for byte, not written out anew from the parsed settings.
    EXPECT_EQ(ReadAll(PersistentFile()), doc);
}

TEST_F(ShellWorld, TheServersFileReplacesTheLocalOneAndTheBrandIsTaken) {
    SettingsServer server;
    BRIXSettings::Instance().SettingsServerURL = server.Base();
    // Differs from the 12 in the server's file, so the check below can tell which of the two was
    // used.
    BRIXSettings::Instance().AD_SHOW_DELAY = 60.0f;
    const std::string online = Doc("<AdShowDelay Value=\"12\"/>" + Event("GameComplete", "Network6:100") +
                                   "<AdvertisementIDs><AdvertisementID Name=\"Network6\">"
                                   "<AdvertisementIDName Name=\"AppID_Android\" "
                                   "Value=\"SECRET-APP-ID-123\"/></AdvertisementID></AdvertisementIDs>");
    server.Put("org.groundwork.game.xml", online);
    server.Put("ApplicationBrands.xml",
               "<Brands><Brand Name=\"Other\"><FB_URL Value=\"https://other.example.org\"/></Brand>"
               "<Brand Name=\"Groundwork\"><FB_URL Value=\"https://fb.example.org/gw\"/>"
               "<MoreAppURL_Android Value=\"market://dev?id=gw\"/></Brand></Brands>");
    // The local file names another event than the server's, which shows which one is in force.
    std::ofstream(PersistentFile()) << Doc(Event("GameFail", "Network1:100"));

    StartShell();
    AdvertisementHandler& handler = AdvertisementHandler::Instance();
    // The local event is gone: the server's file replaces the settings and is not merged into
    // them.
    EXPECT_EQ(handler.FindEvent(AdvertisementEventType::GameFail), nullptr);
    ASSERT_NE(handler.FindEvent(AdvertisementEventType::GameComplete), nullptr);
    EXPECT_EQ(ReadAll(PersistentFile()), online);
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY, 12.0f);
    // "Other" comes first in the file, so taking the first brand instead of the one named
    // Groundwork would fail here.
    EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "https://fb.example.org/gw");
    EXPECT_EQ(BRIXSettings::Instance().Brand.MoreAppURL_Android, "market://dev?id=gw");
    bool replaced = false;
    for (const AdNetworkIdentifier& id : BRIXSettings::Instance().AdNetworkIds)
        replaced |= id.Network == "Network6" && id.Name == "AppID_Android" && id.Value == "SECRET-APP-ID-123";
    EXPECT_TRUE(replaced);
    // The identifier has to reach the settings but must stay out of the log.
    EXPECT_FALSE(Log::Contains("SECRET-APP-ID-123"));
    EXPECT_FALSE(Log::Contains("Error Retrieving Server Ads File"));
    EXPECT_TRUE(House(6)->IsInitialized());
}

TEST_F(ShellWorld, AMissingFileFallsBackToTheBrandsDefaultFile) {
    SettingsServer server;
    BRIXSettings::Instance().SettingsServerURL = server.Base();
    // Only the default file exists on the server, so the request for the file named after the game
    // has to fail first.
    server.Put("Default_Groundwork.xml", Doc(Event("GamePause", "Network2:100")));
    StartShell();
    EXPECT_NE(AdvertisementHandler::Instance().FindEvent(AdvertisementEventType::GamePause), nullptr);
    const std::vector<std::string> asked = server.Requested();
    // At least two, because further files may be requested after the settings. Asserted, since the
    // lines below index into the list.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], "org.groundwork.game.xml");
    EXPECT_EQ(asked[1], "Default_Groundwork.xml");
}

TEST_F(ShellWorld, HostileDownloadsAreRejectedAndTheLastGoodSettingsStay) {
    SettingsServer server;
    BRIXSettings::Instance().SettingsServerURL = server.Base();
    const std::string good = Doc(Event("GameFail", "Network1:100"));
    std::ofstream(PersistentFile()) << good;
    // Well-formed XML with a value out of range, so the checks on the content have to catch it.
    // The default file below instead exceeds the size limit by 10 bytes.
    server.Put("org.groundwork.game.xml", Doc(Event("GameComplete", "Network1:-100")));
    server.Put("Default_Groundwork.xml", std::string(AdvertisementSettings::kMaxDocumentBytes + 10, '<'));
    server.Put("ApplicationBrands.xml",
               "<Brands><Brand Name=\"Groundwork\"><FB_URL Value=\"javascript:steal()\"/></Brand></Brands>");
    // Read before the start, which is when a downloaded brand would be applied.
    const std::string fbBefore = BRIXSettings::Instance().Brand.FB_URL;

    StartShell();
    AdvertisementHandler& handler = AdvertisementHandler::Instance();
    EXPECT_NE(handler.FindEvent(AdvertisementEventType::GameFail), nullptr);
    EXPECT_EQ(handler.FindEvent(AdvertisementEventType::GameComplete), nullptr);
    // A refused download must not touch the saved file, or the next launch would lose the good
    // settings.
    EXPECT_EQ(ReadAll(PersistentFile()), good);
    EXPECT_TRUE(Log::Contains("rejected"));
    EXPECT_TRUE(Log::Contains("Error Retrieving Server Ads File"));
    EXPECT_TRUE(Log::Contains("Error Reading Brand File Online"));
    EXPECT_EQ(BRIXSettings::Instance().Brand.FB_URL, fbBefore);
}

// What a server answers that is no settings document: each is refused (the download counts as
// failed), the local file stays byte for byte and the brand is kept.
struct ForeignAnswer {
    // Also becomes part of the test's name, so it must be unique within the suite once its spaces
    // are replaced.
    const char* what;
    std::string settings;
    std::string brands;
    // A part of the expected log line, so that a refusal for some other reason does not pass.
    const char* refusal;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const ForeignAnswer& answer, std::ostream* out) {
    *out << answer.what;
}

// WithParamInterface and not TestWithParam, because the test base class already comes in through
// ShellWorld.
class ForeignServerAnswers : public ShellWorld, public ::testing::WithParamInterface<ForeignAnswer> {};

TEST_P(ForeignServerAnswers, LeaveTheLocalSettingsAndBrandUnchanged) {
    const ForeignAnswer& answer = GetParam();
    SettingsServer server;
    BRIXSettings::Instance().SettingsServerURL = server.Base();
    const std::string local = Doc("<AdShowDelay Value=\"40\"/>" + Event("GameFail", "Network1:100"));
    std::ofstream(PersistentFile()) << local;
    server.Put("org.groundwork.game.xml", answer.settings);
    // The same answer under the fallback name, so that the second attempt cannot rescue the first.
    server.Put("Default_Groundwork.xml", answer.settings);
    server.Put("ApplicationBrands.xml", answer.brands);
    const std::string fbBefore = BRIXSettings::Instance().Brand.FB_URL;

    StartShell();
    EXPECT_EQ(ReadAll(PersistentFile()), local);
    AdvertisementHandler& handler = AdvertisementHandler::Instance();
    EXPECT_NE(handler.FindEvent(AdvertisementEventType::GameFail), nullptr);
    // The local delay stays; one of the answers carries a delay of 1, which would show up here.
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY, 40.0f);
    EXPECT_TRUE(Log::Contains(answer.refusal)) << answer.refusal;
    EXPECT_TRUE(Log::Contains("Error Retrieving Server Ads File"));
    EXPECT_TRUE(Log::Contains("Error Reading Brand File Online"));
    EXPECT_EQ(BRIXSettings::Instance().Brand.FB_URL, fbBefore);
    // Exactly three: no name is tried twice, and the brand file is still asked for after both
    // settings files have failed.
    EXPECT_EQ(server.Requested().size(), 3u) << "both settings names and the brand file were asked";
}

// A complete entry under the right brand name, planted in answers with the wrong root or cut
// short. A reader that merely searched for brand elements would accept it and change FB_URL.
const std::string kEvilBrand = "<Brand Name=\"Groundwork\"><FB_URL Value=\"https://evil.example.org/\"/></Brand>";

// The first answer also contains a complete GameFail event for Network2, so only the check of the
// root element keeps it out. The third has the right root and valid values but names no event, and
// taking it would leave the game without any.
INSTANTIATE_TEST_SUITE_P(
    Shell, ForeignServerAnswers,
    ::testing::Values(
        ForeignAnswer{"captive portal",
                      "<html><head><title>Sign in</title></head><body><form action=\"/login\">"
                      "<input name=\"user\"/></form>" +
                          Event("GameFail", "Network2:100") + "</body></html>",
                      "<html><body>Sign in" + kEvilBrand + "</body></html>",
                      "rejected: it is no advertisement settings document (its root element is <html>, not "
                      "<AdvertisementSettings>)"},
        ForeignAnswer{"storage error",
                      "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code><Message>The specified key does "
                      "not exist.</Message></Error>",
                      "<?xml version=\"1.0\"?><Error>" + kEvilBrand + "</Error>",
                      "rejected: it is no advertisement settings document (its root element is <Error>"},
        ForeignAnswer{"settings without events", Doc("<AdShowDelay Value=\"1\"/>"),
                      "<Brands><Brand Name=\"Other\"/></Brands>", "rejected: it names no advertisement event"},
        ForeignAnswer{"truncated", Doc(Event("GameComplete", "Network3:100")).substr(0, 70),
                      "<Brands>" + kEvilBrand.substr(0, 30), "rejected: it is not well-formed XML"}),
    [](const ::testing::TestParamInfo<ForeignAnswer>& info) {
        // GoogleTest allows only letters, digits and underscores in these names: "captive portal"
        // becomes "captive_portal".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(ShellWorld, ASettingsServerAddressThatIsNoWebAddressFetchesNothing) {
    // The scheme is refused before anything is fetched; from there on it is handled like an
    // unreachable server.
    BRIXSettings::Instance().SettingsServerURL = "file:///etc/";
    StartShell();
    EXPECT_TRUE(Log::Contains("only http and https addresses are fetched"));
    EXPECT_TRUE(Log::Contains("Error Retrieving Server Ads File"));
}

TEST(DownloaderLimits, LargeAnswersAndErrorStatusesFail) {
    httplib::Server server;
    // 5000 bytes against the limit of 1000 passed to Get() below.
    server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.Get("/small",
               [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/small"); });
    // One request per connection, so that no worker is left waiting on an idle connection when the
    // server stops.
    server.set_keep_alive_max_count(1);
    // The system picks a free port, so parallel runs do not collide. Binding happens before the
    // thread starts, so the port is known and open when the first request goes out.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    Log::SetEcho(false);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    Downloader downloader;
    auto big = downloader.Get(base + "/big", 1000);
    // The query carries a made-up secret: displayAddress() has to drop it, and the log must not
    // contain it either.
    auto small = downloader.Get(base + "/small?token=SECRET", 1000);
    auto moved = downloader.Get(base + "/moved", 1000);
    auto missing = downloader.Get(base + "/missing", 1000);
    // A download that never finishes makes the checks fail after five seconds instead of hanging
    // the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (downloader.Pending() > 0 && std::chrono::steady_clock::now() < end) {
        // Finished downloads are taken in by Poll(), called on this thread, so without the loop
        // none of the four would be reported as done.
        downloader.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A refused answer still counts as done, so callers need to ask ok() as well. These are
    // expectations and not assertions: leaving early would skip the join below, and destroying a
    // running std::thread ends the process.
    EXPECT_TRUE(big->isDone());
    EXPECT_FALSE(big->ok());
    // The part received before the limit was reached is not handed out.
    EXPECT_TRUE(big->text().empty());
    EXPECT_TRUE(small->ok());
    EXPECT_EQ(small->text(), "hello");
    EXPECT_EQ(small->displayAddress(), base + "/small");
    // The redirect to /small is followed, so the result is that of the target.
    EXPECT_TRUE(moved->ok());
    EXPECT_EQ(moved->text(), "hello");
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(Log::Contains("SECRET"));
    // Stopping makes listen_after_bind() return, without which the join would wait forever. The
    // thread uses the server by reference, so it has to end before the server is destroyed.
    server.stop();
    thread.join();
    Log::SetEcho(true);
}

}  // namespace
}  // namespace gw::test
