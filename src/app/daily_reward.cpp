/*
 * Turns one day's reward data into a cell of the strip and, when claimed, into a change of what
 * the player owns. Init copies the template, keeps the copy's DailyRewardUI in UI and fills it in,
 * while GiveReward pays out by the same Reward kind and returns a message for the caller to show.
 * Paying out does not use the cell, so it works without one.
 */
#include "app/daily_reward.h"

#include <string>

#include "app/brix_gameplay_settings.h"
#include "app/daily_reward_ui.h"
#include "app/product_info.h"
#include "app/reward_messages.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

void DailyReward::Init(const ProductInfo* info, int index, GameObject* parent, GameObject* cellTemplate) {
    // Without a template UI is left unset, so code that marks cells later has to test it for null.
    if (!cellTemplate) return;
    GameObject* cell = Object::Instantiate(cellTemplate, parent ? parent->transform() : nullptr);
    // The index counts from 0 and the days from 1: index 0 is named "Day1" and headed "Day 1".
    cell->name = "Day" + std::to_string(index + 1);
    cell->SetActive(true);
    UI = cell->GetComponent<DailyRewardUI>();
    DailyRewardUI* ui = UI.Get();
    if (!ui) return;

    std::string amount;
    std::string name;
    switch (Reward) {
        case RewardType::Coins:
            amount = std::to_string(CoinsToGive);
            name = "Coins";
            break;
        case RewardType::Diamonds:
            amount = std::to_string(DiamondsToGive);
            name = "Diamonds";
            break;
        case RewardType::Product:
            // With no catalogue entry the name and amount stay empty, but the cell still gets its
            // heading and icon.
            if (info) {
                amount = std::to_string(info->AmmountToAddWhenPurchased);
                name = info->ProductName;
            }
            break;
    }
    if (ui->Ammount) ui->Ammount->text = amount;
    if (ui->Name) ui->Name->text = name;
    if (ui->Heading) ui->Heading->text = "Day " + std::to_string(index + 1);
    if (ui->Icon) ui->Icon->sprite = Icon;
}

std::string DailyReward::GiveReward() {
    std::string message;
    switch (Reward) {
        case RewardType::Product: {
            // Held by reference, so UpdatePurchase acts on the settings' own catalogue entry and
            // not on a copy.
            std::vector<ProductInfo>& products = BRIXGameplaySettings::getProducts();
            if (ProductIdToGive < 0 || ProductIdToGive >= static_cast<int>(products.size())) {
                // A reward naming no catalogue entry gives nothing instead of writing past the end.
                message = "No product " + std::to_string(ProductIdToGive) + " in the catalogue";
                Log::Warning(message);
                return message;
            }
            ProductInfo& product = products[static_cast<std::size_t>(ProductIdToGive)];
            product.UpdatePurchase();
            message = RewardMessages::Product(product.ProductName);
            break;
        }
        case RewardType::Coins:
            // The addition saturates, so a balance near the limit of int stops there instead of
            // wrapping to a negative number.
            Prefs::SetInt("TotalCoins", SaturatingAdd(Prefs::GetInt("TotalCoins"), CoinsToGive));
            message = RewardMessages::Coins(CoinsToGive);
            break;
        case RewardType::Diamonds:
            Prefs::SetInt("TotalDiamonds", SaturatingAdd(Prefs::GetInt("TotalDiamonds"), DiamondsToGive));
            message = RewardMessages::Diamonds(DiamondsToGive);
            break;
    }
    Log::Info(message);
    return message;
}

}  // namespace gw
