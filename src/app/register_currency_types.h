#pragma once

namespace gw {

/// Registers the currency, shop, daily-reward and gift-card types (called by RegisterAppTypes).
void RegisterCurrencyTypes();

}  // namespace gw
