/*
 * Describes the shop, daily reward and gift card types to the type registry, pairing each name
 * with a pointer to the member it stands for. RegisterCurrencyTypes is the single way in: it
 * checks whether the set is already registered and, if not, runs the three group functions in turn
 * on the same registry. Behaviours are entered as components with Behaviour as their base, plain
 * data types as structs.
 */
#include "app/register_currency_types.h"

#include "app/coins_diamonds_display_count.h"
#include "app/daily_reward.h"
#include "app/daily_reward_dialogue_handler.h"
#include "app/daily_reward_ui.h"
#include "app/daily_rewards_handler.h"
#include "app/product_display.h"
#include "app/product_ui.h"
#include "app/products_purchase_handler.h"
#include "app/random_card_gift_generator.h"
#include "app/random_card_tier.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// Covers the product cell, the entries the shop displays, the shop itself and the currency
// counters. The compiler checks the member pointers but not the strings: renaming a member breaks
// the build here, while a mistyped name goes unnoticed. Spellings such as "Ammount" and
// "ProducUIParent" match the members, so change both sides together.
void RegisterShop(TypeRegistry& r) {
    r.Component<ProductUI>("ProductUI")
        .Base<Behaviour>()
        .Field("PriceInCoins", &ProductUI::PriceInCoins)
        .Field("PriceInDiamonds", &ProductUI::PriceInDiamonds)
        .Field("Name", &ProductUI::Name)
        .Field("ConsumablePurchasedCount", &ProductUI::ConsumablePurchasedCount)
        .Field("Ammount", &ProductUI::Ammount)
        .Field("DebugStat", &ProductUI::DebugStat)
        .Field("NonConsumableLockedImage", &ProductUI::NonConsumableLockedImage)
        .Field("NonConsumablePurchasedImage", &ProductUI::NonConsumablePurchasedImage)
        .Field("Icon", &ProductUI::Icon)
        .Field("CoinPurchaseButton", &ProductUI::CoinPurchaseButton)
        .Field("DiamondPurchaseButton", &ProductUI::DiamondPurchaseButton)
        .Method("PurchasedWithCoins", &ProductUI::PurchasedWithCoins)
        .Method("PurchasedWithDiamonds", &ProductUI::PurchasedWithDiamonds);
    // Plain data without a Behaviour base, entered ahead of the shop component whose Products list
    // is made of these entries.
    r.Struct<ProductDisplay>("ProductDisplay")
        .Field("ProductId", &ProductDisplay::ProductId)
        .Field("Icon", &ProductDisplay::Icon);
    // Both registered methods take the product id as their argument. The static message builders
    // are not registered, as C++ code calls them directly. This entry is also the one
    // RegisterCurrencyTypes looks for, so removing it would defeat the check there.
    r.Component<ProductsPurchaseHandler>("ProductsPurchaseHandler")
        .Base<Behaviour>()
        .Field("ProductsGPSettings", &ProductsPurchaseHandler::ProductsGPSettings)
        .Field("Products", &ProductsPurchaseHandler::Products)
        .Field("ProducUIParent", &ProductsPurchaseHandler::ProducUIParent)
        .Field("ProductUICell", &ProductsPurchaseHandler::ProductUICell)
        .Method("PurchaseProductWithCoinsWithProductId",
                &ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId)
        .Method("PurchaseProductWithDiamondsWithProductId",
                &ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId);
    r.Component<CoinsDiamondsDisplayCount>("CoinsDiamondsDisplayCount")
        .Base<Behaviour>()
        .Field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .Field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}

