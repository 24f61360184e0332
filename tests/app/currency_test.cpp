// Coins and diamonds, the product shop, the daily reward and the gift card, on the game's own scene
// and prefab files, with the wall clock injected.

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "app/register_types.h"
#include "app/brix_gameplay_settings.h"
#include "app/daily_reward_dialogue_handler.h"
#include "app/daily_rewards_handler.h"
#include "app/gameplay_screens_handler.h"
#include "app/products_purchase_handler.h"
#include "app/random_card_gift_generator.h"
#include "app/random_card_tier.h"
#include "app/rating_events.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/io/settings_asset.h"
#include "platform/ui/rect_transform.h"

namespace gw::test {
namespace {

// These tests seed the preference store, the clock and the shared settings, load a scene and click
// through it as a player would, then read the result back from the store, the shown texts and the
// log. Seeding comes before the scene loads, because opening it is what triggers the daily check
// and fills the shop. The settings instance, the clock and the once-per-run flag outlive a single
// test, so the fixtures set the ones they rely on in SetUp. The gift card tests mostly work on
// tier objects directly and load a scene only for the full win sequence.
const DateTime kNow(2024, 5, 1, 8, 0, 0);

/// The daily-reward prefab placed in a scene with a canvas, as the main menu carries it.
class DailyRewards : public AppWorld {
protected:
    // The dialogue is a clone made at run time under the placed prefab, so this path resolves only
    // while the dialogue is open.
    static constexpr const char* kDialogue = "/Canvas/DailyRewardDialogue/Dialogue(Clone)";

    // The base runs first, as it registers the types and gives the engine its scene source. The
    // settings and the once-per-run flag are process-wide, and tests below change them (a 48 hour
    // wait, always shown, rewards switched off), so the values the tests start from are written
    // again here.
    void SetUp() override {
        AppWorld::SetUp();
        NewRun();
        Clock::Set(kNow);
        BRIXGameplaySettings::Instance().DailyRewards = true;
        BRIXGameplaySettings::Instance().HoursToCheckBeforeNextReward = 24.0f;
        BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = false;
    }
    // An open dialogue leaves Time::timeScale at 0. The base puts it back to 1, so a test may end
    // without closing the dialogue.
    void TearDown() override {
        Clock::UseSystem();
        AppWorld::TearDown();
    }

    /// A main-menu visit: the scene, the check, and (when it opens) the dialogue's first frame. The
    /// check sees the clock as it was when the visit began.
    void Visit() {
        // Loading the scene already steps a frame, so the time is noted first and put back before
        // the frames that follow the prefab. The cases that sit exactly on the waiting period, or
        // one second past it, depend on this.
        const DateTime now = Clock::Now();
        Load("ProductPurchase");
        GameObject* placed = prefabs.InstantiatePrefab("DailyRewardDialogue", At("/Canvas")->transform());
        // A failed ASSERT here leaves only this helper, not the test that called it, so tests that
        // go on to use the dialogue assert on Dialogue() themselves.
        ASSERT_NE(placed, nullptr);
        Clock::Set(now);
        world.Step(2);
    }
    /// A later run of the app: the once-per-run check may run again.
    void NewRun() { DailyRewardsHandler::DailyRewardCheck = false; }
    // Counts back from kNow, not from the current clock, so the stated age holds only while the
    // clock stands at kNow. Fractions work: 24 + 1/3600 hours is one second more than a day.
    void ClaimedHoursAgo(double hours) {
        world.store.SetString("LastSavedTime", (kNow - TimeSpan::FromHours(hours)).ToString());
    }

    // Looked up afresh on each call, because claiming or closing takes the dialogue away and a
    // kept pointer would go stale. Unlike At, a missing object is no test failure here: null is
    // how the tests see that the dialogue is not open.
    DailyRewardDialogueHandler* Dialogue() {
        GameObject* go = world.engine.FindByPath(kDialogue);
        return go ? go->GetComponent<DailyRewardDialogueHandler>() : nullptr;
    }
    // Days count from 1 while the stored indexes and Rewards count from 0, so index 2 is the cell
    // Day3. An empty part gives the cell itself, without a trailing slash.
    std::string Cell(int day, const std::string& part) {
        std::string path = std::string(kDialogue) + "/Window/View/Strip/Day" + std::to_string(day);
        return part.empty() ? path : path + "/" + part;
    }

