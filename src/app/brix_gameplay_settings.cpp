#include "app/brix_gameplay_settings.h"

#include "platform/io/settings_asset.h"

namespace gw {

BRIXGameplaySettings& BRIXGameplaySettings::Instance() {
    static BRIXGameplaySettings instance = [] {
        BRIXGameplaySettings loaded = SettingsAsset::Load<BRIXGameplaySettings>(ResourceName);
        // Ids are catalogue indexes: the shop, daily rewards and gift cards look entries up by id.
        for (std::size_t i = 0; i < loaded.Products.size(); ++i)
            loaded.Products[i].ProductId = static_cast<int>(i);
        return loaded;
    }();
    return instance;
}

std::vector<ProductInfo>& BRIXGameplaySettings::getProducts() {
    BRIXGameplaySettings& settings = Instance();
    for (ProductInfo& product : settings.Products) product.RefreshPurchasedCount();
    return settings.Products;
}

void BRIXGameplaySettings::RefreshProductIds() {
    std::vector<ProductInfo>& products = Instance().Products;
    for (std::size_t i = 0; i < products.size(); ++i) products[i].ProductId = static_cast<int>(i);
}

}  // namespace gw
