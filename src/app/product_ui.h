#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Button;
class GameObject;
class Image;
class Text;

/// One cell of the product shop: what ProductInfo::RefreshUI fills in.
class ProductUI : public Behaviour {
public:
    Ref<Text> PriceInCoins;
    Ref<Text> PriceInDiamonds;
    Ref<Text> Name;
    Ref<Text> ConsumablePurchasedCount;  ///< the owned count of a consumable product
    Ref<Text> Ammount;                   ///< what one purchase adds
    Ref<Text> DebugStat;                 ///< a summary of how the product sells
    Ref<GameObject> NonConsumableLockedImage;
    Ref<GameObject> NonConsumablePurchasedImage;  ///< the owned mark of a non-consumable product
    Ref<Image> Icon;
    Ref<Button> CoinPurchaseButton;
    Ref<Button> DiamondPurchaseButton;

    /// Hooks for a cell's own effects after a purchase; none here.
    void PurchasedWithCoins() {}
    void PurchasedWithDiamonds() {}
};

}  // namespace gw