    FileSceneSource prefabs{GW_TEST_ASSETS_DIR};
};

// Nothing is stored beforehand, so this covers a first launch: with no last claim time there is no
// waiting period and the first reward is due at once.
TEST_F(DailyRewards, FirstLaunchOffersDayOneAndClaimingItStoresTheTimeOncePerRun) {
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 0);
    EXPECT_EQ(world.store.GetInt("DailyRewardToShowNow"), 0);
    EXPECT_TRUE(At(std::string(kDialogue) + "/Window/ClaimButton")->activeSelf());
    EXPECT_FALSE(At(std::string(kDialogue) + "/Window/NoClaim")->activeSelf());
    EXPECT_EQ(TextAt(Cell(1, "Heading")), "Today");
    EXPECT_EQ(TextAt(Cell(2, "Heading")), "Day 2");
    EXPECT_EQ(TextAt(Cell(7, "Heading")), "Day 7");
    EXPECT_FALSE(At(Cell(1, "Claimed"))->activeSelf());
    // The glow sits on today's cell; the cycle mixes coins, diamonds and a product.
    EXPECT_TRUE(At(Cell(1, "Glow"))->activeSelf());
    EXPECT_EQ(TextAt(Cell(1, "Name")), "Coins");
    EXPECT_EQ(TextAt(Cell(2, "Name")), "Diamonds");
    const DailyReward& day4 = Dialogue()->Rewards[3];
    ASSERT_EQ(day4.Reward, RewardType::Product);
    // ProductIdToGive is used directly as an index into Products; at() throws on an id outside the
    // catalogue instead of reading past its end.
    const ProductInfo& product = BRIXGameplaySettings::Instance().Products.at(day4.ProductIdToGive);
    EXPECT_EQ(TextAt(Cell(4, "Name")), product.ProductName);
    EXPECT_EQ(TextAt(Cell(4, "Ammount")), std::to_string(product.AmmountToAddWhenPurchased));

    // Read before the click, since claiming closes the dialogue that holds the rewards.
    const int coins = Dialogue()->Rewards[0].CoinsToGive;
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // the menu waits under the dialogue
    Click(std::string(kDialogue) + "/Window/ClaimButton");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), coins);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 1);
    // -1 stands for nothing due. The index of the next reward is kept under its own key, so the
    // claim moves that one on to 1 while this one is cleared.
    EXPECT_EQ(world.store.GetInt("DailyRewardToShowNow"), -1);
    // Parsing the stored text and writing it out again must give the same text, which shows that
    // the claim saved it in DateTime's own format.
    EXPECT_EQ(DateTime::Parse(world.store.GetString("LastSavedTime")).ToString(),
              world.store.GetString("LastSavedTime"));
    EXPECT_LT((Clock::Now() - DateTime::Parse(world.store.GetString("LastSavedTime"))).TotalSeconds(), 1.0);
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Log::Contains("Congratulations You Have Recieved " + std::to_string(coins) + " Coins"));

    // Later visits in the same run never open it by themselves, even when always shown.
    BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    // Three days exceed the 24 hour wait and the dialogue is set to be always shown, so both
    // grounds for opening it are met. Only the once-per-run flag holds it back, as NewRun is not
    // called here.
    Clock::Advance(3 * 24 * 3600.0);
    Visit();
    EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(DailyRewards, ARewardIsDueOnlyOnceMoreThanTheWaitingPeriodHasPassed) {
    struct Case {
        double hoursAgo;
        bool alwaysShow;
        bool opens;
        bool claimable;
    };
    // The limit is strict: with a 24 hour wait, a claim 24:00:00 ago is still waiting and one
    // 24:00:01 ago is due. Showing always affects only whether the dialogue opens, not whether the
    // reward can be claimed.
    const Case cases[] = {
        {1.0, false, false, false},
        {24.0, false, false, false},  // exactly H hours is not enough
        {24.0 + 1.0 / 3600.0, false, true, true},
        {1.0, true, true, false},  // always shown: the countdown
        {30.0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoursAgo << " h ago, always " << c.alwaysShow);
        // Each case starts as a new run with an empty store and the clock back at kNow, since the
        // frames of the previous visit have moved it and ClaimedHoursAgo counts from kNow.
        NewRun();
        Clock::Set(kNow);
        world.store.DeleteAll();
        world.store.SetInt("NextDailyRewardToShowIndex", 2);
        ClaimedHoursAgo(c.hoursAgo);
        BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = c.alwaysShow;
        Visit();
        EXPECT_EQ(Dialogue() != nullptr, c.opens);
        EXPECT_EQ(world.store.GetInt("DailyRewardToShowNow"), c.claimable ? 2 : -1);
        // With no dialogue there are no cells or buttons to look at, and At would report each of
        // them as missing.
        if (!Dialogue()) continue;
        EXPECT_EQ(At(std::string(kDialogue) + "/Window/ClaimButton")->activeSelf(), c.claimable);
        EXPECT_EQ(At(std::string(kDialogue) + "/Window/NoClaim")->activeSelf(), !c.claimable);
        // Index 2 is day 3. While the countdown runs it keeps its plain heading, as "Today" is
        // only for a reward that can be claimed now; days 1 and 2 are marked claimed either way.
        EXPECT_EQ(TextAt(Cell(3, "Heading")), c.claimable ? "Today" : "Day 3");
        EXPECT_TRUE(At(Cell(2, "Claimed"))->activeSelf());
        EXPECT_FALSE(At(Cell(3, "Claimed"))->activeSelf());
    }
}

