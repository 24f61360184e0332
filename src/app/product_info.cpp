/*
 * Keeps one catalogue product's owned count, draws its shop cell and carries out purchases. Init
 * loads the count before drawing, because RefreshUI works from PurchasedCount and does not read
 * the store. The two TryPurchase methods check the currency, the balance and CanPurchase, and on
 * success take the price and call UpdatePurchase. That call raises the count, redraws the cell and
 * stores the new value.
 */
#include "app/product_info.h"

#include "app/product_ui.h"
#include "app/rating_events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

template <class C>
void Show(const Ref<C>& part, bool shown) {
    // Switches the whole object that holds the part, not just the component.
    if (part) part->gameObject()->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void ProductInfo::Init() {
    RefreshPurchasedCount();
    RefreshUI();
}

void ProductInfo::RefreshPurchasedCount() {
    PurchasedCount = Prefs::GetInt(StoreKey());
}

void ProductInfo::RefreshUI() {
    ProductUI* ui = Product.Get();
    // A product without a cell can still be bought or given: UpdatePurchase goes on to store the
    // count after this return.
    if (!ui) return;
    SetText(ui->Name, ProductName);
    SetText(ui->Ammount, std::to_string(AmmountToAddWhenPurchased));

    if (!Consumeable) {
        Show(ui->ConsumablePurchasedCount, false);
        if (PurchasedCount != 0) {
            if (ui->NonConsumableLockedImage) ui->NonConsumableLockedImage->SetActive(false);
            if (ui->NonConsumablePurchasedImage) ui->NonConsumablePurchasedImage->SetActive(true);
        } else if (ui->NonConsumablePurchasedImage) {
            ui->NonConsumablePurchasedImage->SetActive(false);
        }
    } else {
        SetText(ui->ConsumablePurchasedCount, std::to_string(PurchasedCount));
        if (ui->NonConsumableLockedImage) ui->NonConsumableLockedImage->SetActive(false);
        if (ui->NonConsumablePurchasedImage) ui->NonConsumablePurchasedImage->SetActive(false);
    }
    const bool buyable = Buyable();

    // An owned non-consumable is not buyable, so its price and button disappear for both
    // currencies.
    const bool coins = PurchaseWithCoins && buyable;
    Show(ui->CoinPurchaseButton, coins);
    Show(ui->PriceInCoins, coins);
    if (coins) SetText(ui->PriceInCoins, std::to_string(PriceInCoins));

    const bool diamonds = PurchaseWithDiamonds && buyable;
    Show(ui->DiamondPurchaseButton, diamonds);
    Show(ui->PriceInDiamonds, diamonds);
    if (diamonds) SetText(ui->PriceInDiamonds, std::to_string(PriceInDiamonds));

    // Each piece brings its own spaces, so a consumable sold for coins reads "Consumeable",
    // "Purchase with" and "Coins" with double gaps between them.
    std::string stat = Consumeable ? " Consumeable " : " Non-Consumeable ";
    if (PurchaseWithCoins || PurchaseWithDiamonds) stat += " Purchase with ";
    if (PurchaseWithCoins) stat += " Coins ";
    if (PurchaseWithDiamonds) stat += " Diamonds ";
    SetText(ui->DebugStat, stat);
}

bool ProductInfo::CanPurchase() const {
    if (!Consumeable && PurchasedCount != 0) {
        Log::Info("Non-Consumable Already Purchased, Cannot Purchase More");
        return false;
    }
    return true;
}

void ProductInfo::UpdatePurchase() {
    // Owning 4 and adding 5 gives 9; a sum too large for an int stops at the limit instead of
    // wrapping to a negative count.
    PurchasedCount = SaturatingAdd(PurchasedCount, AmmountToAddWhenPurchased);
    RefreshUI();
    Prefs::SetInt(StoreKey(), PurchasedCount);
}

bool ProductInfo::TryPurchaseWithCoins() {
    const int balance = Prefs::GetInt("TotalCoins");
    // A balance equal to the price is enough: 100 coins buy a product at 100 and leave 0.
    // CanPurchase comes last, so its log line appears only when currency and balance already fit.
    if (!PurchaseWithCoins || balance < PriceInCoins || !CanPurchase()) return false;
    UpdatePurchase();
    Prefs::SetInt("TotalCoins", SaturatingSub(Prefs::GetInt("TotalCoins"), PriceInCoins));
    // Reached only after a completed purchase, so refused attempts are not reported.
    RatingEvents::EventDidOccur("AnyCoinPurchase");
    return true;
}

bool ProductInfo::TryPurchaseWithDiamonds() {
    const int balance = Prefs::GetInt("TotalDiamonds");
    if (!PurchaseWithDiamonds || balance < PriceInDiamonds || !CanPurchase()) return false;
    // The price is taken before the product is added, the reverse of the coin purchase; the checks
    // above have already passed, so both steps follow.
    Prefs::SetInt("TotalDiamonds", SaturatingSub(Prefs::GetInt("TotalDiamonds"), PriceInDiamonds));
    UpdatePurchase();
    return true;
}

}  // namespace gw
