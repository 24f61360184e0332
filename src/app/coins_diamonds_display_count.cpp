/*
 * Reads both balances from the settings again every frame, so the counters follow any change to
 * the stored values without being notified.
 */
#include "app/coins_diamonds_display_count.h"

#include <string>

#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

void CoinsDiamondsDisplayCount::Update() {
    if (CoinsCountDisplay) CoinsCountDisplay->text = std::to_string(Prefs::GetInt("TotalCoins"));
    if (DiamondsCountDisplay) DiamondsCountDisplay->text = std::to_string(Prefs::GetInt("TotalDiamonds"));
}

}  // namespace gw