TEST_F(DailyRewards, CountdownRunsFromTheLastClaimAndTurnsIntoTheClaimButtonByItself) {
    BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    world.store.SetInt("NextDailyRewardToShowIndex", 1);
    // The claim lies 23:59:57 back, so three seconds are left when the visit begins. The visit's
    // own frames take a little off that, and the part of a second is cut, which gives 00:00:02
    // below.
    ClaimedHoursAgo(24.0 - 3.0 / 3600.0);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    const std::string time = std::string(kDialogue) + "/Window/NoClaim/Time";
    EXPECT_EQ(TextAt(time), "00:00:02");
    EXPECT_FALSE(At(std::string(kDialogue) + "/Window/ClaimButton")->activeSelf());

    // 3.2 seconds carry the countdown past zero with no new visit, so the open dialogue has to
    // notice by itself that the reward is due. The open dialogue holds Time::timeScale at 0, so
    // the countdown cannot depend on scaled time.
    world.Simulate(3.2);
    EXPECT_EQ(world.store.GetInt("DailyRewardToShowNow"), 1);
    EXPECT_TRUE(At(std::string(kDialogue) + "/Window/ClaimButton")->activeSelf());
    EXPECT_FALSE(At(std::string(kDialogue) + "/Window/NoClaim")->activeSelf());
    EXPECT_EQ(TextAt(Cell(2, "Heading")), "Today");

    const int diamonds = Dialogue()->Rewards[1].DiamondsToGive;
    Click(std::string(kDialogue) + "/Window/ClaimButton");
    EXPECT_EQ(world.store.GetInt("TotalDiamonds"), diamonds);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 2);

    // Opened again right after the claim: a whole waiting period to go.
    NewRun();
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    // The frames since the claim have used up part of the first second, so 24 hours show as
    // 23:59:59.
    EXPECT_EQ(TextAt(time), "23:59:59");
    world.Simulate(2.0);
    EXPECT_EQ(TextAt(time), "23:59:57");
}

TEST_F(DailyRewards, CountdownShowsWholeHoursMinutesAndSeconds) {
    // Parts of a second are cut, not rounded: 59.5 stays at 59 and does not become a minute. 86400
    // + 7200 + 61 seconds are 24 + 2 hours, one minute and one second, so 26:01:01.
    const std::pair<double, const char*> cases[] = {
        {86399.9, "23:59:59"},
        {59.5, "00:00:59"},
        {3600.0, "01:00:00"},
        // A day or more shows all its hours, not only those beyond whole days.
        {86400.0 + 2 * 3600 + 61, "26:01:01"},
        {100 * 3600.0, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DailyRewardDialogueHandler::FormatCountdown(seconds), text) << seconds;
    }
    // A 48 hour wait claimed half an hour ago leaves 47:30:00, and the frames of the visit bring
    // that just under, to 47:29:59. This takes a countdown longer than a day through the dialogue
    // itself as well as the formatter.
    BRIXGameplaySettings::Instance().HoursToCheckBeforeNextReward = 48.0f;
    BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    ClaimedHoursAgo(0.5);
    Visit();
    EXPECT_EQ(TextAt(std::string(kDialogue) + "/Window/NoClaim/Time"), "47:29:59");
}

TEST_F(DailyRewards, TheCycleWrapsAfterItsLastReward) {
    // Index 6 is the last of seven rewards, so the claim below has to lead back to index 0.
    world.store.SetInt("NextDailyRewardToShowIndex", 6);
    ClaimedHoursAgo(25.0);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(TextAt(Cell(7, "Heading")), "Today");
    for (int day = 1; day <= 6; ++day) EXPECT_TRUE(At(Cell(day, "Claimed"))->activeSelf()) << day;
    const DailyReward last = Dialogue()->Rewards[6];
    ASSERT_EQ(last.Reward, RewardType::Product);
    const int amount =
        BRIXGameplaySettings::Instance().Products.at(last.ProductIdToGive).AmmountToAddWhenPurchased;
    const std::string key = "Product" + std::to_string(last.ProductIdToGive);
    // The store already holds 3 of the product, so the check after the claim can tell adding to
    // the count from overwriting it.
    world.store.SetInt(key, 3);
    Click(std::string(kDialogue) + "/Window/ClaimButton");
    EXPECT_EQ(world.store.GetInt(key), 3 + amount);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 0);

    NewRun();
    // 25 hours after the claim the next reward is due. Back at index 0, the marks of the finished
    // cycle must be gone, day 1's included.
    Clock::Advance(25 * 3600.0);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(TextAt(Cell(1, "Heading")), "Today");
    EXPECT_FALSE(At(Cell(1, "Claimed"))->activeSelf());
}

TEST_F(DailyRewards, TheStripCentresTheFirstUnclaimedDay) {
    // Index 0 is the end of the strip and 3 its middle. The clock is not set back between the two
    // passes, which does no harm because 25 hours are well past the wait.
    for (int next : {0, 3}) {
        NewRun();
        world.store.SetInt("NextDailyRewardToShowIndex", next);
        ClaimedHoursAgo(25.0);
        Visit();
        world.Step();
        const Rect view = Get<RectTransform>(std::string(kDialogue) + "/Window/View")->GetScreenRect();
        const Rect cell = Get<RectTransform>(Cell(next + 1, ""))->GetScreenRect();
        // Compares only the horizontal centres of the cell and the view, in screen pixels, with
        // half a pixel of leeway.
        EXPECT_NEAR(cell.x + cell.width / 2, view.x + view.width / 2, 0.5f) << next;
    }
}

