#pragma once

#include <string>
#include <vector>

#include "app/product_display.h"
#include "app/product_info.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The product shop: one cell per entry of Products, copied from ProductUICell under
/// ProducUIParent when it starts, each with working coin and diamond buttons.
class ProductsPurchaseHandler : public Behaviour {
public:
    std::vector<ProductInfo> ProductsGPSettings;  ///< the catalogue, filled at start
    std::vector<ProductDisplay> Products;         ///< the entries the shop shows, in order
    Ref<GameObject> ProducUIParent;               ///< the list container
    Ref<GameObject> ProductUICell;                ///< the cell template

    void Start() override;

    /// The coin purchase of every catalogue entry with that id.
    void PurchaseProductWithCoinsWithProductId(int id);
    /// The diamond purchase of every catalogue entry with that id.
    void PurchaseProductWithDiamondsWithProductId(int id);

    /// What the player reads after pressing a price button: bought, already owned, or how much is
    /// missing (`balance` is the count of the currency before the attempt).
    static std::string PurchaseMessage(const ProductInfo& info, bool bought, bool withCoins, int balance);
    /// What a press on the padlock of a product not owned yet tells the player.
    static std::string LockedMessage(const ProductInfo& info);
};

}  // namespace gw
