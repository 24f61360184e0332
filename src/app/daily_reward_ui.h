#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Image;
class Text;

/// One cell of the daily-reward strip.
class DailyRewardUI : public Behaviour {
public:
    Ref<Text> Heading;  ///< "Day n", or "Today" on the claimable cell
    Ref<Text> Name;     ///< "Coins", "Diamonds" or the product name
    Ref<Text> Ammount;
    Ref<Image> Icon;
    Ref<GameObject> Claimed;  ///< the mark of a day already claimed

    /// Marks this cell as today's: a yellow "Today" heading, the glow put on the cell, and a
    /// pulse on the icon, the name and the amount.
    void MarkAsClaim(GameObject* glow);
    /// Hooks for a cell's own look of past and future days; none here.
    void MarkAsAlreadyClaimed() {}
    void MarkAsToClaimInFuture() {}
};

}  // namespace gw