TEST_F(DailyRewards, IndexesBeyondTheCycleStartItOverAndNothingDueGivesNothing) {
    // Index 9 is outside the seven rewards and must start over at 0, showing day 1. Wrapping it
    // round instead would give 9 % 7 = 2, which is day 3.
    world.store.SetInt("NextDailyRewardToShowIndex", 9);
    ClaimedHoursAgo(25.0);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(TextAt(Cell(1, "Heading")), "Today");
    const int coins = Dialogue()->Rewards[0].CoinsToGive;
    Click(std::string(kDialogue) + "/Window/ClaimButton");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), coins);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 1);

    // A claim called while the countdown runs changes nothing.
    NewRun();
    BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    const std::string last = world.store.GetString("LastSavedTime");
    // Called directly because the claim button is hidden while the countdown runs. The method has
    // to refuse by itself, leaving the claim time, the index and the coins alone.
    Dialogue()->ClaimDailyReward();
    EXPECT_EQ(world.store.GetString("LastSavedTime"), last);
    EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 1);
    EXPECT_EQ(world.store.GetInt("TotalCoins"), coins);
    Click(std::string(kDialogue) + "/Window/CloseButton");
    EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(DailyRewards, AStoredRewardIndexOutsideTheListOpensNoClaimOfItsOwn) {
    // Claimed an hour ago: nothing due. Whatever index the store claims is due, nothing is given.
    for (int stored : {7, 99, -2, INT_MAX, INT_MIN}) {
        // 7 is the first index past the end of the list, 99 is far beyond it, and the rest cover
        // negative numbers and both ends of int.
        SCOPED_TRACE(stored);
        NewRun();
        world.store.DeleteAll();
        world.store.SetInt("NextDailyRewardToShowIndex", 2);
        ClaimedHoursAgo(1.0);
        BRIXGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
        Visit();
        ASSERT_NE(Dialogue(), nullptr);
        // Written after the visit, because the visit's own check stores -1 for a reward that is
        // not due and would overwrite it. RefreshClaim then makes the open dialogue read the
        // planted value.
        world.store.SetInt("DailyRewardToShowNow", stored);
        Dialogue()->RefreshClaim();
        EXPECT_EQ(Dialogue()->CurrentDailyRewardToShowIndex, -1);
        EXPECT_FALSE(At(std::string(kDialogue) + "/Window/ClaimButton")->activeSelf());
        Dialogue()->ClaimDailyReward();
        EXPECT_EQ(world.store.GetInt("TotalCoins"), 0);
        EXPECT_EQ(world.store.GetInt("TotalDiamonds"), 0);
        EXPECT_EQ(world.store.GetInt("NextDailyRewardToShowIndex"), 2);
        Click(std::string(kDialogue) + "/Window/CloseButton");
    }
}

TEST_F(DailyRewards, SwitchedOffTheyRemoveTheirHandler) {
    BRIXGameplaySettings::Instance().DailyRewards = false;
    Visit();
    EXPECT_EQ(world.engine.FindByPath("/Canvas/DailyRewardDialogue"), nullptr);
    // HasKey is asked because GetInt gives 0 for a missing key too, which could not be told from a
    // stored index of 0.
    EXPECT_FALSE(world.store.HasKey("NextDailyRewardToShowIndex"));
}

/// The "ProductPurchase" scene with the catalogue of the game's settings asset.
class Shop : public AppWorld {
protected:
    // The listener goes in before the scene loads, so an event sent while the shop opens would be
    // recorded as well.
    void SetUp() override {
        AppWorld::SetUp();
        RatingEvents::SetListener([this](const std::string& name) { ratingEvents.push_back(name); });
        Load("ProductPurchase");
    }
    // The listener captures this fixture, so it has to be removed before the fixture is destroyed;
    // a later event would otherwise call into a dead object.
    void TearDown() override {
        RatingEvents::SetListener({});
        AppWorld::TearDown();
    }
    // A product's id is its index in the catalogue. The reference points into the shared list and
    // lasts only until Products is replaced.
    static const ProductInfo& Catalogue(int id) { return BRIXGameplaySettings::Instance().Products.at(id); }
    /// The first catalogue entry matching the predicate.
    template <class P>
    static int First(P predicate) {
        const auto& products = BRIXGameplaySettings::Instance().Products;
        for (std::size_t i = 0; i < products.size(); ++i) {
            if (predicate(products[i])) return static_cast<int>(i);
        }
        // ADD_FAILURE does not stop the test. The 0 returned after it lets the caller run on with
        // the first product, while the test still counts as failed.
        ADD_FAILURE() << "no such product in the catalogue";
        return 0;
    }
    static std::string CellPath(int id) { return "/Canvas/Content/List/Product" + std::to_string(id); }

    // Names in the order they were sent since SetUp, so a test can check the number of events as
    // well as which they were.
    std::vector<std::string> ratingEvents;
};

