#include "app/products_purchase_handler.h"

#include <string>

#include "app/brix_gameplay_settings.h"
#include "app/product_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gw {

void ProductsPurchaseHandler::Start() {
    ProductsGPSettings = BRIXGameplaySettings::getProducts();
    if (!ProductUICell || !ProducUIParent) {
        Log::Warning("ProductsPurchaseHandler: no cell template or list container");
        return;
    }
    Ref<ProductsPurchaseHandler> self(this);
    for (const ProductDisplay& display : Products) {
        // A list entry naming no catalogue entry shows nothing rather than reading past the end.
        if (display.ProductId < 0 || display.ProductId >= static_cast<int>(ProductsGPSettings.size())) {
            Log::Warning("ProductsPurchaseHandler: no product " + std::to_string(display.ProductId) +
                         " in the catalogue");
            continue;
        }
        GameObject* cell = Object::Instantiate(ProductUICell.Get(), ProducUIParent->transform());
        cell->name = "Product" + std::to_string(display.ProductId);
        cell->SetActive(true);
        ProductUI* ui = cell->GetComponent<ProductUI>();

        ProductInfo& info = ProductsGPSettings[static_cast<std::size_t>(display.ProductId)];
        info.Product = ui;
        info.RefreshPurchasedCount();
        info.RefreshUI();
        if (!ui) continue;
        const int id = info.ProductId;
        if (ui->CoinPurchaseButton) {
            ui->CoinPurchaseButton->onClick.AddListener([self, id] {
                if (self) self->PurchaseProductWithCoinsWithProductId(id);
            });
        }
        if (ui->DiamondPurchaseButton) {
            ui->DiamondPurchaseButton->onClick.AddListener([self, id] {
                if (self) self->PurchaseProductWithDiamondsWithProductId(id);
            });
        }
        if (ui->Icon) ui->Icon->sprite = display.Icon;
    }
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int id) {
    for (ProductInfo& info : ProductsGPSettings) {
        if (info.ProductId == id) info.TryPurchaseWithCoins();
    }
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int id) {
    for (ProductInfo& info : ProductsGPSettings) {
        if (info.ProductId == id) info.TryPurchaseWithDiamonds();
    }
}

}  // namespace gw
