/*
 * Draws one gift from a tier and grants it at once. The enabled categories are first reduced to
 * those with something to pick, and the cases where no gift is possible return early. After that a
 * loop draws categories until one delivers: products are recorded on the shared catalogue entry,
 * coins and diamonds are added to the stored totals.
 */
#include "app/random_card_tier.h"

#include "app/brix_gameplay_settings.h"
#include "app/product_info.h"
#include "app/reward_messages.h"
#include "platform/core/random.h"
#include "platform/core/saturating.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

/// The catalogue entry of `id`, or null when the catalogue has none.
ProductInfo* CatalogueEntry(std::vector<ProductInfo>& products, int id) {
    if (id < 0 || id >= static_cast<int>(products.size())) return nullptr;
    return &products[static_cast<std::size_t>(id)];
}

// The list must not be empty. A value listed twice is twice as likely to be picked.
int Pick(const std::vector<int>& values) {
    return values[static_cast<std::size_t>(Random::Range(0, static_cast<int>(values.size())))];
}

}  // namespace

std::string RandomCardTier::GiveRandomGift() {
    // A category with nothing to pick from counts as disabled, so a draw always ends.
    const bool products = GiveProduct && !ProductIds.empty();
    const bool coins = GiveCoins && !Coins.empty();
    const bool diamonds = GiveDiamonds && !Diamonds.empty();
    if (!GiveProduct && !GiveCoins && !GiveDiamonds) return "No Gift";
    // An empty product list counts as "No Gift Left" when products are the sole enabled category;
    // empty coin or diamond lists give "No Gift".
    if (!products && !coins && !diamonds)
        return GiveProduct && !GiveCoins && !GiveDiamonds ? "No Gift Left" : "No Gift";

    // Held by reference, so UpdatePurchase below changes the shared catalogue entry and not a
    // copy.
    std::vector<ProductInfo>& catalogue = BRIXGameplaySettings::getProducts();
    auto anyProductLeft = [&] {
        for (int id : ProductIds) {
            const ProductInfo* p = CatalogueEntry(catalogue, id);
            if (p && (p->Consumeable || p->PurchasedCount == 0)) return true;
        }
        return false;
    };
    // Needed just when products stand alone: with coins or diamonds available, the loop can end on
    // those instead.
    if (products && !coins && !diamonds && !anyProductLeft()) return "No Gift Left";

    // A break below leaves the switch and draws again. With coins disabled, a result of 1 is
    // thrown away, which leaves products and diamonds at one half each.
    for (;;) {
        switch (Random::Range(0, 3)) {
            case 0: {
                if (!products) break;
                ProductInfo* p = CatalogueEntry(catalogue, Pick(ProductIds));
                if (p && p->CanPurchase()) {
                    p->UpdatePurchase();
                    return RewardMessages::Product(p->ProductName);
                }
                // Owned already (or no such entry): draw again; with only products enabled some
                // product is still left, checked above.
                break;
            }
            case 1:
                if (!coins) break;
                {
                    const int amount = Pick(Coins);
                    Prefs::SetInt("TotalCoins", SaturatingAdd(Prefs::GetInt("TotalCoins"), amount));
                    return RewardMessages::Coins(amount);
                }
            // Takes the remaining result, 2, since the upper bound of the range is not drawn.
            default:
                if (!diamonds) break;
                {
                    const int amount = Pick(Diamonds);
                    Prefs::SetInt("TotalDiamonds", SaturatingAdd(Prefs::GetInt("TotalDiamonds"), amount));
                    return RewardMessages::Diamonds(amount);
                }
        }
    }
}

}  // namespace gw