TEST_F(Shop, TheCatalogueShowsAsCellsWithPricesAndOwnedCounts) {
    // Loads into an object of its own, so the result speaks for the settings file whatever the
    // shared instance holds.
    BRIXGameplaySettings fromFile;
    EXPECT_TRUE(SettingsAsset::LoadInto("GameplaySettings", fromFile));
    const auto& products = BRIXGameplaySettings::Instance().Products;
    ASSERT_GE(products.size(), 6u);
    bool consumable = false, nonConsumable = false, coins = false, diamonds = false;
    for (const ProductInfo& p : products) {
        (p.Consumeable ? consumable : nonConsumable) = true;
        coins |= p.PurchaseWithCoins;
        diamonds |= p.PurchaseWithDiamonds;
    }
    // Requires at least one product of each kind, since the loop below skips the price and count
    // checks that do not apply and would otherwise pass without trying them.
    EXPECT_TRUE(consumable && nonConsumable && coins && diamonds);

    for (int id = 0; id < static_cast<int>(products.size()); ++id) {
        SCOPED_TRACE(products[id].ProductName);
        const ProductInfo& p = products[id];
        const std::string cell = CellPath(id);
        EXPECT_EQ(TextAt(cell + "/Name"), p.ProductName);
        EXPECT_EQ(TextAt(cell + "/Icon/Amount/Value"), std::to_string(p.AmmountToAddWhenPurchased));
        EXPECT_EQ(At(cell + "/Owned")->activeSelf(), p.Consumeable);
        if (p.Consumeable) {
            EXPECT_EQ(TextAt(cell + "/Owned"), "0");
        }
        EXPECT_EQ(At(cell + "/CoinButton")->activeSelf(), p.PurchaseWithCoins);
        EXPECT_EQ(At(cell + "/DiamondButton")->activeSelf(), p.PurchaseWithDiamonds);
        if (p.PurchaseWithCoins) {
            EXPECT_EQ(TextAt(cell + "/CoinButton/Price"), std::to_string(p.PriceInCoins));
        }
        if (p.PurchaseWithDiamonds) {
            EXPECT_EQ(TextAt(cell + "/DiamondButton/Price"), std::to_string(p.PriceInDiamonds));
        }
        // A find result of 0 means that the text begins with the word. The leading spaces keep "
        // Consumeable " from matching inside " Non-Consumeable ".
        EXPECT_EQ(TextAt(cell + "/DebugStat").find(p.Consumeable ? " Consumeable " : " Non-Consumeable "),
                  0u);
    }

    world.store.SetInt("TotalCoins", 1234);
    world.store.SetInt("TotalDiamonds", 56);
    world.Step();
    EXPECT_EQ(TextAt("/Canvas/CurrencyBar/Coins/Count"), "1234");
    EXPECT_EQ(TextAt("/Canvas/CurrencyBar/Diamonds/Count"), "56");
}

TEST_F(Shop, ExactlyEnoughCoinsBuysAndLeavesZeroWhileOneShortChangesNothing) {
    const int id = First([](const ProductInfo& p) { return p.Consumeable && p.PurchaseWithCoins; });
    const int price = Catalogue(id).PriceInCoins;
    const std::string key = "Product" + std::to_string(id);
    // One coin short comes first, then the exact price on the same cell: the refused try must not
    // even create the product's key, and the single rating event at the end belongs to the
    // purchase that went through.
    world.store.SetInt("TotalCoins", price - 1);
    Click(CellPath(id) + "/CoinButton");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), price - 1);
    EXPECT_FALSE(world.store.HasKey(key));
    EXPECT_TRUE(ratingEvents.empty());

    world.store.SetInt("TotalCoins", price);
    Click(CellPath(id) + "/CoinButton");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(world.store.GetInt(key), Catalogue(id).AmmountToAddWhenPurchased);
    EXPECT_EQ(TextAt(CellPath(id) + "/Owned"), std::to_string(Catalogue(id).AmmountToAddWhenPurchased));
    EXPECT_EQ(ratingEvents, std::vector<std::string>{"AnyCoinPurchase"});
}

TEST_F(Shop, ANonConsumableIsBoughtOnceAndThenShownAsOwned) {
    const int id = First([](const ProductInfo& p) { return !p.Consumeable && p.PurchaseWithCoins; });
    const int price = Catalogue(id).PriceInCoins;
    // Three times the price leaves enough coins for another purchase, so the later refusal by
    // coins can only come from the product being owned.
    world.store.SetInt("TotalCoins", 3 * price);
    EXPECT_TRUE(At(CellPath(id) + "/Locked")->activeSelf());
    Click(CellPath(id) + "/CoinButton");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 2 * price);
    EXPECT_EQ(world.store.GetInt("Product" + std::to_string(id)), 1);
    EXPECT_TRUE(At(CellPath(id) + "/Purchased")->activeSelf());
    EXPECT_FALSE(At(CellPath(id) + "/Locked")->activeSelf());
    EXPECT_FALSE(At(CellPath(id) + "/CoinButton")->activeSelf());
    EXPECT_FALSE(At(CellPath(id) + "/DiamondButton")->activeSelf());

    // The buy buttons are hidden once the product is owned, so the handler is called directly to
    // show that it refuses on its own, without charging or sending another rating event.
    auto* shop = Get<ProductsPurchaseHandler>("/ShopLogic");
    shop->PurchaseProductWithCoinsWithProductId(id);
    shop->PurchaseProductWithDiamondsWithProductId(id);
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 2 * price);
    EXPECT_EQ(world.store.GetInt("Product" + std::to_string(id)), 1);
    EXPECT_TRUE(Log::Contains("Non-Consumable Already Purchased, Cannot Purchase More"));
    EXPECT_EQ(ratingEvents.size(), 1u);

    // Owned from an earlier run: the shop opens with it marked.
    Load("ProductPurchase");
    EXPECT_TRUE(At(CellPath(id) + "/Purchased")->activeSelf());
    EXPECT_FALSE(At(CellPath(id) + "/CoinButton")->activeSelf());
}

