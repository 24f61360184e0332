// The rating prompt (launches, hours, counted events and its buttons), the update, privacy and
// information dialogues, and the rewarded video.

#include <climits>

#include "app/rating_events.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "shell/rating_dialogue_handler.h"
#include "shell/rating_system.h"
#include "shell/shell_dialogues.h"
#include "shell/shell_test_support.h"
#include "shell/watch_video_get_coins.h"

namespace gw::test {
namespace {

// A fixed start makes the hours between launches exact and independent of the day the tests run.
const DateTime kFirstLaunch(2024, 5, 1, 8, 0, 0);

/// Each "launch" is a fresh run of the rating system on the same store, at the clock's time. The
/// player has finished three levels, so prompts may ask (the rule before that has its own test).
class Rating : public ShellWorld {
protected:
    void SetUp() override {
        ShellWorld::SetUp();
        Clock::Set(kFirstLaunch);
        world.store.SetInt("CompletedLevelsCount", 3);
    }
    void TearDown() override {
        Clock::UseSystem();
        ShellWorld::TearDown();
    }

    /// One launch: the rating object with its dialogue template, its first frames. Returns the
    /// dialogue type shown (None when no prompt came).
    RatingDialogueType Launch(std::vector<RateEvent> events = {},
                              ConditionType condition = ConditionType::OR) {
        // The previous object must be gone at once. A second rating system removes itself while a
        // first one exists, so a delayed removal would cost the new launch its object.
        if (RatingSystem::Instance) Object::DestroyImmediate(RatingSystem::Instance->gameObject());
        GameObject* go = GameObject::Create("RatingSystem");
        GameObject* dialogue = GameObject::Create("RatingDialogue", go->transform());
        dialogue->AddComponent<RatingDialogueHandler>();
        dialogue->SetActive(false);
        // Kept inactive while it is put together, so that the rating system does not start before
        // its template, events and condition are set. Activating it further down is what begins
        // the launch.
        go->SetActive(false);
        RatingSystem* rating = go->AddComponent<RatingSystem>();
        rating->RatingDialogueTemplate = dialogue;
        rating->RatingEvents = std::move(events);
        rating->LaunchConditionType = condition;
        go->SetActive(true);
        world.Step();
        return Shown();
    }
    // Null both when there is no rating system and when it has no dialogue open, so callers that
    // expect a prompt check the type or the pointer first.
    RatingDialogueHandler* Dialogue() {
        RatingSystem* rating = RatingSystem::Instance.Get();
        if (!rating || !rating->RatingDialogueInstance) return nullptr;
        return rating->RatingDialogueInstance->GetComponent<RatingDialogueHandler>();
    }
    RatingDialogueType Shown() {
        RatingDialogueHandler* d = Dialogue();
        return d ? d->Type : RatingDialogueType::None;
    }
    // Moves the set clock alone. No frames run, so the engine's own time stands still.
    void Later(double hours) { Clock::Set(Clock::Now() + TimeSpan::FromHours(hours)); }
};

TEST_F(Rating, DefaultsAskAtTheSixthLaunch) {
    for (int launch = 1; launch <= 5; ++launch) {
        EXPECT_EQ(Launch(), RatingDialogueType::None) << launch;
        Later(0.5);
    }
    EXPECT_EQ(Launch(), RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(world.store.GetInt("LaunchedCount"), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // the game waits under the prompt
}

TEST_F(Rating, NothingAsksBeforeThePlayerHasFinishedThreeLevels) {
    world.store.SetInt("CompletedLevelsCount", 0);
    // The sixth launch and the event limit pass, but a newcomer is not asked; the counts go on.
    world.store.SetInt("LaunchedCount", 5);
    EXPECT_EQ(Launch({{"GameFail", 2}, {"GameComplete", 3}}), RatingDialogueType::None);
    EXPECT_EQ(world.store.GetInt("LaunchedCount"), 6);
    for (int i = 0; i < 3; ++i) RatingEvents::EventDidOccur("GameFail");
    EXPECT_EQ(Shown(), RatingDialogueType::None);
    EXPECT_EQ(world.store.GetInt("GameFail"), 3);
    // Two finished levels: still nothing. The third finish is the first moment that may ask.
    AdInitializer::ShowGameCompleteScreenAdd();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Shown(), RatingDialogueType::None);
    EXPECT_EQ(world.store.GetInt("CompletedLevelsCount"), 2);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Shown(), RatingDialogueType::EventBaseds);
    EXPECT_EQ(world.store.GetInt("GameComplete"), 0);
    Dialogue()->NotNowButtonPressed();
    world.Step();
    // Now the launch conditions are tested again, and the seventh launch asks.
    EXPECT_EQ(Launch(), RatingDialogueType::LaunchCountBased);
}

// The second launch comes at 3.9 hours and the third at 4.1, on either side of the limit. Three
// launches are too few for the other condition to be the cause.
TEST_F(Rating, DefaultsAskAtTheFirstLaunchFourHoursAfterTheFirst) {
    EXPECT_EQ(Launch(), RatingDialogueType::None);
    Later(3.9);
    EXPECT_EQ(Launch(), RatingDialogueType::None);
    Later(0.2);
    EXPECT_EQ(Launch(), RatingDialogueType::DayBased);
    // The period restarted: the next launch soon after does not ask again.
    Dialogue()->NotNowButtonPressed();
    world.Step();
    Later(1);
    EXPECT_EQ(Launch(), RatingDialogueType::None);
}

TEST_F(Rating, WithAndBothConditionsMustHold) {
    // A launch every hour: at the 5th (4 h) the hours hold but the launches do not.
    for (int launch = 1; launch <= 5; ++launch) {
        EXPECT_EQ(Launch({}, ConditionType::AND), RatingDialogueType::None) << launch;
        Later(1);
    }
    // The sixth launch comes at 5 hours, so both conditions hold. The prompt then reports the
    // launch count as its type.
    EXPECT_EQ(Launch({}, ConditionType::AND), RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(world.store.GetInt("LaunchedCount"), 0);
}

TEST_F(Rating, CountedEventsAskAtTheirLimitUnlessThePlayerRated) {
    // The numbers are the limits: three purchases or two finished games. The counts are kept in
    // the store under the event's own name, apart from each other.
    Launch({{"AnyCoinPurchase", 3}, {"GameComplete", 2}});
    RatingEvents::EventDidOccur("AnyCoinPurchase");  // the shop's report
    RatingEvents::EventDidOccur("AnyCoinPurchase");
    EXPECT_EQ(Shown(), RatingDialogueType::None);
    EXPECT_EQ(world.store.GetInt("AnyCoinPurchase"), 2);
    RatingEvents::EventDidOccur("AnyCoinPurchase");
    EXPECT_EQ(Shown(), RatingDialogueType::EventBaseds);
    // Reaching the limit puts the count back to 0, so the same event has to add up again before it
    // could ask once more.
    EXPECT_EQ(world.store.GetInt("AnyCoinPurchase"), 0);

    Dialogue()->RateButtonPressed();
    world.Step();
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_EQ(world.store.GetInt("RatingSystemDisabled"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Opened(1), std::vector<std::string>{"market://details?id=org.groundwork.game"});

    // The shell's own calls count too, but a player who rated is not asked again.
    AdInitializer::ShowGameCompleteScreenAdd();
    // The second call would reach the limit of 2. Once the player has rated, nothing is asked and
    // the count stays at 0.
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Shown(), RatingDialogueType::None);
    EXPECT_EQ(world.store.GetInt("GameComplete"), 0);
}

TEST_F(Rating, RemindLaterMovesTheLimitsToTheReminders) {
    // With five launches already stored, the next one is the sixth and asks at once, which saves
    // running the first five.
    world.store.SetInt("LaunchedCount", 5);
    ASSERT_EQ(Launch(), RatingDialogueType::LaunchCountBased);
    Dialogue()->RemindMeLaterButtonPressed();
    world.Step();
    EXPECT_EQ(world.store.GetInt("LaunchCountRemindMeLatterStarted"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // Now 12 launches are needed (hours stay below 4 by launching every 10 minutes).
    for (int launch = 1; launch <= 11; ++launch) {
        // A sixth of an hour is ten minutes, so the twelfth launch comes after two hours and the
        // hours cannot be what triggers the prompt.
        Later(1.0 / 6.0);
        EXPECT_EQ(Launch(), RatingDialogueType::None) << launch;
    }
    Later(1.0 / 6.0);
    EXPECT_EQ(Launch(), RatingDialogueType::LaunchCountBased);
    Dialogue()->NotNowButtonPressed();
    // Declining ends the reminder period, so the flag for the longer limit is cleared.
    EXPECT_EQ(world.store.GetInt("LaunchCountRemindMeLatterStarted"), 0);
}

TEST_F(Rating, TheFirstInstanceIsKeptAcrossScenesAndLaterOnesGo) {
    world.scenes->builders["Next"] = [] {};
    Launch();
    RatingSystem* first = RatingSystem::Instance.Get();
    world.engine.LoadSceneNow("Next");
    world.Step();
    ASSERT_EQ(RatingSystem::Instance.Get(), first);
    // The reference tests false once its object has been destroyed, so it can be checked
    // afterwards where a plain pointer would dangle.
    Ref<GameObject> second = GameObject::Create("SecondRating");
    second->AddComponent<RatingSystem>();
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(Log::Contains("DestroyingSecondRating"));
    EXPECT_EQ(RatingSystem::Instance.Get(), first);
}

TEST_F(Rating, TheDialogueGivesBackTheTimeScaleItFound) {
    Launch({{"GameFail", 1}});
    Time::timeScale = 0.01f;  // a result screen is up
    RatingEvents::EventDidOccur("GameFail");
    ASSERT_NE(Dialogue(), nullptr);
    // The game under the prompt is paused and takes no keys but the back key.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    Input::FeedKey("w", true);
    world.Step();
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    Dialogue()->NotNowButtonPressed();
    world.Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    EXPECT_TRUE(Input::GetKey("w"));
    Input::FeedKey("w", false);
}

// --- dialogues ---

class Dialogues : public ShellWorld {
protected:
    void StartWith(const std::string& body) {
        std::ofstream(PersistentFile()) << Doc(body);
        StartShell();
    }
};

TEST_F(Dialogues, TheUpdateDialogueSkipsAndComparesTheVersion) {
    BRIXSettings::Instance().BUNDLE_VERSION = "1.2";
    // The dialogue needs a served version above 1.2; 1.2 itself and 1.1 do not show it. With a
    // skip count of 2, the stored value goes from 0 to 1 and from 1 to 2 without showing, and at 2
    // the dialogue comes and the value returns to 0.
    const struct {
        int skipCount;
        float live;
        int storedSkip;
        bool shows;
        int skipAfter;
    } cases[] = {
        {0, 1.3f, 0, true, 0},  {0, 1.2f, 0, false, 0}, {0, 1.1f, 0, false, 0},
        {2, 1.3f, 0, false, 1}, {2, 1.3f, 1, false, 2}, {2, 1.3f, 2, true, 0},
    };
    for (const auto& c : cases) {
        world.store.SetInt("UpdateDialogueSkip", c.storedSkip);
        AdInitializer::ShouldShowUpdateDialogue = true;
        AdInitializer::UpdateDialogueSkipCount = c.skipCount;
        AdInitializer::UpdateDialogueVersion = c.live;
        // Cleared by hand for each row, so a true left by the row before cannot pass for a result
        // of this one.
        AdInitializer::WillShowUpdateDialogueOnMainMenu = false;
        AdInitializer::EvaluateDialogues();
        EXPECT_EQ(AdInitializer::WillShowUpdateDialogueOnMainMenu, c.shows) << c.skipCount << " " << c.live;
        EXPECT_EQ(world.store.GetInt("UpdateDialogueSkip"), c.skipAfter);
    }
}

TEST_F(Dialogues, PrivacyShowsOnceEverAndInformationOncePerVersion) {
    StartWith(
        "<PrivacyDialogue><Text>Private</Text><PrivacyURL>https://gw.example.org/p</PrivacyURL></"
        "PrivacyDialogue>"
        "<InformationDialogue><Heading>H</Heading><Text>T</Text><InformationVersion>2.5</InformationVersion>"
        "</InformationDialogue>");
    EXPECT_TRUE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_TRUE(AdInitializer::WillShowInformationDialogue);
    EXPECT_EQ(world.store.GetInt("PrivacyPolicy"), 1);
    EXPECT_EQ(world.store.GetInt("InformationVersion2.5"), 1);
    EXPECT_EQ(AdInitializer::PrivacyDialogueURL, "https://gw.example.org/p");

    // The starters create each dialogue once, filled with the settings' texts.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* privacy = GameObject::Create("Privacy", holder->transform());
    GameObject* privacyText = GameObject::Create("Text", privacy->transform());
    privacyText->AddComponent<Text>();
    privacy->AddComponent<PrivacyPolicyHandler>()->Text = privacyText->GetComponent<Text>();
    privacy->SetActive(false);
    PrivacyPolicyCheck* check = holder->AddComponent<PrivacyPolicyCheck>();
    check->PrivacyDialogue = privacy;
    world.Step(2);
    ASSERT_TRUE(check->PrivacyDialogueInstance);
    EXPECT_EQ(
        check->PrivacyDialogueInstance->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text,
        "Private");
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // the menu waits under it
    check->PrivacyDialogueInstance->GetComponent<PrivacyPolicyHandler>()->CloseButtonPressed();
    world.Step();
    EXPECT_FALSE(check->PrivacyDialogueInstance);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    // A later run: same version, nothing shows.
    AdInitializer::WillShowPrivacyDialogue = AdInitializer::WillShowInformationDialogue = false;
    AdInitializer::EvaluateDialogues();
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_FALSE(AdInitializer::WillShowInformationDialogue);
    AdInitializer::InformationDialogueVersion = 3.0f;
    AdInitializer::EvaluateDialogues();
    EXPECT_TRUE(AdInitializer::WillShowInformationDialogue);
}

// --- rewarded video ---

TEST_F(ShellWorld, AWatchedVideoPaysAndTheButtonFollowsReadiness) {
    GameObject* go = GameObject::Create("WatchVideo");
    GameObject* button = GameObject::Create("Button", go->transform());
    WatchVideoGetCoins* watch = go->AddComponent<WatchVideoGetCoins>();
    watch->UI = button;
    world.Step();
    EXPECT_FALSE(button->activeSelf());  // no shell yet: nothing ready
    StartShell();
    world.Step();
    EXPECT_TRUE(button->activeSelf());

    world.store.SetInt("TotalCoins", 50);
    watch->WatchVideoAndGetCoins();
    world.Step();
    EXPECT_FALSE(button->activeSelf());  // the video is on screen
    House(1)->FinishRewardedVideo();
    // The 50 coins from before plus a reward of 1000. It is paid when the video finishes, not when
    // it starts.
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 1050);
    EXPECT_TRUE(Log::Contains("The ad was successfully shown."));
    // A balance near the limit holds there.
    world.store.SetInt("TotalCoins", INT_MAX - 10);
    watch->WatchVideoAndGetCoins();
    House(1)->FinishRewardedVideo();
    EXPECT_EQ(world.store.GetInt("TotalCoins"), INT_MAX);
    // Back to an ordinary balance, so that a payment made by mistake would show in the next check.
    world.store.SetInt("TotalCoins", 1050);

    watch->WatchVideoAndGetCoins();
    // Closing the panel instead of finishing the video counts as skipping it, and the balance
    // stays the same.
    House(1)->ClosePanel();
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 1050);
    EXPECT_TRUE(Log::Contains("The ad was skipped before reaching the end."));

    House(1)->fill = false;
    watch->WatchVideoAndGetCoins();
    EXPECT_TRUE(Log::Contains("The ad failed to be shown."));
    world.Step();
    // With nothing left to show, the button goes away again.
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace gw::test
