#pragma once

#include <string>

namespace gw {

/// One entry of the product catalogue of the gameplay settings (the shop sells these).
struct ProductInfo {
    int ProductId = 0;  ///< the entry's index in the catalogue
    std::string ProductName;
    bool Consumeable = false;           ///< can be bought again and again
    int AmmountToAddWhenPurchased = 1;  ///< added to the owned count per purchase or gift
    int PurchasedCount = 0;             ///< the owned count, stored under "Product" + ProductId
    bool PurchaseWithCoins = false;
    bool PurchaseWithDiamonds = false;
    int PriceInCoins = 0;
    int PriceInDiamonds = 0;

    /// PurchasedCount := the stored owned count.
    void RefreshPurchasedCount();
};

}  // namespace gw
