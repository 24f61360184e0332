#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"

namespace gw {

class DailyRewardUI;
class GameObject;
struct ProductInfo;

/// What a daily reward gives.
enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

template <>
struct EnumNames<RewardType> {
    static std::vector<std::string> Get() { return {"Product", "Coins", "Diamonds"}; }
};

/// One day of the daily-reward cycle.
struct DailyReward {
    int ProductIdToGive = 0;  ///< catalogue id, for a Product reward
    int CoinsToGive = 0;
    int DiamondsToGive = 0;
    RewardType Reward = RewardType::Coins;
    ImageSprite Icon = ImageSprite::Coin;
    Ref<DailyRewardUI> UI;  ///< the cell made for this reward

    /// Makes this reward's cell: a copy of `cellTemplate` under `parent` (local placement kept),
    /// headed "Day index+1", with the reward's name, amount and icon. `info` is the catalogue
    /// entry of a Product reward (null otherwise).
    void Init(const ProductInfo* info, int index, GameObject* parent, GameObject* cellTemplate);
    /// Gives the reward (owned count, "TotalCoins" or "TotalDiamonds") and returns the message,
    /// which is logged too.
    std::string GiveReward();
};

}  // namespace gw