TEST_F(Shop, DiamondPurchasesLowerDiamondsWithoutARatingEvent) {
    const int id = First([](const ProductInfo& p) { return p.Consumeable && p.PurchaseWithDiamonds; });
    const ProductInfo& p = Catalogue(id);
    world.store.SetInt("TotalDiamonds", 2 * p.PriceInDiamonds);
    // Plenty of coins are at hand, so the third click below, with no diamonds left, would show up
    // here if it fell back on coins. Only the first two of the three clicks buy.
    world.store.SetInt("TotalCoins", 100000);
    Click(CellPath(id) + "/DiamondButton");
    Click(CellPath(id) + "/DiamondButton");
    Click(CellPath(id) + "/DiamondButton");
    EXPECT_EQ(world.store.GetInt("TotalDiamonds"), 0);
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 100000);
    EXPECT_EQ(world.store.GetInt("Product" + std::to_string(id)), 2 * p.AmmountToAddWhenPurchased);
    EXPECT_TRUE(ratingEvents.empty());
}

/// Gift tiers on a small catalogue of their own.
class GiftCards : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        // A fixed seed makes the random draws the same on each run, which the counts expected
        // below rely on.
        Random::InitState(11);
        auto& products = BRIXGameplaySettings::Instance().Products;
        // Replaces the shared catalogue. Products 0 and 1 stay non-consumable by default and can
        // be owned once; product 2 is consumable and adds 5 each time.
        products.assign(3, ProductInfo{});
        const char* names[] = {"Paint", "Lights", "Fuel"};
        for (int i = 0; i < 3; ++i) {
            products[i].ProductId = i;
            products[i].ProductName = names[i];
        }
        products[2].Consumeable = true;
        products[2].AmmountToAddWhenPurchased = 5;
    }
};