// Covers the reward cell, the reward data, the handler that holds the dialogue's template and
// instance, and the dialogue. HoursToCheckBeforeNextReward is registered on both the handler and
// the dialogue; these are separate members, so a change to one entry does not carry over to the
// other.
void RegisterDailyRewards(TypeRegistry& r) {
    r.Component<DailyRewardUI>("DailyRewardUI")
        .Base<Behaviour>()
        .Field("Heading", &DailyRewardUI::Heading)
        .Field("Name", &DailyRewardUI::Name)
        .Field("Ammount", &DailyRewardUI::Ammount)
        .Field("Icon", &DailyRewardUI::Icon)
        .Field("Claimed", &DailyRewardUI::Claimed)
        .Method("MarkAsAlreadyClaimed", &DailyRewardUI::MarkAsAlreadyClaimed)
        .Method("MarkAsToClaimInFuture", &DailyRewardUI::MarkAsToClaimInFuture);
    // A struct like ProductDisplay, so it has no base and no methods; its fields cover the amounts
    // to give as well as the reward's icon and UI.
    r.Struct<DailyReward>("DailyReward")
        .Field("ProductIdToGive", &DailyReward::ProductIdToGive)
        .Field("CoinsToGive", &DailyReward::CoinsToGive)
        .Field("DiamondsToGive", &DailyReward::DiamondsToGive)
        .Field("Reward", &DailyReward::Reward)
        .Field("Icon", &DailyReward::Icon)
        .Field("UI", &DailyReward::UI);
    r.Component<DailyRewardsHandler>("DailyRewardsHandler")
        .Base<Behaviour>()
        .Field("DailyRewardDialogueTemplate", &DailyRewardsHandler::DailyRewardDialogueTemplate)
        .Field("DailyRewardDialogueInstance", &DailyRewardsHandler::DailyRewardDialogueInstance)
        .Field("NextDailyRewardToShowIndex", &DailyRewardsHandler::NextDailyRewardToShowIndex)
        .Field("HoursToCheckBeforeNextReward", &DailyRewardsHandler::HoursToCheckBeforeNextReward)
        .Method("ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen);
    r.Component<DailyRewardDialogueHandler>("DailyRewardDialogueHandler")
        .Base<Behaviour>()
        .Field("Products", &DailyRewardDialogueHandler::Products)
        .Field("Rewards", &DailyRewardDialogueHandler::Rewards)
        .Field("CurrentDailyRewardToShowIndex", &DailyRewardDialogueHandler::CurrentDailyRewardToShowIndex)
        .Field("SecondsSinceLastLaunch", &DailyRewardDialogueHandler::SecondsSinceLastLaunch)
        .Field("HoursToCheckBeforeNextReward", &DailyRewardDialogueHandler::HoursToCheckBeforeNextReward)
        .Field("SecondsElapsed", &DailyRewardDialogueHandler::SecondsElapsed)
        .Field("TimeDisplay", &DailyRewardDialogueHandler::TimeDisplay)
        .Field("Claim", &DailyRewardDialogueHandler::Claim)
        .Field("NoClaim", &DailyRewardDialogueHandler::NoClaim)
        .Field("ClaimObjectGlow", &DailyRewardDialogueHandler::ClaimObjectGlow)
        .Field("RewardCellTemplate", &DailyRewardDialogueHandler::RewardCellTemplate)
        .Field("RewardCellsParent", &DailyRewardDialogueHandler::RewardCellsParent)
        .Method("RefreshClaim", &DailyRewardDialogueHandler::RefreshClaim)
        .Method("UpdateTime", &DailyRewardDialogueHandler::UpdateTime)
        .Method("ClaimDailyReward", &DailyRewardDialogueHandler::ClaimDailyReward)
        .Method("CloseButtonPressed", &DailyRewardDialogueHandler::CloseButtonPressed);
}

// Covers the tiers and the panel that draws from them. A new data member in either class needs its
// own Field line here, since nothing in this list is picked up from the class by itself.
void RegisterGiftCards(TypeRegistry& r) {
    // Fields only: Init and GiveRandomGift are left out, and the generator calls GiveRandomGift
    // directly.
    r.Struct<RandomCardTier>("RandomCardTier")
        .Field("ProductIds", &RandomCardTier::ProductIds)
        .Field("Diamonds", &RandomCardTier::Diamonds)
        .Field("Coins", &RandomCardTier::Coins)
        .Field("TierId", &RandomCardTier::TierId)
        .Field("GiveProduct", &RandomCardTier::GiveProduct)
        .Field("GiveCoins", &RandomCardTier::GiveCoins)
        .Field("GiveDiamonds", &RandomCardTier::GiveDiamonds);
    // GiveRandomGiftFromTier takes a tier number, while the other two methods take no argument and
    // read what they need from the stored settings or from the fields.
    r.Component<RandomCardGiftGenerator>("RandomCardGiftGenerator")
        .Base<Behaviour>()
        .Field("CardResultShowText", &RandomCardGiftGenerator::CardResultShowText)
        .Field("Buttons", &RandomCardGiftGenerator::Buttons)
        .Field("HideButtonsOnGiftGive", &RandomCardGiftGenerator::HideButtonsOnGiftGive)
        .Field("Tiers", &RandomCardGiftGenerator::Tiers)
        .Field("ObjectToRecieveMessageAfterGiftRecieve",
               &RandomCardGiftGenerator::ObjectToRecieveMessageAfterGiftRecieve)
        .Field("Message", &RandomCardGiftGenerator::Message)
        .Field("DoneButton", &RandomCardGiftGenerator::DoneButton)
        .Method("GiveRandomGiftWithSelectedLevel", &RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel)
        .Method("GiveRandomGiftFromTier", &RandomCardGiftGenerator::GiveRandomGiftFromTier)
        .Method("GiftMessage", &RandomCardGiftGenerator::GiftMessage);
}

}  // namespace

// May be called repeatedly, as later calls find the types present and return. A new currency type
// belongs in one of the three group functions, so that it stays behind the same check.
void RegisterCurrencyTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // One type stands for the whole set, which works because the three groups are registered
    // together. If ProductsPurchaseHandler were registered somewhere else first, the other types
    // would be skipped.
    if (r.Find<ProductsPurchaseHandler>()) return;
    RegisterShop(r);
    RegisterDailyRewards(r);
    RegisterGiftCards(r);
}

}  // namespace gw
