#pragma once

#include <string>
#include <vector>

#include "app/random_card_tier.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// The gift-card panel: tapping a face-down card gives a random gift from the tier of the level
/// just completed; the done button then tells ObjectToRecieveMessageAfterGiftRecieve.
class RandomCardGiftGenerator : public Behaviour {
public:
    Ref<Text> CardResultShowText;          ///< shows the gift's message
    std::vector<Ref<GameObject>> Buttons;  ///< the face-down cards
    bool HideButtonsOnGiftGive = true;     ///< the cards go once a gift is given
    std::vector<RandomCardTier> Tiers;     ///< from the lowest levels' tier up
    Ref<GameObject> ObjectToRecieveMessageAfterGiftRecieve;
    std::string Message;  ///< the operation invoked on that object by the done button
    Ref<GameObject> DoneButton;

    void Start() override;

    /// A card was tapped: the tier follows "SelectedLevel" / "TotalLevels".
    void GiveRandomGiftWithSelectedLevel();
    /// Gives a gift from that tier, shows its message, hides the cards and shows the done button.
    void GiveRandomGiftFromTier(int tier);
    /// The done button: sends Message to ObjectToRecieveMessageAfterGiftRecieve.
    void GiftMessage();
    int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

    /// The tier of a level: the integer part of level / totalLevels × tiers, kept within the
    /// tiers (0 when there are no levels).
    static int TierOfLevel(int level, int totalLevels, int tiers);
};

}  // namespace gw
