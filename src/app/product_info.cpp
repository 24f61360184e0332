#include "app/product_info.h"

#include "platform/store/settings_store.h"

namespace gw {

void ProductInfo::RefreshPurchasedCount() {
    PurchasedCount = Prefs::GetInt("Product" + std::to_string(ProductId));
}

}  // namespace gw
