#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Text;

/// The coin and diamond counters: every frame each present text shows the stored balance.
class CoinsDiamondsDisplayCount : public Behaviour {
public:
    Ref<Text> CoinsCountDisplay;     ///< shows "TotalCoins"; optional
    Ref<Text> DiamondsCountDisplay;  ///< shows "TotalDiamonds"; optional

    void Update() override;
};

}  // namespace gw
