#pragma once

#include <string>

#include "platform/core/ref.h"

namespace gw {

class ProductUI;

/// One entry of the product catalogue of the gameplay settings (the shop sells these; daily
/// rewards and gift cards give them).
struct ProductInfo {
    int ProductId = 0;  ///< the entry's index in the catalogue
    std::string ProductName;
    bool Consumeable = false;           ///< can be bought again and again; otherwise at most once
    int AmmountToAddWhenPurchased = 1;  ///< added to the owned count per purchase or gift
    int PurchasedCount = 0;             ///< the owned count, stored under "Product" + ProductId
    bool PurchaseWithCoins = false;
    bool PurchaseWithDiamonds = false;
    int PriceInCoins = 0;
    int PriceInDiamonds = 0;
    Ref<ProductUI> Product;  ///< the shop cell currently showing this entry, if any

    /// The store key of the owned count: "Product" + ProductId ("Product3").
    std::string StoreKey() const { return "Product" + std::to_string(ProductId); }

    /// RefreshPurchasedCount, then RefreshUI.
    void Init();
    /// PurchasedCount := the stored owned count.
    void RefreshPurchasedCount();
    /// Shows name, amount, owned count or owned mark and the price buttons on the cell (nothing
    /// without a cell).
    void RefreshUI();
    /// False (and logged) for a non-consumable product that is already owned.
    bool CanPurchase() const;
    /// Adds one purchase's amount to the owned count, shows it and stores it.
    void UpdatePurchase();
    /// Buys with coins when the product sells for coins, the balance covers the price and it can
    /// be bought; reports "AnyCoinPurchase" to the rating shell on success.
    bool TryPurchaseWithCoins();
    /// The same with diamonds (no rating event).
    bool TryPurchaseWithDiamonds();

private:
    /// Whether the price buttons may show: false for an owned non-consumable.
    bool Buyable() const { return Consumeable || PurchasedCount == 0; }
};

}  // namespace gw
