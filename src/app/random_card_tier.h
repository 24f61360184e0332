#pragma once

#include <string>
#include <vector>

namespace gw {

/// One tier of gift cards: what a card drawn from it can give.
struct RandomCardTier {
    std::vector<int> ProductIds;  ///< catalogue ids
    std::vector<int> Diamonds;    ///< possible diamond amounts
    std::vector<int> Coins;       ///< possible coin amounts
    int TierId = 0;
    bool GiveProduct = true;
    bool GiveCoins = true;
    bool GiveDiamonds = true;

    /// Nothing to prepare.
    void Init() {}
    /// Draws product, coins or diamonds with one chance in three each (a disabled category's chance
    /// goes to the others), gives it and returns the message: "No Gift" when nothing is enabled,
    /// "No Gift Left" when only products are and every one of them is owned.
    std::string GiveRandomGift();
};

}  // namespace gw