TEST_F(GiftCards, CreditsToStoredCountsHoldAtTheLimitInsteadOfWrapping) {
    // Coins and diamonds get the same amount, so only the reward type decides which count changes.
    auto daily = [](RewardType type, int amount) {
        DailyReward reward;
        reward.Reward = type;
        reward.CoinsToGive = reward.DiamondsToGive = amount;
        reward.ProductIdToGive = 2;  // consumable, 5 a time
        reward.GiveReward();
    };
    // One category is switched on and its list holds one amount, so the random draw has a single
    // possible outcome.
    auto gift = [](bool coins, int amount) {
        RandomCardTier tier;
        tier.Coins = tier.Diamonds = {amount};
        tier.GiveProduct = false;
        tier.GiveCoins = coins;
        tier.GiveDiamonds = !coins;
        tier.GiveRandomGift();
    };
    struct Case {
        const char* what;
        const char* key;
        int stored;
        std::function<void()> credit;
        int expected;
    };
    // The stored counts are close enough to INT_MAX for a plain sum to overflow: INT_MAX - 100
    // plus 500 must stop at INT_MAX. In the last row, taking 10 from INT_MIN would overflow
    // downwards, so the purchase has to be turned down before any subtraction.
    const std::vector<Case> cases = {
        {"daily coins", "TotalCoins", INT_MAX - 100, [&] { daily(RewardType::Coins, 500); }, INT_MAX},
        {"daily diamonds", "TotalDiamonds", INT_MAX, [&] { daily(RewardType::Diamonds, 1); }, INT_MAX},
        {"daily product", "Product2", INT_MAX - 1, [&] { daily(RewardType::Product, 0); }, INT_MAX},
        {"gift coins", "TotalCoins", INT_MAX - 1, [&] { gift(true, 1000); }, INT_MAX},
        {"gift diamonds", "TotalDiamonds", INT_MAX, [&] { gift(false, 30); }, INT_MAX},
        // No balance at the lowest buys anything, so nothing is taken from it.
        {"purchase from the lowest balance", "TotalCoins", INT_MIN,
         [] {
             ProductInfo product;
             product.Consumeable = product.PurchaseWithCoins = true;
             product.PriceInCoins = 10;
             EXPECT_FALSE(product.TryPurchaseWithCoins());
         },
         INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        Prefs::SetInt(c.key, c.stored);
        c.credit();
        EXPECT_EQ(Prefs::GetInt(c.key), c.expected);
    }
}

TEST_F(GiftCards, TheTierFollowsTheLevelWithinTheTiers) {
    // Eleven levels over three tiers make runs of four, four and three: levels 0 to 3 draw from
    // tier 0, 4 to 7 from tier 1, and 8 to 10 from tier 2.
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
    for (int level = 0; level < 11; ++level) {
        EXPECT_EQ(RandomCardGiftGenerator::TierOfLevel(level, 11, 3), expected[level]) << level;
    }
    // No level count, or a level beyond it, still picks an existing tier.
    EXPECT_EQ(RandomCardGiftGenerator::TierOfLevel(5, 0, 3), 0);
    EXPECT_EQ(RandomCardGiftGenerator::TierOfLevel(14, 11, 3), 2);
    // With no tiers the answer is still 0, so the result alone does not tell a caller that a tier
    // exists.
    EXPECT_EQ(RandomCardGiftGenerator::TierOfLevel(3, 11, 0), 0);
}

TEST_F(GiftCards, ATierGivesOnlyWhatItEnablesAndSaysWhenNothingIsLeft) {
    // The lists are filled but the three switches are off, and the switches decide: the answer is
    // "No Gift". "No Gift Left" below is the other case, where products are enabled but the player
    // already owns the ones listed.
    RandomCardTier none{.ProductIds = {2},
                        .Diamonds = {1},
                        .Coins = {1},
                        .GiveProduct = false,
                        .GiveCoins = false,
                        .GiveDiamonds = false};
    EXPECT_EQ(none.GiveRandomGift(), "No Gift");

    world.store.SetInt("Product0", 1);
    world.store.SetInt("Product1", 1);
    // Switches that are not named keep their default, which is on, so this tier gives products
    // only.
    RandomCardTier ownedOnly{
        .ProductIds = {0, 1}, .Diamonds = {4}, .Coins = {70}, .GiveCoins = false, .GiveDiamonds = false};
    EXPECT_EQ(ownedOnly.GiveRandomGift(), "No Gift Left");
    EXPECT_EQ(world.store.GetInt("Product0"), 1);

    RandomCardTier coins{
        .ProductIds = {2}, .Diamonds = {4}, .Coins = {70}, .GiveProduct = false, .GiveDiamonds = false};
    EXPECT_EQ(coins.GiveRandomGift(), "Congratulations You Have Recieved 70 Coins");
    EXPECT_EQ(world.store.GetInt("TotalCoins"), 70);

    RandomCardTier diamonds{
        .ProductIds = {2}, .Diamonds = {4}, .Coins = {70}, .GiveProduct = false, .GiveCoins = false};
    EXPECT_EQ(diamonds.GiveRandomGift(), "Congratulations You Have Recieved 4 Diamonds");
    EXPECT_EQ(world.store.GetInt("TotalDiamonds"), 4);

    RandomCardTier product{
        .ProductIds = {2}, .Diamonds = {4}, .Coins = {70}, .GiveCoins = false, .GiveDiamonds = false};
    EXPECT_EQ(product.GiveRandomGift(), "Congratulations You Have Recieved Fuel");
    EXPECT_EQ(world.store.GetInt("Product2"), 5);

    // Owned products with coins enabled: every draw ends in coins; the diamonds never come.
    RandomCardTier mixed{.ProductIds = {0, 1}, .Diamonds = {4}, .Coins = {10}, .GiveDiamonds = false};
    // A draw that lands on products finds both owned and has to fall back on an enabled category.
    // Thirty draws make it likely that this path is taken and not just the direct one.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(mixed.GiveRandomGift(), "Congratulations You Have Recieved 10 Coins");
    // The 4 are from the diamond gift above; the thirty draws must have added none.
    EXPECT_EQ(world.store.GetInt("TotalDiamonds"), 4);
}

TEST_F(GiftCards, EachEnabledCategoryComesUpAndNoProductIsGivenTwiceIfNotConsumable) {
    // With product 1 owned, product 0 is the only one that can still come, and only once. After
    // that, draws for a product have to end in coins or diamonds.
    world.store.SetInt("Product1", 1);
    RandomCardTier tier{.ProductIds = {0, 1}, .Diamonds = {3}, .Coins = {20}};
    int coins = 0, diamonds = 0, products = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string gift = tier.GiveRandomGift();
        if (gift.ends_with(" Coins"))
            ++coins;
        else if (gift.ends_with(" Diamonds"))
            ++diamonds;
        else if (gift == "Congratulations You Have Recieved Paint")
            ++products;
        else
            ADD_FAILURE() << gift;
    }
    EXPECT_EQ(products, 1);
    // One of the 60 draws is the product, leaving 59 for coins and diamonds. The low bound of 10
    // checks that both come up regularly without demanding an even split.
    EXPECT_GT(coins, 10);
    EXPECT_GT(diamonds, 10);
    EXPECT_EQ(world.store.GetInt("Product0"), 1);
    EXPECT_EQ(world.store.GetInt("Product1"), 1);
}

