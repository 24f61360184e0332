/*
 * Builds the shop's cells from the product catalogue and carries out the purchases made through
 * them. Start copies the catalogue, makes a cell for each display entry that names a catalogue
 * position, links the entry's ProductInfo to that cell and hooks up the buttons. A price button
 * leads by product id to the matching purchase method, which tries the purchase on the copied
 * entry and shows the text PurchaseMessage picks. The purchase methods search ProductsGPSettings,
 * so Start has to fill it first.
 */
#include "app/products_purchase_handler.h"

#include <string>

#include "app/brix_gameplay_settings.h"
#include "app/product_ui.h"
#include "app/screen_message.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gw {

void ProductsPurchaseHandler::Start() {
    // ProductsGPSettings is a vector of its own, so this copies the catalogue; the cell links made
    // below belong to the copy's entries.
    ProductsGPSettings = BRIXGameplaySettings::getProducts();
    if (!ProductUICell || !ProducUIParent) {
        Log::Warning("ProductsPurchaseHandler: no cell template or list container");
        return;
    }
    // The callbacks capture this Ref instead of the raw pointer and test it before they use the
    // handler.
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
        // Switched on explicitly, so the template itself may be kept inactive.
        cell->SetActive(true);
        ProductUI* ui = cell->GetComponent<ProductUI>();

        ProductInfo& info = ProductsGPSettings[static_cast<std::size_t>(display.ProductId)];
        // The cell is linked before RefreshUI, which fills in the linked cell.
        info.Product = ui;
        info.RefreshPurchasedCount();
        info.RefreshUI();
        if (!ui) continue;
        // The callbacks keep the id by value and search for the entry at press time, so they hold
        // no reference into the vector.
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
        // The padlock of a product not owned yet answers a press with how it is had.
        if (GameObject* lock = ui->NonConsumableLockedImage.Get(); lock && !lock->GetComponent<Button>()) {
            if (auto* image = lock->GetComponent<Image>()) image->raycastTarget = true;
            // A padlock that already has a Button is left as it is and gets no message listener.
            lock->AddComponent<Button>()->onClick.AddListener([self, id] {
                if (!self) return;
                for (const ProductInfo& product : self->ProductsGPSettings) {
                    if (product.ProductId == id) ScreenMessage::Show(LockedMessage(product));
                }
            });
        }
    }
}

// With both currencies, at 100 coins and 5 diamonds, the text ends "buy it for 100 coins or for 5
// diamonds"; with neither it stops at "buy it".
std::string ProductsPurchaseHandler::LockedMessage(const ProductInfo& info) {
    std::string message = info.ProductName + " is locked: buy it";
    if (info.PurchaseWithCoins) message += " for " + std::to_string(info.PriceInCoins) + " coins";
    if (info.PurchaseWithCoins && info.PurchaseWithDiamonds) message += " or";
    if (info.PurchaseWithDiamonds) message += " for " + std::to_string(info.PriceInDiamonds) + " diamonds";
    return message;
}

std::string ProductsPurchaseHandler::PurchaseMessage(const ProductInfo& info, bool bought, bool withCoins,
                                                     int balance) {
    // Tested first because info already reflects the attempt: a non-consumable bought just now
    // could otherwise be reported as owned before.
    if (bought) return "You bought " + info.ProductName;
    if (!info.Consumeable && info.PurchasedCount != 0) return "You already own " + info.ProductName;
    const int price = withCoins ? info.PriceInCoins : info.PriceInDiamonds;
    const char* currency = withCoins ? " coins" : " diamonds";
    // With a price of 50 coins and a balance of 30 this gives "Not enough coins", the cost 50 and
    // the 30 held.
    if (balance < price) {
        return std::string("Not enough") + currency + ": " + info.ProductName + " costs " +
               std::to_string(price) + ", you have " + std::to_string(balance);
    }
    return info.ProductName + " cannot be bought with" + currency;
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int id) {
    for (ProductInfo& info : ProductsGPSettings) {
        if (info.ProductId != id) continue;
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, so inside the call below it could be read after the purchase.
        const int balance = Prefs::GetInt("TotalCoins");
        ScreenMessage::Show(PurchaseMessage(info, info.TryPurchaseWithCoins(), true, balance));
    }
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int id) {
    for (ProductInfo& info : ProductsGPSettings) {
        if (info.ProductId != id) continue;
        const int balance = Prefs::GetInt("TotalDiamonds");
        ScreenMessage::Show(PurchaseMessage(info, info.TryPurchaseWithDiamonds(), false, balance));
    }
}

}  // namespace gw
