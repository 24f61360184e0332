/*
 * Loads the app's settings, checks the product catalogue and serves one shared copy. Load reads
 * the asset, disables entries whose numbers are out of range and then numbers all entries by
 * position; Instance keeps the first such result for the rest of the run. Problems applies the
 * same range checks but changes nothing.
 */
#include "app/brix_gameplay_settings.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/io/diagnostics.h"
#include "platform/io/scene_file.h"
#include "platform/io/settings_asset.h"

namespace gw {

namespace {

/// The problems of catalogue entry `index`.
std::vector<SettingsProblem> ProductProblems(const ProductInfo& product, std::size_t index) {
    std::vector<SettingsProblem> problems;
    // The path points at the entry's place in the asset: a PriceInCoins of -5 in the third entry
    // is reported at /Products/2/PriceInCoins.
    const std::string at = "/Products/" + std::to_string(index) + "/";
    auto within = [&](const char* field, int value, int max) {
        if (value >= 0 && value <= max) return;
        problems.push_back({at + field, std::string(field) + " of \"" + product.ProductName + "\" is " +
                                            std::to_string(value) + "; it must be 0 to " +
                                            std::to_string(max) + " (the product is refused)"});
    };
    within("PriceInCoins", product.PriceInCoins, BRIXGameplaySettings::kMaxPrice);
    within("PriceInDiamonds", product.PriceInDiamonds, BRIXGameplaySettings::kMaxPrice);
    within("AmmountToAddWhenPurchased", product.AmmountToAddWhenPurchased, BRIXGameplaySettings::kMaxAmount);
    return problems;
}

}  // namespace

std::vector<SettingsProblem> BRIXGameplaySettings::Problems(const BRIXGameplaySettings& settings) {
    std::vector<SettingsProblem> problems;
    for (std::size_t i = 0; i < settings.Products.size(); ++i) {
        for (SettingsProblem& problem : ProductProblems(settings.Products[i], i))
            problems.push_back(std::move(problem));
    }
    return problems;
}

BRIXGameplaySettings BRIXGameplaySettings::Load() {
    BRIXGameplaySettings loaded = SettingsAsset::Load<BRIXGameplaySettings>(ResourceName);
    const std::string display = SceneFile::DisplayName(Application::dataPath(), "settings", ResourceName);
    for (std::size_t i = 0; i < loaded.Products.size(); ++i) {
        // Collected before anything is corrected, since the clamping below would hide the bad
        // values from the check.
        const std::vector<SettingsProblem> problems = ProductProblems(loaded.Products[i], i);
        for (const SettingsProblem& problem : problems)
            Log::Error(FileError{display, problem.jsonPath, problem.message}.ToString());
        if (problems.empty()) continue;
        ProductInfo& refused = loaded.Products[i];
        // One bad field refuses the whole entry, in both currencies. The flags are what block the
        // purchase: clamping alone would turn a price of -5 into a valid 0.
        refused.PurchaseWithCoins = false;
        refused.PurchaseWithDiamonds = false;
        refused.PriceInCoins = std::clamp(refused.PriceInCoins, 0, kMaxPrice);
        refused.PriceInDiamonds = std::clamp(refused.PriceInDiamonds, 0, kMaxPrice);
        refused.AmmountToAddWhenPurchased = 0;
    }
    // Ids are catalogue indexes: the shop, daily rewards and gift cards look entries up by id.
    for (std::size_t i = 0; i < loaded.Products.size(); ++i)
        loaded.Products[i].ProductId = static_cast<int>(i);
    return loaded;
}

BRIXGameplaySettings& BRIXGameplaySettings::Instance() {
    static BRIXGameplaySettings instance = Load();
    return instance;
}

// Returns the shared list itself, so a caller's changes to an entry are seen by everyone who uses
// the settings afterwards.
std::vector<ProductInfo>& BRIXGameplaySettings::getProducts() {
    BRIXGameplaySettings& settings = Instance();
    for (ProductInfo& product : settings.Products) product.RefreshPurchasedCount();
    return settings.Products;
}

// Needed after the shared list is reordered or has entries inserted or removed, because lookups
// treat an id as an index.
void BRIXGameplaySettings::RefreshProductIds() {
    std::vector<ProductInfo>& products = Instance().Products;
    for (std::size_t i = 0; i < products.size(); ++i) products[i].ProductId = static_cast<int>(i);
}

}  // namespace gw