TEST_F(GiftCards, AWonConstructionLevelShowsTheCardsFirstAndDoneCompletesIt) {
    world.store.SetInt("ModeSelection", 1);
    world.store.SetInt("SelectedLevel", 9);
    world.store.SetInt("TotalLevels", 11);
    world.store.SetInt("UnlockedLevelsCount", 10);
    // SetUp put three made-up products in the shared catalogue; the one from the settings asset
    // goes back in before the scene loads with its own tiers and their product ids.
    BRIXGameplaySettings::Instance().Products =
        SettingsAsset::Load<BRIXGameplaySettings>("GameplaySettings").Products;
    Load("Gameplay");
    auto* generator = Get<RandomCardGiftGenerator>("/Canvas/GiftCardScreen");
    ASSERT_NE(generator, nullptr);
    ASSERT_EQ(generator->GetTotalTiersCount(), 3);

    GameplayScreensHandler::LevelDidCompleted();
    world.Step();
    EXPECT_TRUE(At("/Canvas/GiftCardScreen")->activeSelf());
    EXPECT_FALSE(At("/Canvas/GameCompleteScreen")->activeSelf());
    EXPECT_FALSE(At("/Canvas/GiftCardScreen/Window/DoneButton")->activeSelf());
    // Reporting the win does not unlock the next level yet. The count goes from 10 to 11 only when
    // the Done button closes the gift screen.
    EXPECT_EQ(world.store.GetInt("UnlockedLevelsCount"), 10);

    Click("/Canvas/GiftCardScreen/Window/Cards/Card2");
    for (int card = 1; card <= 3; ++card) {
        EXPECT_FALSE(At("/Canvas/GiftCardScreen/Window/Cards/Card" + std::to_string(card))->activeSelf());
    }
    const std::string gift = TextAt("/Canvas/GiftCardScreen/Window/RandomCardResult");
    // rfind from position 0 matches only at the start, so this asks for the prefix and rules out
    // both "No Gift" answers.
    EXPECT_EQ(gift.rfind("Congratulations You Have Recieved ", 0), 0u) << gift;
    // Level 9 of 11 draws from the top tier: its amounts or products, nothing else.
    const RandomCardTier& top = generator->Tiers[2];
    // Each comparison adds 0 or 1, so a total of 1 means that a single entry of the top tier
    // matches the store. An amount listed twice in the same list would count twice.
    int given = 0;
    for (int amount : top.Coins) given += world.store.GetInt("TotalCoins") == amount;
    for (int amount : top.Diamonds) given += world.store.GetInt("TotalDiamonds") == amount;
    for (int id : top.ProductIds) given += world.store.GetInt("Product" + std::to_string(id)) > 0;
    EXPECT_EQ(given, 1) << gift;

    Click("/Canvas/GiftCardScreen/Window/DoneButton");
    EXPECT_FALSE(At("/Canvas/GiftCardScreen")->activeSelf());
    EXPECT_TRUE(At("/Canvas/GameCompleteScreen")->activeSelf());
    EXPECT_EQ(world.store.GetInt("UnlockedLevelsCount"), 11);
    EXPECT_TRUE(Log::Contains("Gift Did Given Non Static"));

    // A second report while the complete panel is up brings no second gift card.
    GameplayScreensHandler::LevelDidCompleted();
    world.Step();
    EXPECT_FALSE(At("/Canvas/GiftCardScreen")->activeSelf());
    EXPECT_EQ(world.store.GetInt("UnlockedLevelsCount"), 11);
}

TEST(GameplaySettingsAsset, AProductPricedOutOfRangeIsRefusedWithTheFileNamed) {
    // There is no AppWorld fixture here, so the test registers the types and creates its world
    // itself.
    RegisterAppTypes();
    TestWorld world;
    const std::filesystem::path previous = Application::dataPath();
    Application::SetDataPath(std::filesystem::path(GW_TEST_FIXTURES_DIR) / "check" / "assets");
    // A read of its own: the shared instance may hold what an earlier test of this run loaded.
    const std::vector<ProductInfo> products = BRIXGameplaySettings::Load().Products;
    // The data path is process-wide. It is put back right after the read and before the first
    // ASSERT, so a failure cannot leave later tests reading the fixture folder.
    Application::SetDataPath(previous);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_TRUE(products[0].PurchaseWithCoins);  // the sound entry stays as it is
    EXPECT_EQ(products[0].PriceInCoins, 10);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        // Refused in place: the ids (indexes) of the others stay, and it neither sells nor gives.
        EXPECT_EQ(products[i].ProductId, static_cast<int>(i));
        EXPECT_FALSE(products[i].PurchaseWithCoins);
        EXPECT_FALSE(products[i].PurchaseWithDiamonds);
        EXPECT_EQ(products[i].AmmountToAddWhenPurchased, 0);
    }
    // Works on a copy of a refused entry. Had its price of -500 been accepted, buying it would
    // have raised the 1000 coins to 1500.
    ProductInfo gift = products[1];
    Prefs::SetInt("TotalCoins", 1000);
    EXPECT_FALSE(gift.TryPurchaseWithCoins());
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 1000);
    EXPECT_TRUE(
        Log::Contains("assets/settings/GameplaySettings.json: /Products/1/PriceInCoins: PriceInCoins of "
                      "\"Gift\" is -500"));
}

}  // namespace
}  // namespace gw::test
