#include "app/brix_gameplay_settings.h"

#include "platform/io/settings_asset.h"

namespace gw {

BRIXGameplaySettings& BRIXGameplaySettings::Instance() {
    static BRIXGameplaySettings instance = SettingsAsset::Load<BRIXGameplaySettings>(ResourceName);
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
